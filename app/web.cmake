# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# The browser build (emscripten): the page's program (veltorune.js and
# veltorune.wasm, veltorune-worker.js and veltorune-worker.wasm) with the
# page's own files, in the page folder. The program is the same for every
# game: veltorune-tool web puts a game folder beside it and makes the site
# (page, game data, icons, manifest, offline copy). scripts/web.sh drives it.
#
# The tool and the demo game folder come from a native build (they do not
# run in a browser): with VELTORUNE_WEB_TOOL and VELTORUNE_WEB_GAME_DIR set,
# the build also writes the demo's site into VELTORUNE_WEB_SITE_DIR.

set(VELTORUNE_WEB_PAGE_DIR "${PROJECT_BINARY_DIR}/page" CACHE PATH "Where the page's program and files go")
set(VELTORUNE_WEB_TOOL "" CACHE FILEPATH "veltorune-tool of a native build, to write the demo's site")
set(VELTORUNE_WEB_GAME_DIR "" CACHE PATH "The game folder of the demo's site (a native build's game/)")
set(VELTORUNE_WEB_SITE_DIR "${PROJECT_BINARY_DIR}/site" CACHE PATH "Where the demo's site goes")

set(_web_dir "${PROJECT_SOURCE_DIR}/src/hosts/web")

# The game folder is no part of the program: web/game-data.js, run before
# the game in both builds, unpacks the veltorune.data the site has beside
# the page.
set(_data_loader "${PROJECT_SOURCE_DIR}/web/game-data.js")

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
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${VELTORUNE_WEB_PAGE_DIR}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${_data_loader}" "${_web_dir}/web_page_common.js"
               "${_web_dir}/${js_library}")
  target_link_options(${target} PRIVATE ${_web_link_options} ${ARGN} "--js-library=${_web_dir}/${js_library}")
endfunction()

veltorune_web_game(veltorune web_page.js
  -sASYNCIFY -sASYNCIFY_IMPORTS=[veltorune_sleep,veltorune_yield,veltorune_nap,veltorune_sleep_precisely]
  -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web)
veltorune_web_game(veltorune-worker web_worker.js -sENVIRONMENT=worker)

# The page: written by hand, beside the files the build makes; sw.js is the
# template of the offline copy's worker, which veltorune-tool web fills in.
set(_page_files index.html page.js page.css manifest.webmanifest game-cells.js game-display.js game-link.js game-worker.js
    sw.js)
set(_page_outputs "")
# index.html names the version and the licences (packaging/licences.cmake).
configure_file("${PROJECT_SOURCE_DIR}/web/index.html" "${CMAKE_CURRENT_BINARY_DIR}/configured/index.html" @ONLY)
foreach(_file IN LISTS _page_files)
  set(_source "${PROJECT_SOURCE_DIR}/web/${_file}")
  if(_file STREQUAL "index.html")
    set(_source "${CMAKE_CURRENT_BINARY_DIR}/configured/index.html")
  endif()
  add_custom_command(OUTPUT "${VELTORUNE_WEB_PAGE_DIR}/${_file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${_source}" "${VELTORUNE_WEB_PAGE_DIR}/${_file}"
    DEPENDS "${_source}"
    VERBATIM)
  list(APPEND _page_outputs "${VELTORUNE_WEB_PAGE_DIR}/${_file}")
endforeach()

add_custom_target(web_page ALL DEPENDS ${_page_outputs} veltorune veltorune-worker)

# The demo's site, made as a modder makes the site of any game folder.
if(VELTORUNE_WEB_TOOL AND VELTORUNE_WEB_GAME_DIR)
  file(GLOB_RECURSE _web_game_files CONFIGURE_DEPENDS "${VELTORUNE_WEB_GAME_DIR}/*")
  add_custom_command(OUTPUT "${VELTORUNE_WEB_SITE_DIR}/sw.js"
    COMMAND "${VELTORUNE_WEB_TOOL}" web --force --page "${VELTORUNE_WEB_PAGE_DIR}" --title "Veltorune - Demo, Build 3"
            --short-name Veltorune "${VELTORUNE_WEB_GAME_DIR}" "${VELTORUNE_WEB_SITE_DIR}"
    DEPENDS web_page ${_page_outputs} veltorune veltorune-worker ${_web_game_files} "${VELTORUNE_WEB_TOOL}"
    VERBATIM)
  add_custom_target(web_site ALL DEPENDS "${VELTORUNE_WEB_SITE_DIR}/sw.js")
endif()
