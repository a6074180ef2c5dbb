// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "test_folder.h"
#include "video/screen.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

// Checks the DAC access, the retrace wait and the drawing calls by reading the headless machine's
// frame back as a set of coordinates. Each test draws through the game, and Drawn collects the
// pixels that are not zero, so a stray pixel fails a test just as a missing one does. This needs a
// frame of zeros before drawing and a drawing colour other than zero, which is why tests with
// several drawings clear the screen in between.
struct ScreenTest : ::testing::Test {
  TestFolder folder;
  // Members are built in the order declared: the folder must exist before the game takes its path,
  // and the game before the reference to it is bound.
  HeadlessGame hg{folder.Path()};
  Game& g = hg.game;

  // Makes no range check, so x must be 0 to 319 and y 0 to 199.
  uint8_t At(int x, int y) { return hg.machine.Frame()[static_cast<size_t>(x + 320 * y)]; }
  std::set<std::pair<int, int>> Drawn() {
    std::set<std::pair<int, int>> s;
    for (int i = 0; i < 64000; ++i)
      if (hg.machine.Frame()[static_cast<size_t>(i)] != 0) s.insert({i % 320, i / 320});
    return s;
  }
};

TEST_F(ScreenTest, DacEntriesGoThroughTheMachineAndKeepSixBits) {
  SetDac(g, 7, 1, 2, 3);
  EXPECT_EQ(GetDac(g, 7), (std::array<int16_t, 3>{1, 2, 3}));
  EXPECT_EQ(hg.machine.ReadDac(7), (Rgb{1, 2, 3}));
  // The low six bits of 64 are 0, and those of 127 and of -1 are 63.
  SetDac(g, 255, 64, 127, -1);
  EXPECT_EQ(GetDac(g, 255), (std::array<int16_t, 3>{0, 63, 63}));
  // The machine's DAC is the only copy: a change made behind the game's
  // back is what GetDac sees.
  hg.machine.WriteDac(9, 10, 20, 30);
  EXPECT_EQ(GetDac(g, 9), (std::array<int16_t, 3>{10, 20, 30}));
}

TEST_F(ScreenTest, WaitRetraceReturnsAtOnceDuringARetrace) {
  WaitRetrace(g);
  EXPECT_TRUE(hg.machine.InRetrace());
  // The first wait ended inside a retrace, so the second has nothing to wait for and must leave
  // the clock alone.
  const int64_t t = hg.host.Now();
  WaitRetrace(g);
  EXPECT_EQ(hg.host.Now(), t);
}

TEST_F(ScreenTest, ClearScreenZeroesEveryPixel) {
  hg.machine.Frame().fill(9);
  ClearScreen(g);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(ScreenTest, LinesIncludeBothEndsInEitherDirection) {
  struct Case {
    int16_t x1, y1, x2, y2;
    std::set<std::pair<int, int>> pixels;
  } cases[] = {
      {5, 5, 5, 5, {{5, 5}}},
      {2, 3, 5, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {5, 3, 2, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {7, 1, 7, 3, {{7, 1}, {7, 2}, {7, 3}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      // Off the frame: only the part inside is drawn, nothing wraps.
      {-2, 0, 1, 0, {{0, 0}, {1, 0}}},
      {318, 199, 321, 199, {{318, 199}, {319, 199}}},
      {10, 198, 10, 202, {{10, 198}, {10, 199}}},
      {-5, -5, -1, -1, {}},
  };
  for (const auto& c : cases) {
    ClearScreen(g);
    // The line is drawn in the order given, so swapped ends test the negative directions.
    DrawLine(g, c.x1, c.y1, c.x2, c.y2, 4);
    EXPECT_EQ(Drawn(), c.pixels) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

TEST_F(ScreenTest, SlantedLinesAreConnectedAndSymmetric) {
  DrawLine(g, 10, 10, 40, 21, 4);
  auto forward = Drawn();
  ClearScreen(g);
  DrawLine(g, 40, 21, 10, 10, 4);
  auto backward = Drawn();
  // Columns 10 to 40 make 31; the line is 30 across and 11 down, so x is the long axis.
  EXPECT_EQ(forward.size(), 31u);  // one pixel per column along the long axis
  EXPECT_EQ(backward.size(), 31u);
  EXPECT_TRUE(forward.contains({10, 10}) && forward.contains({40, 21}));
  for (int x = 10; x <= 40; ++x) {
    int count = 0;
    for (int y = 0; y < 200; ++y) count += forward.contains({x, y});
    EXPECT_EQ(count, 1) << x;
  }
}

TEST_F(ScreenTest, BoxesAndFills) {
  DrawBox(g, 2, 2, 5, 4, 3);
  std::set<std::pair<int, int>> edge;
  for (int x = 2; x <= 5; ++x) edge.insert({x, 2}), edge.insert({x, 4});
  edge.insert({2, 3});
  edge.insert({5, 3});
  // The outline has ten pixels; (3,3) and (4,3) inside it stay zero.
  EXPECT_EQ(Drawn(), edge);

  ClearScreen(g);
  FillBox(g, 2, 2, 5, 4, 3);
  EXPECT_EQ(Drawn().size(), 12u);
  EXPECT_EQ(At(5, 4), 3);

  ClearScreen(g);
  // Reversed corners are not swapped, unlike the ends of a line, so nothing is filled.
  FillBox(g, 5, 2, 2, 4, 3);  // no x with 5 <= x <= 2
  EXPECT_TRUE(Drawn().empty());

  FillBox(g, -10, -10, 400, 300, 6);
  // The part inside the frame is filled completely: 320 times 200 pixels.
  EXPECT_EQ(Drawn().size(), 64000u);

  ClearScreen(g);
  DrawBox(g, -1, -1, 320, 200, 3);  // the whole outline lies outside
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(ScreenTest, PutPixelLeavesOutsideUndrawn) {
  PutPixel(g, 319, 199, 8);
  // Without a check on x, offset 320 would land on (0,1), and (-1,1) below would land on (319,0).
  // Offset 64000, for (0,200), is past the end of the frame.
  PutPixel(g, 320, 0, 8);
  PutPixel(g, -1, 1, 8);
  PutPixel(g, 0, 200, 8);
  EXPECT_EQ(Drawn(), (std::set<std::pair<int, int>>{{319, 199}}));
}

}  // namespace
}  // namespace vr
