# cmake --install: the program, the tool, the demo game folder, the desktop
# entry with its icon, AppStream metadata and the manual pages, laid out by
# GNUInstallDirs under the prefix; CPack makes a .deb of the same tree.
#
# The installed program finds its game folder relative to its own file, so
# the tree works wherever the prefix is (or is moved to).

include(GNUInstallDirs)

set(VELTORUNE_APP_ID "org.veltorune.Veltorune")
set(VELTORUNE_GAME_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/veltorune/game")
file(RELATIVE_PATH _game_from_bin "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/veltorune/game")
target_compile_definitions(veltorune PRIVATE
  VELTORUNE_INSTALLED_GAME_DIR="${_game_from_bin}"
  VELTORUNE_VERSION="${PROJECT_VERSION}")
target_compile_definitions(veltorune_toollib PRIVATE VELTORUNE_VERSION="${PROJECT_VERSION}")

install(TARGETS veltorune veltorune-tool RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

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

configure_file("${CMAKE_CURRENT_LIST_DIR}/${VELTORUNE_APP_ID}.metainfo.xml"
  "${PROJECT_BINARY_DIR}/${VELTORUNE_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${VELTORUNE_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_BINARY_DIR}/${VELTORUNE_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/veltorune.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/veltorune-tool.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/docs/QUIRKS.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# cpack -G DEB (in the build folder) makes veltorune_<version>_<arch>.deb.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "veltorune")
set(CPACK_PACKAGE_VENDOR "Veltorune")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Veltorune developers <veltorune@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-based role-playing game demo in 320x200, 256 colours")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A party of three walks a small town, its houses and the fields around it,
 in a re-creation of a DOS role-playing game demo. Includes veltorune-tool,
 which builds game files from PNG pictures, GIMP palettes and Tiled maps and
 checks a whole game folder.")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
find_program(VELTORUNE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VELTORUNE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libsdl2-2.0-0, libpng16-16, libtinyxml2-9")
endif()
include(CPack)
