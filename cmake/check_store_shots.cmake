# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Checks that the software centres' screenshots (docs/screenshots/store) are
# the screenshots beside them enlarged three times by veltorune-icon, so that
# the two sets cannot drift apart.
#   cmake -DTOOL=<veltorune-icon> -DSHOTS=<docs/screenshots> -DOUT=<scratch> -P check_store_shots.cmake
cmake_minimum_required(VERSION 3.20)
file(GLOB _shots RELATIVE "${SHOTS}" "${SHOTS}/*.png")
file(GLOB _store RELATIVE "${SHOTS}/store" "${SHOTS}/store/*.png")
if(NOT _shots)
  message(FATAL_ERROR "no screenshots in ${SHOTS}")
endif()
if(NOT _shots STREQUAL _store)
  message(FATAL_ERROR "the store's screenshots (${_store}) are not the screenshots (${_shots})")
endif()
file(MAKE_DIRECTORY "${OUT}")
foreach(_shot IN LISTS _shots)
  execute_process(COMMAND "${TOOL}" --whole "${SHOTS}/${_shot}" 3 "${OUT}/${_shot}" RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "veltorune-icon failed on ${_shot}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${_shot}" "${SHOTS}/store/${_shot}"
                  RESULT_VARIABLE _differ)
  if(NOT _differ EQUAL 0)
    message(FATAL_ERROR "store/${_shot} is not ${_shot} enlarged three times: run scripts/screenshots.sh")
  endif()
endforeach()
list(LENGTH _shots _count)
message(STATUS "store screenshots: ${_count} match")
