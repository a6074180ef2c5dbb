// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/game.h"
#include "game_fixture.h"
#include "machine/script.h"
#include "party/debug_menu.h"
#include "test_folder.h"
#include "text/dialogue.h"
#include "text/font.h"
#include "video/screen.h"
#include "world_fixture.h"

namespace vr {
namespace {

using test::TestFolder;
using Frame = std::array<uint8_t, Machine::kFrameBytes>;

// Glyph k has ink where bit (c + r) % 8 of k is set: every glyph differs.
std::string FontText() {
  std::string text;
  // One line of text for each glyph from 30 to 255, holding 9 * 9 = 81 cells.
  for (int k = 30; k <= 255; ++k) {
    std::string line;
    // Cells run down each column before going on to the next. For k = 33, bits 0 and 5 are set, so
    // column 1, row 4 has ink: (1 + 4) % 8 = 5.
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) line += ((k >> ((c + r) % 8)) & 1) ? '\x1f' : '.';
    text += line + "\r\n";
  }
  return text;
}

// A game set up for the menu and driven by a script. host, machine and game are declared in the
// order they need each other, as each is built from the one before.
struct DebugGame {
  DebugGame(const TestFolder& folder, const std::string& script)
      : host(ScriptPlayer(ParseScript(script))), machine(host, GameFolder(folder.Path())), game(machine) {
    // The font file must already be in the folder, which is why the fixture writes it in SetUp,
    // before a test builds a DebugGame.
    LoadFont(game);
    PartyPosRecord& lead = game.PartyPos(1);
    lead.X = 12;
    lead.Y = 7;
    lead.Facing = 4;
    // Names are padded with blanks to eight characters, and the menu's lines must drop that
    // padding before the extension.
    game.MapName = "Town1   ";
    game.EventFileName = "NULL    ";
    game.DefaultTileId = -3;
    game.prefs.PixelSkip = 4;
    game.TilesetIndex = 2;
  }
  // True when the menu returned; false when the script ended the run first.
  bool Run() {
    // The menu itself returns once a key closes it. A script's quit arrives as a ProgramEnd
    // exception instead, which is how a test can look at a menu still open.
    try {
      DebugMenu(game);
      return true;
    } catch (const ProgramEnd&) {
      return false;
    }
  }
  test::PollRecordingHost host;
  Machine machine;
  Game game;
};

class DebugMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.Write("Fonts\\Veltor.FNT", FontText()); }
  TestFolder folder;
};

TEST_F(DebugMenuTest, TheLinesNameThePositionFilesAndSettings) {
  DebugGame dg(folder, "");
  auto lines = DebugInfoLines(dg.game);
  const std::array<std::string, 7> expected = {
      "H: 12  V: 7  Dir: East", "Loaded *.MAP File: Town1.MAP", "Loaded *.EVT File: NULL.EVT", "Default Tile ID: -3",
      "Pixel Skip: 4",          "Current Tileset Index: 2",     "Collision Detection:",
  };
  EXPECT_EQ(lines, expected);

  // Facings 1 to 4 are North, South, West and East. The values 0 and 5 on either side leave the
  // direction empty but keep the label.
  struct Facing {
    int16_t value;
    const char* line;
  } facings[] = {{1, "H: 12  V: 7  Dir: North"},
                 {2, "H: 12  V: 7  Dir: South"},
                 {3, "H: 12  V: 7  Dir: West"},
                 {0, "H: 12  V: 7  Dir: "},
                 {5, "H: 12  V: 7  Dir: "}};
  for (const Facing& f : facings) {
    dg.game.PartyPos(1).Facing = f.value;
    EXPECT_EQ(DebugInfoLines(dg.game)[0], f.line);
  }
  dg.game.PartyPos(1).X = -1;
  // Eight characters fill the name completely, so there is no padding to take off.
  dg.game.MapName = "Cave9999";
  dg.game.PartyPos(1).Facing = 3;
  EXPECT_EQ(DebugInfoLines(dg.game)[0], "H: -1  V: 7  Dir: West");
  EXPECT_EQ(DebugInfoLines(dg.game)[1], "Loaded *.MAP File: Cave9999.MAP");

  // Only the padding after a name goes; blanks before it (a quoted name in
  // the map file) stay.
  struct Names {
    const char *map, *events, *mapLine, *eventLine;
  } names[] = {
      {" Cave   ", "  Here  ", "Loaded *.MAP File:  Cave.MAP", "Loaded *.EVT File:   Here.EVT"},
      {"Cave    ", "A B     ", "Loaded *.MAP File: Cave.MAP", "Loaded *.EVT File: A B.EVT"},
      {"        ", "        ", "Loaded *.MAP File: .MAP", "Loaded *.EVT File: .EVT"},
  };
  // For "  Here  " the line shows three blanks before the name: one from the label and two from
  // the name itself.
  for (const Names& n : names) {
    dg.game.MapName = n.map;
    dg.game.EventFileName = n.events;
    EXPECT_EQ(DebugInfoLines(dg.game)[1], n.mapLine);
    EXPECT_EQ(DebugInfoLines(dg.game)[2], n.eventLine);
  }
}

// The screen the menu should draw above the collision bar: the panel, the
// shadowed title, the rule and the seven lines in the shade ramp.
Frame ExpectedScreen(const TestFolder& folder) {
  // The expected picture is drawn in a game of its own, so the one under test keeps its screen and
  // state.
  test::HeadlessGame scratch(folder.Path());
  Game& g = scratch.game;
  LoadFont(g);
  DrawWin(g, 5, 5, 314, 143);
  // The shadow goes first, one pixel left and one down from the title. Drawn after it, the shadow
  // would cover the title where the two overlap.
  int16_t x = 66;
  DrawText(g, "Veltorune Debug Menu", x, 18, 0, 9, 8);
  x = 67;
  DrawText(g, "Veltorune Debug Menu", x, 17, -1, 9, 8);
  DrawLine(g, 17, 31, 302, 31, 15);
  const char* lines[] = {
      "H: 12  V: 7  Dir: East", "Loaded *.MAP File: Town1.MAP", "Loaded *.EVT File: NULL.EVT", "Default Tile ID: -3",
      "Pixel Skip: 4",          "Current Tileset Index: 2",     "Collision Detection:"};
  // Lines are 14 pixels apart, so the seventh starts at 37 + 6 * 14 = 121, the height at which the
  // collision bar stands beside it.
  int16_t y = 37;
  for (const char* line : lines) {
    x = 17;
    DrawText(g, line, x, y, -1, 9, 8);
    y = static_cast<int16_t>(y + 14);
  }
  return scratch.machine.Frame();
}

TEST_F(DebugMenuTest, TheScreenShowsTheLinesAndTheCollisionBar) {
  DebugGame dg(folder, "3000 quit\n");
  // Mixes 1, -1 and 0 over the tiles: 15 gets 1, 10 gets -1 and 7 gets 0. Both nonzero values must
  // look the same in the bar.
  for (int t = 1; t <= 144; ++t) dg.game.TileFlags(t) = static_cast<int16_t>(t % 3 == 0 ? 1 : t % 5 == 0 ? -1 : 0);
  dg.game.TileFlags(79) = 0;
  // From tile 80 on every flag is set while 79 is clear, so a bar running one column too far would
  // show a bright column at x = 272.
  for (int t = 80; t <= 144; ++t) dg.game.TileFlags(t) = 1;
  dg.machine.Frame().fill(77);  // the map view under the panel
  // The script types no key, so the menu is still open when quit ends the run at 3000 ms.
  ASSERT_FALSE(dg.Run());
  const Frame& screen = dg.host.frame;

  Frame expected = ExpectedScreen(folder);
  int differing = 0;
  for (int y = 5; y <= 143; ++y)
    for (int x = 5; x <= 314; ++x) {
      // ExpectedScreen draws no bar, so the area of the bar and its shadow is left out here and
      // checked by itself below.
      bool inBar = x >= 192 && x <= 272 && y >= 121;
      size_t i = static_cast<size_t>(x + 320 * y);
      // Every differing pixel is counted but only the first five are reported, which keeps a
      // wholly wrong screen readable.
      if (!inBar && screen[i] != expected[i] && ++differing <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(screen[i]) << " not " << int(expected[i]);
    }

  auto at = [&](int x, int y) { return int(screen[static_cast<size_t>(x + 320 * y)]); };
  // Each tile is one column nine pixels high at x = 192 + t: tile 1 at 193, tile 79 at 271. Colour
  // 15 stands for a nonzero flag and 8 for zero.
  for (int t = 1; t <= 79; ++t)
    for (int y = 122; y <= 130; ++y)
      ASSERT_EQ(at(192 + t, y), dg.game.TileFlags(t) != 0 ? 15 : 8) << "tile " << t << " y " << y;
  // The shadow lies one pixel right and one down: along row 131 from x = 194, and down column 272
  // from y = 123.
  for (int x = 194; x <= 271; ++x) EXPECT_EQ(at(x, 131), 0) << x;
  for (int y = 123; y <= 131; ++y) EXPECT_EQ(at(272, y), 0) << y;
  // Around the bar the panel shows: the shadows leave its corners, and
  // tile 80 and above have no column.
  EXPECT_EQ(at(193, 131), expected[193 + 320 * 131]);
  EXPECT_EQ(at(272, 122), expected[272 + 320 * 122]);
  for (int y = 122; y <= 130; ++y) EXPECT_EQ(at(273, y), expected[static_cast<size_t>(273 + 320 * y)]);
}

TEST_F(DebugMenuTest, TheMapIsWashedBlueAndKeysTypedMeanwhileAreDropped) {
  DebugGame dg(folder, "100 key Space\n+100 key a\n3000 quit\n");
  // Each entry gets its own red and green but the same low blue, so any change to blue stands out.
  // Entry 130 is red 2, green 1, blue 5.
  for (int i = 0; i < 256; ++i) dg.machine.WriteDac(static_cast<uint8_t>(i), i % 64, (i / 2) % 64, 5);
  EXPECT_FALSE(dg.Run());  // still waiting for a key when the script ends
  // Entry 0 keeps its colour. The wash raises blue to 63 in all the others and leaves red and
  // green alone.
  EXPECT_EQ(dg.host.dacs.back()[0], (Rgb{0, 0, 5}));
  for (int i = 1; i < 256; ++i)
    EXPECT_EQ(dg.host.dacs.back()[static_cast<size_t>(i)],
              (Rgb{static_cast<uint8_t>(i % 64), static_cast<uint8_t>((i / 2) % 64), 63}))
        << i;
}

TEST(DebugMenuOnTheMap, TheFirstKeyAfterTheScreenPutsTheMapBackUnderTheGamePalette) {
  // A key during the wash is dropped; the one at 1000 ms closes the menu.
  test::WorldGame w("100 key Space\n1000 key a\n");
  test::WriteSheets(w.folder, {1});
  test::WriteGamePalette(w.folder);
  w.folder.Write("Fonts\\Veltor.FNT", test::CodeFontText());
  LoadFont(w.game);
  test::AllocateStore(w.game);
  test::FillStore(w.game, 1);
  test::ApplyMap(w.game, test::PatternMap(1));
  test::PlaceLead(w.game, 30, 30, 4);
  // The screen starts as the finished map view, the same picture the menu has to leave behind.
  w.Screen() = test::ExpectedView(w.game, 1, 0, 0);

  DebugMenu(w.game);
  // The clock counts microseconds. An earlier time would mean that the key at 100 ms had closed
  // the menu.
  EXPECT_GE(w.host.Now(), 1000 * 1000);
  EXPECT_EQ(test::FirstDifference(w.Screen(), test::ExpectedView(w.game, 1, 0, 0)), "");
  for (int i = 0; i < 256; ++i) {
    // The wash changed nearly the whole palette, so all 256 entries are compared with the game's
    // own.
    auto e = test::GamePaletteEntry(i);
    EXPECT_EQ(w.machine.Dac()[static_cast<size_t>(i)],
              (Rgb{static_cast<uint8_t>(e[0]), static_cast<uint8_t>(e[1]), static_cast<uint8_t>(e[2])}))
        << i;
  }
  // The key that closes the menu must not also move or turn the lead.
  EXPECT_EQ(w.game.PartyPos(1).X, 30);
  EXPECT_EQ(w.game.PartyPos(1).Facing, 4);
}

}  // namespace
}  // namespace vr
