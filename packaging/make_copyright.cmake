# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Writes the .deb's copyright file (DEP-5) from the project's licence facts:
# every file under the code's licence (the SPDX headers say so file by
# file), then the paragraphs of .reuse/dep5 (the files under another
# licence), then the text of each licence named, from LICENSES/.
#   cmake -DDEP5=<.reuse/dep5> -DLICENSES=<LICENSES/> -DCOPYRIGHT=<holders> -DCODE=<id>
#         -DALLOWED=<id,id...> -DOUT=<copyright> -P make_copyright.cmake
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" ALLOWED "${ALLOWED}")

file(READ "${DEP5}" _dep5)
string(FIND "${_dep5}" "\nFiles:" _first)
if(_first EQUAL -1)
  message(FATAL_ERROR "${DEP5} has no Files paragraph")
endif()
math(EXPR _first "${_first} + 1")
string(SUBSTRING "${_dep5}" ${_first} -1 _paragraphs)
string(STRIP "${_paragraphs}" _paragraphs)

# The licences named, the code's first; each must be one of the project's.
set(_licences "${CODE}")
string(REGEX MATCHALL "\nLicense: [^\n]+" _named "\n${_paragraphs}")
string(REGEX MATCHALL "\nCopyright: [^\n]+" _holders "\n${_paragraphs}")
foreach(_line IN LISTS _holders)
  if(NOT _line STREQUAL "\nCopyright: ${COPYRIGHT}")
    message(FATAL_ERROR "${DEP5} says \"${_line}\"; the project's copyright is ${COPYRIGHT}")
  endif()
endforeach()
foreach(_line IN LISTS _named)
  string(REGEX REPLACE "^\nLicense: " "" _id "${_line}")
  string(STRIP "${_id}" _id)
  if(NOT _id IN_LIST ALLOWED)
    message(FATAL_ERROR "${DEP5} names ${_id}, which is none of the project's licences (${ALLOWED})")
  endif()
  if(NOT _id IN_LIST _licences)
    list(APPEND _licences "${_id}")
  endif()
endforeach()

set(_text "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Veltorune
Comment: Made from the licence facts of the source tree (REUSE: SPDX headers,
 .reuse/dep5 and LICENSES/) by packaging/make_copyright.cmake.

Files: *
Copyright: ${COPYRIGHT}
License: ${CODE}

${_paragraphs}
")

foreach(_id IN LISTS _licences)
  if(NOT EXISTS "${LICENSES}/${_id}.txt")
    message(FATAL_ERROR "LICENSES/${_id}.txt is missing")
  endif()
  file(STRINGS "${LICENSES}/${_id}.txt" _lines ENCODING UTF-8)
  string(APPEND _text "\nLicense: ${_id}\n")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "[ \t]+$" "" _line "${_line}")
    if(_line STREQUAL "")
      string(APPEND _text " .\n")
    else()
      string(APPEND _text " ${_line}\n")
    endif()
  endforeach()
endforeach()
file(WRITE "${OUT}" "${_text}")
