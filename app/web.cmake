# The browser build (emscripten): veltorune.js, veltorune.wasm and
# veltorune.data, with the page beside them in one folder that any static web
# server can serve. scripts/web.sh drives it.
#
# The demo game folder is built by a native build (its tools do not run in
# a browser) and shipped with the page: VELTORUNE_WEB_GAME_DIR names it.

set(VELTORUNE_WEB_GAME_DIR "" CACHE PATH "The game folder shipped with the page (from a native build)")
set(VELTORUNE_WEB_SITE_DIR "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the page and its files go")
if(NOT IS_DIRECTORY "${VELTORUNE_WEB_GAME_DIR}")
  message(FATAL_ERROR "VELTORUNE_WEB_GAME_DIR must name a game folder (a native build's game/); scripts/web.sh sets it")
endif()

set(_web_dir "${PROJECT_SOURCE_DIR}/src/hosts/web")
add_executable(veltorune ${CMAKE_CURRENT_LIST_DIR}/web_main.cpp)
target_compile_options(veltorune PRIVATE ${VELTORUNE_WARNINGS})
target_link_libraries(veltorune PRIVATE veltorune_game veltorune_web)
set_target_properties(veltorune PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${VELTORUNE_WEB_SITE_DIR}")

file(GLOB_RECURSE _web_game_files CONFIGURE_DEPENDS "${VELTORUNE_WEB_GAME_DIR}/*")
set_property(TARGET veltorune APPEND PROPERTY LINK_DEPENDS ${_web_game_files} "${_web_dir}/web_page.js")
target_link_options(veltorune PRIVATE
  -fexceptions
  -sASYNCIFY -sASYNCIFY_IMPORTS=[veltorune_sleep,veltorune_yield,veltorune_nap,veltorune_sleep_precisely] -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS]
  "--js-library=${_web_dir}/web_page.js"
  "--preload-file=${VELTORUNE_WEB_GAME_DIR}@/game")

# The page: written by hand, beside the files the build makes.
set(_page_files index.html page.js page.css manifest.webmanifest)
set(_page_outputs "")
foreach(_file IN LISTS _page_files)
  add_custom_command(OUTPUT "${VELTORUNE_WEB_SITE_DIR}/${_file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/${_file}" "${VELTORUNE_WEB_SITE_DIR}/${_file}"
    DEPENDS "${PROJECT_SOURCE_DIR}/web/${_file}"
    VERBATIM)
  list(APPEND _page_outputs "${VELTORUNE_WEB_SITE_DIR}/${_file}")
endforeach()

# The icons are drawn by a script (emscripten's build has node already).
find_program(VELTORUNE_NODE NAMES node nodejs REQUIRED)
set(_icons "${VELTORUNE_WEB_SITE_DIR}/icon-192.png" "${VELTORUNE_WEB_SITE_DIR}/icon-512.png")
add_custom_command(OUTPUT ${_icons}
  COMMAND "${VELTORUNE_NODE}" "${PROJECT_SOURCE_DIR}/web/icons.mjs" "${VELTORUNE_WEB_SITE_DIR}"
  DEPENDS "${PROJECT_SOURCE_DIR}/web/icons.mjs"
  VERBATIM)
list(APPEND _page_outputs ${_icons})

# The offline copy's worker names every file and a digest of them all, so
# it follows the last of them to change.
set(_offline_files ${_page_files} icon-192.png icon-512.png veltorune.js veltorune.wasm veltorune.data)
add_custom_command(OUTPUT "${VELTORUNE_WEB_SITE_DIR}/sw.js"
  COMMAND ${CMAKE_COMMAND} "-DSITE=${VELTORUNE_WEB_SITE_DIR}" "-DTEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js"
          "-DFILES=${_offline_files}" -P "${CMAKE_CURRENT_LIST_DIR}/web_offline.cmake"
  DEPENDS ${_page_outputs} veltorune "${PROJECT_SOURCE_DIR}/web/sw.js" "${CMAKE_CURRENT_LIST_DIR}/web_offline.cmake"
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${_page_outputs} "${VELTORUNE_WEB_SITE_DIR}/sw.js")
