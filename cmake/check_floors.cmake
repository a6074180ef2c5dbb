# Fails when a file of src/ includes a header from a floor that its own
# floor does not link.
#
#   cmake -DROOT=<src folder> -DRULES=<dir=allowed,allowed|dir=...> -P check_floors.cmake
#
# A rule names a folder of ROOT and the folders its files may include from
# (its own among them). An include of a folder that has no rule is not ours
# (a system or library header) and is let through; a file in a folder that
# has no rule is refused, so a new folder cannot slip past the layering.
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

set(faults "")
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.cpp" "${ROOT}/*.h")
list(SORT files)
foreach(file IN LISTS files)
  get_filename_component(own "${file}" DIRECTORY)
  if(NOT own IN_LIST dirs)
    list(APPEND faults "${file} lies in ${own}/, which is no floor: give it a rule in src/CMakeLists.txt")
    continue()
  endif()
  file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    get_filename_component(from "${header}" DIRECTORY)
    if(from STREQUAL "" OR NOT from IN_LIST dirs)
      continue()
    endif()
    if(NOT from IN_LIST "allowed_${own}")
      list(JOIN "allowed_${own}" ", " may)
      list(APPEND faults "${file} includes ${header}: ${own}/ may include only from ${may}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that run against the floors of src/:\n  ${text}")
endif()
