// veltorune-artgen: writes the demo's content sources into a data folder.
//
//   veltorune-artgen --out DIR [--preview DIR]
//   veltorune-artgen --scripts ROOT
//   veltorune-artgen --list-tiles
//
// DIR receives palettes/, images/, font/, maps/, items/ and Data/ as they are
// kept in the repository's data/ folder. --preview also writes enlarged views
// of every sheet and a picture of every map, for looking at the art.
// --scripts writes the scripts of the demo's walk that the repository keeps
// (the replay, its fuzz seed, the benchmarks' playthrough) below ROOT.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "checks.h"
#include "content.h"
#include "font.h"
#include "maps.h"
#include "output.h"
#include "palette.h"
#include "pictures.h"
#include "sheets.h"
#include "walkthrough.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

void Usage() { std::cerr << "usage: veltorune-artgen --out DIR [--preview DIR] | --scripts ROOT | --list-tiles\n"; }

// The game tile numbers with their names and collision flags.
void ListTiles() {
  for (const TileSet& ts : {OutdoorTiles(), IndoorTiles()}) {
    std::cout << ts.Name() << " (tile, Tiled id, collision, name)\n";
    for (int t = 1; t <= kTileCount; ++t)
      std::cout << "  " << t << "\t" << TileSet::TiledId(t) << "\t" << ts.Collision(t) << "\t" << ts.TileName(t) << "\n";
  }
}

// Writes the data folder, and the previews only when preview is not empty. Palettes, pictures and
// tile sets are already on disk when the maps are checked, so a run that fails there leaves the
// folder partly written, without this run's items, settings and maps.
void Generate(const fs::path& out, const fs::path& preview) {
  Palette game = GamePalette();
  for (const Palette& p : {game, TitlePalette(), MenuPalette(), StatusPalette()})
    WriteFile(out / "palettes" / (p.name + ".gpl"), GplText(p));

  WritePicture(out / "font" / "Veltor.png", FontSheet(), FontSheetPalette());
  WritePicture(out / "images" / "Title.png", TitlePicture(), TitlePalette());
  WritePicture(out / "images" / "Menu.png", MenuPicture(), MenuPalette());
  WritePicture(out / "images" / "Status.png", StatusPicture(), StatusPalette());

  // The maps made further down keep a pointer to their tile set, so outdoor and indoor have to
  // live until the function ends.
  TileSet outdoor = OutdoorTiles();
  WritePicture(out / "images" / "Tiles1.png", outdoor.Sheet(), game);

  Canvas player = PlayerSheet();
  WritePicture(out / "images" / "Player1.png", player, game);

  TileSet indoor = IndoorTiles();
  WritePicture(out / "images" / "Tiles2.png", indoor.Sheet(), game);

  WriteFile(out / "maps" / "Tiles1.tsx", Tsx(outdoor));
  WriteFile(out / "maps" / "Tiles2.tsx", Tsx(indoor));
  const GameMap town = Town1(outdoor), field = Field1(outdoor), house = House1(indoor);
  std::vector<std::string> problems = CheckMaps({&town, &field, &house});
  // Every problem is printed before the throw, so one run shows them all; main then reports the
  // exception and returns 1.
  if (!problems.empty()) {
    for (const std::string& p : problems) std::cerr << "veltorune-artgen: " << p << "\n";
    throw std::runtime_error("the maps have problems");
  }
  for (const ItemDef& item : Items())
    WriteFile(out / "items" / ("Item" + std::to_string(item.number) + ".ITM"), ItemFileText(item));
  WriteFile(out / "Data" / "SPrefs.DAT", SettingsFileText());
  // The list holds copies of the maps, which still point to the same two tile sets.
  for (const GameMap& m : {town, field, house}) {
    WriteFile(out / "maps" / (m.name + ".tmx"), m.Tmx());
    if (!preview.empty()) {
      WritePicture(preview / (m.name + ".png"), m.Render(&player, false), game);
      WritePicture(preview / (m.name + "-marks.png"), m.Render(&player, true), game);
      // What the screen shows at the start position, three times enlarged.
      Canvas all = m.Render(&player, false);
      // The view is 16 x 10 cells with the start cell in its eighth column and fifth row. For a
      // start at (20, 30) the crop begins at pixel (240, 500) and the cell at (380, 580), 140
      // across and 80 down.
      WritePicture(preview / (m.name + "-view.png"),
                   Enlarge(all.Crop((m.startX - 8) * 20, (m.startY - 5) * 20, 320, 200), 3), game);
    }
  }

  if (!preview.empty()) {
    // DemoWalk takes the house before the field, CheckMaps the field before the house. The maps
    // share one type, so a swap would still compile.
    WriteFile(preview / "walkthrough.txt", ReplayScript(DemoWalk(town, house, field), (preview / "walk").string()));
    fs::create_directories(preview / "walk");
    // The close-ups are cut at fixed cells and have to be moved by hand when a map's layout
    // changes. This one starts after 17 columns and 11 rows, so it shows columns 18..33 and rows
    // 12..21.
    WritePicture(preview / "Town1-house.png", Enlarge(town.Render(&player, false).Crop(17 * 20, 11 * 20, 320, 200), 3), game);
    WritePicture(preview / "Town1-gate.png", Enlarge(town.Render(&player, false).Crop(27 * 20, 45 * 20, 320, 200), 3), game);
    WritePicture(preview / "Town1-river.png", Enlarge(town.Render(&player, false).Crop(50 * 20, 22 * 20, 320, 200), 3), game);
    WritePicture(preview / "House1-room.png", Enlarge(house.Render(&player, false).Crop(28 * 20, 22 * 20, 380, 300), 3),
                 game);
    WritePicture(preview / "Titlex3.png", Enlarge(TitlePicture(), 3), TitlePalette());
    WritePicture(preview / "Menux3.png", Enlarge(MenuPicture(), 3), MenuPalette());
    WritePicture(preview / "Statusx3.png", Enlarge(StatusPicture(), 3), StatusPalette());
    // The crop has room for two figures across and four down, each 20 x 40.
    WritePicture(preview / "Player1x6.png", Enlarge(player.Crop(0, 0, 40, 160), 6), game);
    WritePicture(preview / "Tiles1x3.png", Enlarge(outdoor.Sheet(), 3), game);
    WritePicture(preview / "Tiles2x3.png", Enlarge(indoor.Sheet(), 3), game);
    WritePicture(preview / "Fontx4.png", Enlarge(FontSheet(), 4), FontSheetPalette());
  }
}

// Builds the maps afresh and needs no data folder. CheckMaps is not called on this path; only
// Generate does that.
void WriteScripts(const fs::path& root) {
  TileSet outdoor = OutdoorTiles(), indoor = IndoorTiles();
  WriteWalkScripts(DemoWalk(Town1(outdoor), House1(indoor), Field1(outdoor)), root);
}

}  // namespace

// Returns 0 on success, 1 when the work throws and 2 for a wrong command line. An option that
// lacks its folder falls through to the usage text, and of a repeated option the last value
// counts.
int main(int argc, char** argv) {
  fs::path out, preview, scripts;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--preview" && i + 1 < argc) preview = argv[++i];
    else if (a == "--scripts" && i + 1 < argc) scripts = argv[++i];
    else if (a == "--list-tiles") {
      // Acts at once, so arguments after --list-tiles are not looked at.
      ListTiles();
      return 0;
    }
    else {
      Usage();
      return 2;
    }
  }
  // The two sides are equal when both --out and --scripts are given or neither is, so exactly one
  // must be present. The second half turns down --preview together with --scripts, since only
  // Generate makes previews.
  if (out.empty() == scripts.empty() || (!scripts.empty() && !preview.empty())) {
    Usage();
    return 2;
  }
  // Generate and WriteScripts report failure by throwing, and this is the one place where that
  // becomes a message and an exit code.
  try {
    if (!scripts.empty()) WriteScripts(scripts);
    else Generate(out, preview);
  } catch (const std::exception& e) {
    std::cerr << "veltorune-artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
