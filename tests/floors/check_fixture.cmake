# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# The floor check on the fixture tree src/ of this folder, from what the
# compiler opened: every file of the tree is preprocessed (headers on their
# own) with a depfile, as the build compiles the floors, with one include
# path into high/ for the bare name; then check_floors.cmake judges them.
#
#   cmake -DCXX=<compiler> -DWORK=<scratch folder> -P check_fixture.cmake
cmake_minimum_required(VERSION 3.20)
set(root "${CMAKE_CURRENT_LIST_DIR}/src")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.cpp" "${root}/*.h")
list(SORT files)
set(objects "")
foreach(file IN LISTS files)
  string(MAKE_C_IDENTIFIER "${file}" name)
  set(object "${WORK}/${name}.o")
  execute_process(COMMAND "${CXX}" -std=c++20 -x c++ -E -MD -MT "${object}" -MF "${object}.d" -o /dev/null
                          "-I${root}" "-iquote${root}/high" "${root}/${file}"
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${file} does not compile: ${error}")
  endif()
  string(APPEND objects "${object}\n")
endforeach()
file(WRITE "${WORK}/objects.txt" "${objects}")
execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${root}" "-DRULES=low=low|high=high,low"
                        "-DOBJECTS=${WORK}/objects.txt" -P "${CMAKE_CURRENT_LIST_DIR}/../../cmake/check_floors.cmake"
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
message("${out}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check let the fixture through")
endif()
