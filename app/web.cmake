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

# The game folder, packed once for both builds of the game: veltorune.data
# beside the page, and the loader that each build runs before the game.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE _web_game_files CONFIGURE_DEPENDS "${VELTORUNE_WEB_GAME_DIR}/*")
set(_data_loader "${PROJECT_BINARY_DIR}/game-data.js")
add_custom_command(OUTPUT "${VELTORUNE_WEB_SITE_DIR}/veltorune.data" "${_data_loader}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${VELTORUNE_WEB_SITE_DIR}"
  COMMAND "${Python3_EXECUTABLE}" "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py" veltorune.data
          "--preload" "${VELTORUNE_WEB_GAME_DIR}@/game" "--js-output=${_data_loader}" --no-node
  WORKING_DIRECTORY "${VELTORUNE_WEB_SITE_DIR}"
  DEPENDS ${_web_game_files}
  VERBATIM)
add_custom_target(web_game_data DEPENDS "${VELTORUNE_WEB_SITE_DIR}/veltorune.data" "${_data_loader}")

set(_web_link_options
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS]
  "--pre-js=${_data_loader}" "--js-library=${_web_dir}/web_page_common.js")

# Two builds of the same game. veltorune.js runs in the page itself: its
# waits return to the browser (ASYNCIFY). veltorune-worker.js runs in a
# worker where the page is cross-origin isolated: its waits block the
# worker's thread (web/game-worker.js).
function(veltorune_web_game target js_library)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/web_main.cpp)
  target_compile_options(${target} PRIVATE ${VELTORUNE_WARNINGS})
  target_link_libraries(${target} PRIVATE veltorune_game veltorune_web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${VELTORUNE_WEB_SITE_DIR}")
  add_dependencies(${target} web_game_data)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${_data_loader}" "${_web_dir}/web_page_common.js"
               "${_web_dir}/${js_library}")
  target_link_options(${target} PRIVATE ${_web_link_options} ${ARGN} "--js-library=${_web_dir}/${js_library}")
endfunction()

veltorune_web_game(veltorune web_page.js
  -sASYNCIFY -sASYNCIFY_IMPORTS=[veltorune_sleep,veltorune_yield,veltorune_nap,veltorune_sleep_precisely]
  -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web)
veltorune_web_game(veltorune-worker web_worker.js -sENVIRONMENT=worker)

# The page: written by hand, beside the files the build makes.
set(_page_files index.html page.js page.css manifest.webmanifest game-cells.js game-display.js game-link.js game-worker.js)
set(_page_outputs "")
# index.html names the version and the licences (packaging/licences.cmake).
configure_file("${PROJECT_SOURCE_DIR}/web/index.html" "${CMAKE_CURRENT_BINARY_DIR}/page/index.html" @ONLY)
foreach(_file IN LISTS _page_files)
  set(_source "${PROJECT_SOURCE_DIR}/web/${_file}")
  if(_file STREQUAL "index.html")
    set(_source "${CMAKE_CURRENT_BINARY_DIR}/page/index.html")
  endif()
  add_custom_command(OUTPUT "${VELTORUNE_WEB_SITE_DIR}/${_file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${_source}" "${VELTORUNE_WEB_SITE_DIR}/${_file}"
    DEPENDS "${_source}"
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
set(_offline_files ${_page_files} icon-192.png icon-512.png veltorune.js veltorune.wasm veltorune-worker.js
    veltorune-worker.wasm veltorune.data)
add_custom_command(OUTPUT "${VELTORUNE_WEB_SITE_DIR}/sw.js"
  COMMAND ${CMAKE_COMMAND} "-DSITE=${VELTORUNE_WEB_SITE_DIR}" "-DTEMPLATE=${PROJECT_SOURCE_DIR}/web/sw.js"
          "-DFILES=${_offline_files}" -P "${CMAKE_CURRENT_LIST_DIR}/web_offline.cmake"
  DEPENDS ${_page_outputs} veltorune veltorune-worker "${PROJECT_SOURCE_DIR}/web/sw.js" "${CMAKE_CURRENT_LIST_DIR}/web_offline.cmake"
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${_page_outputs} "${VELTORUNE_WEB_SITE_DIR}/sw.js")
