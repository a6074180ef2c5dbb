// veltorune-artgen: writes the demo's content sources into a data folder.
//
//   veltorune-artgen --out DIR [--preview DIR]
//
// DIR receives palettes/, images/, font/, maps/, items/ and Data/ as they are
// kept in the repository's data/ folder. --preview also writes enlarged views
// of every sheet and a picture of every map, for looking at the art.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "font.h"
#include "maps.h"
#include "output.h"
#include "palette.h"
#include "sheets.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

void Usage() { std::cerr << "usage: veltorune-artgen --out DIR [--preview DIR]\n"; }

void Generate(const fs::path& out, const fs::path& preview) {
  Palette game = GamePalette();
  for (const Palette& p : {game, TitlePalette(), MenuPalette(), StatusPalette()})
    WriteFile(out / "palettes" / (p.name + ".gpl"), GplText(p));

  WritePicture(out / "font" / "Veltor.png", FontSheet(), FontSheetPalette());

  TileSet outdoor = OutdoorTiles();
  WritePicture(out / "images" / "Tiles1.png", outdoor.Sheet(), game);

  Canvas player = PlayerSheet();
  WritePicture(out / "images" / "Player1.png", player, game);

  WriteFile(out / "maps" / "Tiles1.tsx", Tsx(outdoor));
  for (const GameMap& m : {Town1(outdoor), Field1(outdoor)}) {
    WriteFile(out / "maps" / (m.name + ".tmx"), m.Tmx());
    if (!preview.empty()) {
      WritePicture(preview / (m.name + ".png"), m.Render(&player, false), game);
      WritePicture(preview / (m.name + "-marks.png"), m.Render(&player, true), game);
      // What the screen shows at the start position, three times enlarged.
      Canvas all = m.Render(&player, false);
      WritePicture(preview / (m.name + "-view.png"),
                   Enlarge(all.Crop((m.startX - 8) * 20, (m.startY - 5) * 20, 320, 200), 3), game);
    }
  }

  if (!preview.empty()) {
    WritePicture(preview / "Player1x6.png", Enlarge(player.Crop(0, 0, 40, 160), 6), game);
    WritePicture(preview / "Tiles1x3.png", Enlarge(outdoor.Sheet(), 3), game);
    WritePicture(preview / "Fontx4.png", Enlarge(FontSheet(), 4), FontSheetPalette());
  }
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out, preview;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--preview" && i + 1 < argc) preview = argv[++i];
    else {
      Usage();
      return 2;
    }
  }
  if (out.empty()) {
    Usage();
    return 2;
  }
  try {
    Generate(out, preview);
  } catch (const std::exception& e) {
    std::cerr << "veltorune-artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
