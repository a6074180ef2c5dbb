# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# cmake --install: the game's program, the tool, the demo game folder, the
# desktop entry with its icon, AppStream metadata, the manual pages and the
# documentation, laid out by GNUInstallDirs under the prefix; CPack makes a
# .deb of the same tree, laid out as Debian's policy asks of a game.
#
# The installed program finds its game folder relative to its own file, so
# the tree works wherever the prefix is (or is moved to).

include(GNUInstallDirs)
set(VELTORUNE_PROGRAM_INSTALL_DIR "games" CACHE STRING
  "Where the program and the tool go: games (/usr/games, /usr/local/games) as the FHS asks; bin for a prefix such as ~/.local")
set(VELTORUNE_PACKAGE_MAINTAINER "Veltorune packager <packager@example.org>" CACHE STRING
  "The .deb's maintainer, also in its changelog: set it to the packager's name and address")
set(VELTORUNE_SCREENSHOTS_URL "https://veltorune.example.org/screenshots" CACHE STRING
  "Where docs/screenshots is published: the AppStream screenshots point there")

set(VELTORUNE_APP_ID "org.veltorune.veltorune")
# A game's static data lies in share/games; the documentation folder is named
# after the package.
set(VELTORUNE_GAME_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/games/veltorune/game")
set(VELTORUNE_DOC_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/doc/veltorune")
cmake_path(ABSOLUTE_PATH VELTORUNE_PROGRAM_INSTALL_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
  OUTPUT_VARIABLE _program_dir)
file(RELATIVE_PATH _game_from_bin "${_program_dir}" "${CMAKE_INSTALL_PREFIX}/${VELTORUNE_GAME_INSTALL_DIR}")
target_compile_definitions(veltorune PRIVATE
  VELTORUNE_INSTALLED_GAME_DIR="${_game_from_bin}"
  VELTORUNE_VERSION="${PROJECT_VERSION}")
target_compile_definitions(veltorune_toollib PRIVATE VELTORUNE_VERSION="${PROJECT_VERSION}")

install(TARGETS veltorune veltorune-tool RUNTIME DESTINATION "${VELTORUNE_PROGRAM_INSTALL_DIR}")
# A stripped install (cpack's) also drops the compiler's notes, as dh_strip does.
install(CODE "set(_veltorune_strip [[${CMAKE_STRIP}]])
  set(_veltorune_dir [[${VELTORUNE_PROGRAM_INSTALL_DIR}]])")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    cmake_path(ABSOLUTE_PATH _veltorune_dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
    foreach(_program veltorune veltorune-tool)
      execute_process(COMMAND "${_veltorune_strip}" --remove-section=.comment --remove-section=.note
        "$ENV{DESTDIR}${_veltorune_dir}/${_program}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()]])

# The demo as the build made it, without anything a run from the build tree
# may have left there; the settings file is the pristine one from data/.
install(DIRECTORY "${VELTORUNE_DEMO_DIR}/" DESTINATION "${VELTORUNE_GAME_INSTALL_DIR}"
  FILES_MATCHING PATTERN "*.PAL" PATTERN "*.GPX" PATTERN "*.FNT" PATTERN "*.MAP" PATTERN "*.EVT" PATTERN "*.ITM"
  PATTERN "Data" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/data/Data/SPrefs.DAT" DESTINATION "${VELTORUNE_GAME_INSTALL_DIR}/Data")

# The icon: a square of the demo's title picture, enlarged by whole pixels.
add_executable(veltorune-icon "${CMAKE_CURRENT_LIST_DIR}/make_icon.cpp")
target_compile_options(veltorune-icon PRIVATE ${VELTORUNE_WARNINGS})
target_link_libraries(veltorune-icon PRIVATE veltorune_game)
set(_icons "")
foreach(_size 64 128 256)
  set(_icon "${PROJECT_BINARY_DIR}/icons/${_size}x${_size}/${VELTORUNE_APP_ID}.png")
  add_custom_command(OUTPUT "${_icon}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/icons/${_size}x${_size}"
    COMMAND veltorune-icon "${PROJECT_SOURCE_DIR}/data/images/Title.png" ${_size} "${_icon}"
    DEPENDS veltorune-icon "${PROJECT_SOURCE_DIR}/data/images/Title.png"
    COMMENT "Icon ${_size}x${_size}"
    VERBATIM)
  list(APPEND _icons "${_icon}")
  install(FILES "${_icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps")
endforeach()
add_custom_target(veltorune_icons ALL DEPENDS ${_icons})

# The release notes, written once in NEWS.md, become the package's changelog
# and the releases of the AppStream metadata; manual pages and the changelog
# are compressed as Debian's policy asks (gzip -9n: no name, no time stamp).
find_program(VELTORUNE_GZIP gzip REQUIRED)
set(_packaging "${PROJECT_BINARY_DIR}/packaging")
configure_file("${CMAKE_CURRENT_LIST_DIR}/${VELTORUNE_APP_ID}.metainfo.xml" "${_packaging}/metainfo.in" @ONLY)
add_executable(veltorune-release-notes "${CMAKE_CURRENT_LIST_DIR}/release_notes.cpp")
target_compile_options(veltorune-release-notes PRIVATE ${VELTORUNE_WARNINGS})
add_custom_command(OUTPUT "${_packaging}/${VELTORUNE_APP_ID}.metainfo.xml" "${_packaging}/changelog.gz"
  COMMAND veltorune-release-notes "${PROJECT_SOURCE_DIR}/NEWS.md" veltorune "${PROJECT_VERSION}"
    "${VELTORUNE_PACKAGE_MAINTAINER}" "${_packaging}/metainfo.in" "${_packaging}/${VELTORUNE_APP_ID}.metainfo.xml"
    "${_packaging}/changelog"
  COMMAND "${VELTORUNE_GZIP}" -9nf "${_packaging}/changelog"
  DEPENDS veltorune-release-notes "${PROJECT_SOURCE_DIR}/NEWS.md" "${_packaging}/metainfo.in"
  COMMENT "Changelog and AppStream releases from NEWS.md"
  VERBATIM)
set(_man_pages "")
foreach(_page veltorune.6 veltorune-tool.1)
  add_custom_command(OUTPUT "${_packaging}/${_page}.gz"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_LIST_DIR}/${_page}" "${_packaging}/${_page}"
    COMMAND "${VELTORUNE_GZIP}" -9nf "${_packaging}/${_page}"
    DEPENDS "${CMAKE_CURRENT_LIST_DIR}/${_page}"
    COMMENT "Manual page ${_page}"
    VERBATIM)
  list(APPEND _man_pages "${_packaging}/${_page}.gz")
endforeach()
# The copyright file, from the licence facts (licences.cmake, .reuse/dep5,
# LICENSES/).
add_custom_command(OUTPUT "${_packaging}/copyright"
  COMMAND ${CMAKE_COMMAND} "-DDEP5=${PROJECT_SOURCE_DIR}/.reuse/dep5" "-DLICENSES=${PROJECT_SOURCE_DIR}/LICENSES"
    "-DCOPYRIGHT=${VELTORUNE_COPYRIGHT}" "-DCODE=${VELTORUNE_CODE_LICENCE}"
    "-DALLOWED=${VELTORUNE_CODE_LICENCE},${VELTORUNE_DATA_LICENCE},${VELTORUNE_METADATA_LICENCE}"
    "-DOUT=${_packaging}/copyright" -P "${CMAKE_CURRENT_LIST_DIR}/make_copyright.cmake"
  DEPENDS "${PROJECT_SOURCE_DIR}/.reuse/dep5" "${CMAKE_CURRENT_LIST_DIR}/make_copyright.cmake"
    "${PROJECT_SOURCE_DIR}/LICENSES/${VELTORUNE_CODE_LICENCE}.txt" "${PROJECT_SOURCE_DIR}/LICENSES/${VELTORUNE_DATA_LICENCE}.txt"
    "${PROJECT_SOURCE_DIR}/LICENSES/${VELTORUNE_METADATA_LICENCE}.txt"
  VERBATIM)
add_custom_target(veltorune_package_files ALL
  DEPENDS "${_packaging}/${VELTORUNE_APP_ID}.metainfo.xml" "${_packaging}/changelog.gz" "${_packaging}/copyright"
    ${_man_pages})

install(FILES "${CMAKE_CURRENT_LIST_DIR}/${VELTORUNE_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_packaging}/${VELTORUNE_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${_packaging}/veltorune.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${_packaging}/veltorune-tool.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${_packaging}/changelog.gz" "${_packaging}/copyright"
  DESTINATION "${VELTORUNE_DOC_INSTALL_DIR}")
# The README's pictures and the guides it links to beside it, so that its
# links lead somewhere in the installed tree too.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs/" DESTINATION "${VELTORUNE_DOC_INSTALL_DIR}/docs" FILES_MATCHING
  PATTERN "*.md" PATTERN "*.png" PATTERN "store" EXCLUDE)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
  RENAME veltorune)

# cpack -G DEB (in the build folder) makes veltorune_<version>_<arch>.deb.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "veltorune")
set(CPACK_PACKAGE_VENDOR "Veltorune")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${VELTORUNE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-based role-playing game demo in 320x200, 256 colours")
# CPack indents every line of the long description itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A party of three walks a small town, its houses and the fields around it,
in a re-creation of a DOS role-playing game demo. Includes veltorune-tool,
which builds game files from PNG pictures, GIMP palettes and Tiled maps and
checks a whole game folder.")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
find_program(VELTORUNE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VELTORUNE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libsdl2-2.0-0, libpng16-16, libtinyxml2-9")
  if(SPEECHD_FOUND)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libspeechd2")
  endif()
endif()
# The window reads its words aloud through the desktop's speech service when
# the player asks for it; without the service it plays on silent.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "speech-dispatcher")
include(CPack)
