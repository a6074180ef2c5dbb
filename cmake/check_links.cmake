# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Checks the links of the project's Markdown files: every relative link
# names a file or folder that exists, and a link with a #fragment names a
# heading of the file it points to (as GitHub makes a heading's anchor:
# lower case, blanks to "-", other punctuation dropped). Web addresses are
# not followed.
#   cmake -DROOT=<folder> [-DEXCLUDE=<regex>] -P check_links.cmake
# Every *.md under ROOT is checked, except in build folders, node_modules
# and the paths (relative to ROOT) that EXCLUDE matches.
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "check_links.cmake: give -DROOT=<folder>")
endif()

file(GLOB_RECURSE _documents RELATIVE "${ROOT}" "${ROOT}/*.md")
list(FILTER _documents EXCLUDE REGEX "(^|/)(build[^/]*|node_modules|\\.git)/")
if(EXCLUDE)
  list(FILTER _documents EXCLUDE REGEX "${EXCLUDE}")
endif()

# The anchors GitHub gives the headings of a Markdown file.
function(heading_anchors file out)
  file(STRINGS "${file}" _headings REGEX "^#+ ")
  set(_anchors "")
  foreach(_heading IN LISTS _headings)
    string(REGEX REPLACE "^#+ +" "" _text "${_heading}")
    string(TOLOWER "${_text}" _text)
    string(REGEX REPLACE "[^a-z0-9 _-]" "" _text "${_text}")
    string(REPLACE " " "-" _text "${_text}")
    list(APPEND _anchors "${_text}")
  endforeach()
  set(${out} "${_anchors}" PARENT_SCOPE)
endfunction()

set(_broken "")
set(_count 0)
foreach(_document IN LISTS _documents)
  get_filename_component(_folder "${ROOT}/${_document}" DIRECTORY)
  file(READ "${ROOT}/${_document}" _text)
  # Code spans and blocks hold examples, not links.
  string(REGEX REPLACE "\n    [^\n]*" "\n" _text "${_text}")
  string(REGEX REPLACE "`[^`\n]*`" "" _text "${_text}")
  # A list keeps ";" inside square brackets together, so the brackets go
  # before the links are listed.
  string(REPLACE "](" "@LINK@" _text "${_text}")
  string(REPLACE "[" "" _text "${_text}")
  string(REPLACE "]" "" _text "${_text}")
  string(REGEX MATCHALL "@LINK@[^)\n ]+" _links "${_text}")
  foreach(_link IN LISTS _links)
    string(REPLACE "@LINK@" "" _target "${_link}")
    if(_target MATCHES "^[a-z]+:")
      continue()
    endif()
    math(EXPR _count "${_count} + 1")
    set(_fragment "")
    if(_target MATCHES "^([^#]*)#(.*)$")
      set(_target "${CMAKE_MATCH_1}")
      set(_fragment "${CMAKE_MATCH_2}")
    endif()
    if(_target STREQUAL "")
      set(_path "${ROOT}/${_document}")
    else()
      set(_path "${_folder}/${_target}")
    endif()
    if(NOT EXISTS "${_path}")
      list(APPEND _broken "${_document}: ${_target} does not exist")
      continue()
    endif()
    if(NOT _fragment STREQUAL "")
      heading_anchors("${_path}" _anchors)
      if(NOT _fragment IN_LIST _anchors)
        list(APPEND _broken "${_document}: ${_target} has no heading #${_fragment}")
      endif()
    endif()
  endforeach()
endforeach()

if(_broken)
  list(JOIN _broken "\n  " _report)
  message(FATAL_ERROR "broken links:\n  ${_report}")
endif()
list(LENGTH _documents _files)
message(STATUS "links: ${_count} links in ${_files} Markdown files lead where they say")
