# The demo game folder, built from the editable sources in data/ by
# veltorune-tool at build time, so that a plain build can be played at once:
#
#   data/palettes/<Name>.gpl  ->  game/Palettes/<Name>.PAL
#   data/images/<Name>.png    ->  game/Images/<Name>.GPX (matched to the palette it is shown with)
#   data/font/Veltor.png      ->  game/Fonts/Veltor.FNT
#   data/maps/<Name>.tmx      ->  game/Maps/<Name>.MAP (and its Events/<Name>.EVT)
#   data/items/*.ITM, data/Data/SPrefs.DAT are copied as they are.
#
# The game folder is built from these sources, so the commands replace what
# an earlier build wrote there (--force).
#
# The program finds this folder by default (VELTORUNE_DEFAULT_DATA).

set(VELTORUNE_DEMO_DIR "${PROJECT_BINARY_DIR}/game" CACHE PATH "The demo game folder built from data/")
set(_demo_src "${CMAKE_CURRENT_LIST_DIR}")
set(_demo_outputs "")

file(GLOB _demo_palettes CONFIGURE_DEPENDS "${_demo_src}/palettes/*.gpl")
file(GLOB _demo_images CONFIGURE_DEPENDS "${_demo_src}/images/*.png")
file(GLOB _demo_fonts CONFIGURE_DEPENDS "${_demo_src}/font/*.png")
file(GLOB _demo_maps CONFIGURE_DEPENDS "${_demo_src}/maps/*.tmx")
file(GLOB _demo_tilesets CONFIGURE_DEPENDS "${_demo_src}/maps/*.tsx")
file(GLOB _demo_items CONFIGURE_DEPENDS "${_demo_src}/items/*.ITM")
file(GLOB _demo_settings CONFIGURE_DEPENDS "${_demo_src}/Data/*.DAT")

# Each source becomes FOLDER/<name>.EXT of the game folder through one
# veltorune-tool import command that takes the source and the output.
function(_demo_import sources folder ext command)
  foreach(_src IN LISTS sources)
    get_filename_component(_name "${_src}" NAME_WE)
    set(_out "${VELTORUNE_DEMO_DIR}/${folder}/${_name}.${ext}")
    add_custom_command(OUTPUT "${_out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${VELTORUNE_DEMO_DIR}/${folder}"
      COMMAND veltorune-tool ${command} --force "${_src}" "${_out}"
      DEPENDS "${_src}" veltorune-tool
      COMMENT "Demo ${command} ${_name}"
      VERBATIM)
    list(APPEND _demo_outputs "${_out}")
  endforeach()
  set(_demo_outputs "${_demo_outputs}" PARENT_SCOPE)
endfunction()

_demo_import("${_demo_palettes}" Palettes PAL import-palette)
set(_demo_palette_files "${_demo_outputs}")

# Each picture is matched to the palette the game shows it with.
foreach(_src IN LISTS _demo_images)
  get_filename_component(_name "${_src}" NAME_WE)
  set(_out "${VELTORUNE_DEMO_DIR}/Images/${_name}.GPX")
  add_custom_command(OUTPUT "${_out}"
    COMMAND veltorune-tool import-picture --force "${_src}" "${VELTORUNE_DEMO_DIR}"
    DEPENDS "${_src}" ${_demo_palette_files} veltorune-tool
    COMMENT "Demo picture ${_name}"
    VERBATIM)
  list(APPEND _demo_outputs "${_out}")
endforeach()

_demo_import("${_demo_fonts}" Fonts FNT import-font)

foreach(_src IN LISTS _demo_items)
  get_filename_component(_file "${_src}" NAME)
  set(_out "${VELTORUNE_DEMO_DIR}/Items/${_file}")
  add_custom_command(OUTPUT "${_out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VELTORUNE_DEMO_DIR}/Items"
    COMMAND ${CMAKE_COMMAND} -E copy "${_src}" "${_out}"
    DEPENDS "${_src}"
    COMMENT "Demo item ${_file}"
    VERBATIM)
  list(APPEND _demo_outputs "${_out}")
endforeach()

# All maps in one import, so that the findings it prints about them see the
# whole world; a map also writes its event file, which the map files stand
# for. The items go first: events name them.
set(_demo_map_files "")
foreach(_src IN LISTS _demo_maps)
  get_filename_component(_name "${_src}" NAME_WE)
  list(APPEND _demo_map_files "${VELTORUNE_DEMO_DIR}/Maps/${_name}.MAP")
endforeach()
if(_demo_maps)
  set(_demo_item_files "${_demo_outputs}")
  list(FILTER _demo_item_files INCLUDE REGEX "/Items/")
  add_custom_command(OUTPUT ${_demo_map_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VELTORUNE_DEMO_DIR}"
    COMMAND veltorune-tool import-map --force ${_demo_maps} "${VELTORUNE_DEMO_DIR}"
    DEPENDS ${_demo_maps} ${_demo_tilesets} ${_demo_item_files} veltorune-tool
    COMMENT "Demo maps"
    VERBATIM)
  list(APPEND _demo_outputs ${_demo_map_files})
endif()

# The game rewrites its settings file on leaving; a changed source replaces it.
foreach(_src IN LISTS _demo_settings)
  get_filename_component(_file "${_src}" NAME)
  set(_out "${VELTORUNE_DEMO_DIR}/Data/${_file}")
  add_custom_command(OUTPUT "${_out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${VELTORUNE_DEMO_DIR}/Data"
    COMMAND ${CMAKE_COMMAND} -E copy "${_src}" "${_out}"
    DEPENDS "${_src}"
    COMMENT "Demo settings ${_file}"
    VERBATIM)
  list(APPEND _demo_outputs "${_out}")
endforeach()

add_custom_target(demo_data ALL DEPENDS ${_demo_outputs})

target_compile_definitions(veltorune PRIVATE VELTORUNE_DEFAULT_DATA="${VELTORUNE_DEMO_DIR}")

if(VELTORUNE_TESTS)
  # The test is registered here, beside the folder it checks; testing is
  # switched on for the top directory whether or not that has happened yet.
  enable_testing()
  add_test(NAME demo_data_check COMMAND veltorune-tool check "${VELTORUNE_DEMO_DIR}")
  set_tests_properties(demo_data_check PROPERTIES TIMEOUT 60)
endif()

# The demo in German: data/translations/de.po applied to the demo game
# folder, as a modder makes a translated game folder (veltorune-tool
# translate apply). Its template veltorune.pot beside it is extracted from
# the demo by scripts/regenerate.sh, which also brings de.po up to date.
set(VELTORUNE_DEMO_DE_DIR "${PROJECT_BINARY_DIR}/game-de")
set(_demo_de_po "${_demo_src}/translations/de.po")
add_custom_command(OUTPUT "${VELTORUNE_DEMO_DE_DIR}/Events/Town1.EVT"
  COMMAND veltorune-tool translate apply --force "${VELTORUNE_DEMO_DIR}" "${_demo_de_po}" "${VELTORUNE_DEMO_DE_DIR}"
  DEPENDS ${_demo_outputs} "${_demo_de_po}" veltorune-tool
  COMMENT "Demo in German"
  VERBATIM)
add_custom_target(demo_data_de ALL DEPENDS "${VELTORUNE_DEMO_DE_DIR}/Events/Town1.EVT")
