// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "test_folder.h"
#include "text/dialogue.h"
#include "video/palette.h"
#include "video/screen.h"
#include "world/map_view.h"
#include "world_fixture.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

// Checks the dialogue box from its parts up to the whole: the panel, the splitting and centring of
// text, the drawn lines, and finally a dialogue that waits for a key. The drawing tests fill the
// frame with a colour that neither panel nor text uses, draw, and read single pixels back, so a
// stray or absent pixel shows. The layout tests need no game. The last test runs on virtual time
// with scripted keys and compares the restored map with the reference view.
constexpr uint8_t kUntouched = 77;

// Sets all 81 pixels of the 9 x 9 glyph, indexed from 1, so tests can probe the corners of a
// character without depending on the font's shapes.
void SolidGlyph(Game& g, int ch) {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) g.FontGlyphs(ch, c, r) = 1;
}

// The panel as its ring table describes it; pixels it does not own keep
// kUntouched.
uint8_t PanelPixel(int x, int y, int x1, int y1, int x2, int y2) {
  static const uint8_t ring[7] = {1, 21, 23, 25, 23, 21, 19};
  if (x >= x1 && x <= x2 && y >= y1 && y <= y2) {
    // The distance to the nearest edge picks the ring. In the panel (20, 30)-(40, 48), pixel (22,
    // 39) has d = 2 and colour 23; from 7 inwards the fill is 1.
    int d = std::min({x - x1, x2 - x, y - y1, y2 - y});
    return d < 7 ? ring[d] : 1;
  }
  // The shadow lies to the left and below. For that same panel it is column 19, rows 32 to 49, and
  // row 49, columns 19 to 38.
  if (x == x1 - 1 && y >= y1 + 2 && y <= y2 + 1) return 18;
  if (y == y2 + 1 && x >= x1 - 1 && x <= x2 - 2) return 18;
  return kUntouched;
}

// The folder is declared before the game that uses its path, and g refers into hg, so this order
// must stay. At does no range check: x must be 0..319 and y 0..199.
struct DialogueTest : ::testing::Test {
  TestFolder folder;
  HeadlessGame hg{folder.Path()};
  Game& g = hg.game;
  uint8_t At(int x, int y) { return hg.machine.Frame()[static_cast<size_t>(x + 320 * y)]; }
};

TEST_F(DialogueTest, PanelRingsAndShadowPixelForPixel) {
  // The last panel, 15 x 15, is just large enough for all seven rings and leaves a single fill
  // pixel at (107, 107).
  struct Case {
    int16_t x1, y1, x2, y2;
  } cases[] = {{20, 30, 40, 48}, {5, 5, 314, 143}, {11, 149, 308, 189}, {100, 100, 114, 114}};
  for (const auto& c : cases) {
    hg.machine.Frame().fill(kUntouched);
    DrawWin(g, c.x1, c.y1, c.x2, c.y2);
    // Counts mismatches for one panel and reports only the first five, so a shifted panel does not
    // flood the log.
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (At(x, y) != PanelPixel(x, y, c.x1, c.y1, c.x2, c.y2) && wrong++ < 5)
          ADD_FAILURE() << "panel " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " pixel (" << x << ", " << y
                        << ") is " << int(At(x, y)) << ", want " << int(PanelPixel(x, y, c.x1, c.y1, c.x2, c.y2));
  }
}

TEST_F(DialogueTest, PanelAtTheScreenEdgeDrawsWhatIsInside) {
  hg.machine.Frame().fill(kUntouched);
  DrawWin(g, 0, 0, 319, 199);  // shadow column -1 and row 200 lie outside
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(At(3, 100), 25);
  EXPECT_EQ(At(319, 199), 1);
}

// Parts past the fourth are appended to it without a separator, and a grave accent turns into a
// comma. Outer spaces survive the split, and empty text still counts as one line.
TEST(DialogueLayout, TextSplitsIntoAtMostFourLines) {
  struct Case {
    std::string text;
    size_t count;
    std::array<std::string, 4> lines;
  } cases[] = {
      {"", 1, {"", "", "", ""}},
      {"CAULYN: Okay` everyone` let's|move out!", 2, {"CAULYN: Okay, everyone, let's", "move out!", "", ""}},
      {"a|b|c|d|e", 4, {"a", "b", "c", "de"}},
      {"a|b|c|d|e|f", 4, {"a", "b", "c", "def"}},
      {"a||b", 3, {"a", "", "b", ""}},
      {"|", 2, {"", "", "", ""}},
      {"a, b", 1, {"a, b", "", "", ""}},
      {" x` |` y ", 2, {" x, ", ", y ", "", ""}},
  };
  for (const auto& c : cases) {
    DialogueLines got = SplitDialogue(c.text);
    EXPECT_EQ(got.count, c.count) << c.text;
    EXPECT_EQ(got.text, c.lines) << c.text;
  }
}

// The expected values follow 160 - 4.5 * length: length 1 gives 155.5 and rounds to 156, length 3
// gives 146.5 and rounds to 146. Long lines start left of the screen, as with 36 at -2.
TEST(DialogueLayout, LinesAreCentredWithTiesToEven) {
  struct Case {
    size_t length;
    int16_t x;
  } cases[] = {{0, 160},  {1, 156}, {2, 151}, {3, 146}, {5, 138}, {7, 128},
               {10, 115}, {33, 12}, {36, -2}, {37, -6}, {39, -16}};
  for (const auto& c : cases) EXPECT_EQ(CentredLineX(c.length), c.x) << c.length;
}

TEST_F(DialogueTest, OneLineBoxWithItsShadowedLine) {
  SolidGlyph(g, 'a');
  hg.machine.Frame().fill(kUntouched);
  DrawDialogueBox(g, "a");
  // Panel (11, 149)-(308, 189).
  EXPECT_EQ(At(11, 148), kUntouched);
  EXPECT_EQ(At(11, 149), 1);
  EXPECT_EQ(At(12, 150), 21);
  EXPECT_EQ(At(10, 151), 18);
  EXPECT_EQ(At(10, 190), 18);
  // The bottom shadow ends two columns short of the panel's right edge, 308.
  EXPECT_EQ(At(306, 190), 18);
  EXPECT_EQ(At(307, 190), kUntouched);
  // The line at x = 156, y = 164 in the ramp; its shadow at (155, 165).
  EXPECT_EQ(At(156, 164), 31);
  // The glyph covers (156, 164) to (164, 172), and its colours run from 31 in the top row to 25 in
  // the bottom one.
  EXPECT_EQ(At(164, 172), 25);
  EXPECT_EQ(At(155, 164), 1);
  EXPECT_EQ(At(155, 165), 0);
  EXPECT_EQ(At(155, 173), 0);
  EXPECT_EQ(At(163, 173), 0);
  // One column right of the shadow, which ends at 163, the panel fill is back.
  EXPECT_EQ(At(164, 173), 1);
  EXPECT_EQ(At(165, 164), 1);
}

// The last line stays at 164 and each further line adds 15 above, so the panel top is 164 - 15 *
// count: 149 for one line, 104 for four. The empty fifth part in the last case adds no line.
TEST_F(DialogueTest, LineTopsClimbWithTheLineCount) {
  SolidGlyph(g, 'a');
  struct Case {
    std::string text;
    int panelTop;
    std::vector<int> tops;
  } cases[] = {
      {"a", 149, {164}},
      {"a|a", 134, {149, 164}},
      {"a|a|a", 119, {134, 149, 164}},
      {"a|a|a|a", 104, {119, 134, 149, 164}},
      {"a|a|a|a|", 104, {119, 134, 149, 164}},
  };
  for (const auto& c : cases) {
    hg.machine.Frame().fill(kUntouched);
    DrawDialogueBox(g, c.text);
    EXPECT_EQ(At(11, c.panelTop - 1), kUntouched) << c.text;
    EXPECT_EQ(At(11, c.panelTop), 1) << c.text;
    for (int top : c.tops) {
      // The shadow of the line above ends six rows before this line's top, so this pixel must be
      // plain fill.
      EXPECT_EQ(At(156, top - 1), 1) << c.text << " " << top;
      EXPECT_EQ(At(156, top), 31) << c.text << " " << top;
      EXPECT_EQ(At(156, top + 8), 25) << c.text << " " << top;
    }
  }
}

TEST_F(DialogueTest, FifthPartJoinsTheFourthLine) {
  SolidGlyph(g, 'd');
  SolidGlyph(g, 'e');
  hg.machine.Frame().fill(kUntouched);
  DrawDialogueBox(g, "a|b|c|d|e");
  // "de": L = 2, so x = 151; d and e side by side on the last line.
  EXPECT_EQ(At(150, 164), 1);
  EXPECT_EQ(At(151, 164), 31);
  // Two glyphs of 9 pixels from 151 end at 168.
  EXPECT_EQ(At(168, 164), 31);
  EXPECT_EQ(At(169, 164), 1);
}

TEST_F(DialogueTest, SpacesAroundALineAreNeitherCountedNorDrawn) {
  SolidGlyph(g, 'a');
  // A solid space would be visible if it were drawn. If the spaces were counted, the length would
  // be 6 and the line would start at 133.
  SolidGlyph(g, ' ');
  SolidGlyph(g, ',');
  hg.machine.Frame().fill(kUntouched);
  DrawDialogueBox(g, "a");
  auto plain = hg.machine.Frame();
  hg.machine.Frame().fill(kUntouched);
  DrawDialogueBox(g, "   a  ");
  // Comparing inside EXPECT_TRUE keeps a failure from printing both frames.
  EXPECT_TRUE(plain == hg.machine.Frame());
  // A grave accent is drawn as the comma glyph.
  hg.machine.Frame().fill(kUntouched);
  DrawDialogueBox(g, "`");
  EXPECT_EQ(At(156, 164), 31);
}

// The whole dialogue: over the map view, a key wait, and the view and the
// "Game" palette restored.
TEST(ShowDlgTest, WaitsForANewKeyThenRestoresTheMapAndThePalette) {
  TestFolder shots;
  const std::string shot = (shots.Path() / "s.json").string();
  // Script times are in milliseconds and Now() in microseconds, so the Enter at 30 is checked
  // below as 30000.
  test::WorldGame w("20 state " + shot + "\n30 key Enter\n40 key b\n");
  test::WriteGamePalette(w.folder);
  test::AllocateStore(w.game);
  test::FillStore(w.game, 1);
  test::ApplyMap(w.game, test::PatternMap(1));
  test::PlaceLead(w.game, 30, 30);
  SolidGlyph(w.game, 'a');

  // A blue wash is in force and two keys wait from before the box.
  FillBox(w.game, 0, 0, 319, 199, 200);
  // No entry of the game palette equals this colour, so an entry that was not restored is noticed.
  for (int i = 0; i < 256; ++i) w.machine.WriteDac(static_cast<uint8_t>(i), 5, 5, 63);
  // If one of these old keys closed the box, the clock would stop short of 30000.
  w.machine.Keyboard().Push(BiosKey{'x', 45});
  w.machine.Keyboard().Push(BiosKey{'y', 21});

  // Starts out zero, so the checks on it fail if the state dump never runs.
  std::array<uint8_t, Machine::kFrameBytes> during{};
  // The script asks for the dump at 20 ms, after the box is drawn and before Enter arrives, so the
  // copy shows the screen during the wait.
  w.machine.stateDump = [&] {
    during = w.machine.Frame();
    return std::string("{}");
  };
  ShowDlg(w.game, "a");

  // The box stood on the screen while the game waited for the key.
  EXPECT_EQ(during[156 + 320 * 164], 31);
  EXPECT_EQ(during[11 + 320 * 149], 1);
  // The first key after the box closed it; the one after that is still to come.
  EXPECT_GE(w.host.Now(), 30000);
  EXPECT_LT(w.host.Now(), 40000);
  // The two old keys and Enter are gone, and b has not arrived yet.
  EXPECT_EQ(w.machine.Keyboard().Size(), 0u);
  EXPECT_EQ(test::FirstDifference(w.Screen(), test::ExpectedView(w.game, 1, 0, 0)), "");
  for (int i : {0, 1, 25, 200, 255}) {
    auto want = test::GamePaletteEntry(i);
    EXPECT_EQ(w.machine.ReadDac(static_cast<uint8_t>(i)),
              (Rgb{static_cast<uint8_t>(want[0]), static_cast<uint8_t>(want[1]), static_cast<uint8_t>(want[2])}))
        << i;
  }
}

}  // namespace
}  // namespace vr
