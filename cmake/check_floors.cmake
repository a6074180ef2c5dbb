# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Fails when a file of src/ opened a header of a floor that its own floor
# does not link, or lies in a folder that is no floor. What a file includes
# is what the compiler opened for it (the depfile it wrote beside each
# object), so every spelling counts alike: "party/items.h", <party/items.h>,
# "../party/items.h", a macro, a bare name that an include path resolves into
# another floor, a link; and an include the preprocessor skips does not.
#
#   cmake -DROOT=<src folder> -DRULES=<dir=allowed,allowed|dir=...>
#         -DOBJECTS=<file listing object files, one a line> -P check_floors.cmake
#
# Each object's depfile is <object>.d, or the copy <object>.d.floors that a
# Ninja build keeps (cmake/keep_depfile.sh). The first file of ROOT a depfile
# names is the file compiled (a header compiled on its own is the first file
# of ROOT its unit opens). A rule names a folder of ROOT and the folders its
# files may include from (its own among them).
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" rules "${RULES}")
set(dirs "")
foreach(rule IN LISTS rules)
  if(rule STREQUAL "")
    continue()
  endif()
  string(REPLACE "=" ";" parts "${rule}")
  list(GET parts 0 dir)
  list(GET parts 1 allowed)
  string(REPLACE "," ";" allowed "${allowed}")
  set("allowed_${dir}" "${allowed}")
  list(APPEND dirs "${dir}")
endforeach()
file(REAL_PATH "${ROOT}" root)

set(faults "")

# Every file of ROOT lies in a floor, so that a new folder cannot slip past.
file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.cpp" "${root}/*.h" "${root}/*.inc")
foreach(file IN LISTS files)
  get_filename_component(own "${file}" DIRECTORY)
  if(NOT own IN_LIST dirs)
    list(APPEND faults "${file} lies in ${own}/, which is no floor: give it a rule in src/CMakeLists.txt")
  endif()
endforeach()

# A path of a depfile as a file of ROOT ("machine/keys.h"), or "" for one
# outside it. Each path is resolved once (links and ".." taken out).
function(file_of_root path out)
  string(MD5 key "${path}")
  if(NOT DEFINED "seen_${key}")
    file(REAL_PATH "${path}" real)
    string(LENGTH "${root}/" prefix)
    string(SUBSTRING "${real}/" 0 ${prefix} head)
    if(head STREQUAL "${root}/")
      string(SUBSTRING "${real}" ${prefix} -1 relative)
    else()
      set(relative "")
    endif()
    set("seen_${key}" "${relative}" PARENT_SCOPE)
    set(${out} "${relative}" PARENT_SCOPE)
  else()
    set(${out} "${seen_${key}}" PARENT_SCOPE)
  endif()
endfunction()

file(STRINGS "${OBJECTS}" objects)
set(checked 0)
foreach(object IN LISTS objects)
  if(EXISTS "${object}.d.floors")
    set(depfile "${object}.d.floors")
  elseif(EXISTS "${object}.d")
    set(depfile "${object}.d")
  else()
    list(APPEND faults "${object}.d is missing: the compiler wrote no list of the files it opened")
    continue()
  endif()
  file(READ "${depfile}" text)
  # The first rule, joined across its continued lines: "object: file file ...".
  string(REPLACE "\\\n" " " text "${text}")
  string(REGEX REPLACE "\n.*" "" text "${text}")
  string(REGEX REPLACE "^.*:[ \t]" "" text "${text}")
  string(REPLACE "\\ " "<blank>" text "${text}")
  string(REGEX REPLACE "[ \t\r]+" ";" paths "${text}")
  set(subject "")
  foreach(path IN LISTS paths)
    if(path STREQUAL "")
      continue()
    endif()
    string(REPLACE "<blank>" " " path "${path}")
    file_of_root("${path}" file)
    if(file STREQUAL "")
      continue()
    endif()
    get_filename_component(from "${file}" DIRECTORY)
    if(subject STREQUAL "")
      set(subject "${file}")
      set(own "${from}")
      math(EXPR checked "${checked} + 1")
      if(NOT own IN_LIST dirs)
        break()  # refused above
      endif()
      continue()
    endif()
    if(NOT from IN_LIST dirs)
      list(APPEND faults "${subject} includes ${file}, which lies in ${from}/, no floor")
    elseif(NOT from IN_LIST "allowed_${own}")
      list(JOIN "allowed_${own}" ", " may)
      list(APPEND faults "${subject} includes ${file}: ${own}/ may include only from ${may}")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  list(APPEND faults "no compiled file of ${root} was listed in ${OBJECTS}: nothing was checked")
endif()
if(faults)
  list(REMOVE_DUPLICATES faults)
  list(SORT faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that run against the floors of src/:\n  ${text}")
endif()
