// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What the hosts remember of the screen they last showed: a change of mode,
// frame, DAC, text cell or text palette is a change, the same screen again
// is not; a frame over a frame draws only its changed rows.
#include <gtest/gtest.h>

#include <vector>

#include "hostkit/shown_screen.h"
#include "test_folder.h"

namespace vr {
namespace {

// Takes the screen as shown; says whether it differed from the last one.
bool TakeChange(ShownScreen& shown, const Machine& m) {
  const bool differs = shown.Differs(m);
  shown.Take(m);
  return differs;
}

TEST(ShownScreen, EachPartOfTheScreenCountsAsAChange) {
  HeadlessHost host;
  Machine m(host, GameFolder("."));
  ShownScreen shown;
  EXPECT_TRUE(TakeChange(shown, m)) << "nothing was shown yet";
  EXPECT_FALSE(TakeChange(shown, m));
  m.Text().Print("A");
  EXPECT_TRUE(TakeChange(shown, m));
  EXPECT_FALSE(TakeChange(shown, m));

  m.SetMode(Machine::DisplayMode::Graphics);
  EXPECT_TRUE(TakeChange(shown, m));
  m.Frame()[Machine::kFrameBytes - 1] = 7;
  EXPECT_TRUE(TakeChange(shown, m));
  m.WriteDac(255, 1, 2, 3);
  EXPECT_TRUE(TakeChange(shown, m));
  EXPECT_FALSE(TakeChange(shown, m));
  shown.Forget();
  EXPECT_TRUE(TakeChange(shown, m));
}

// A present draws the changed rows over a frame shown before, and the whole
// picture over anything else: nothing, a lost picture, the other mode.
TEST(ShownScreen, OnlyAFrameOverAFrameDrawsItsChangedRows) {
  HeadlessHost host;
  Machine m(host, GameFolder("."));
  ShownScreen shown;
  m.SetMode(Machine::DisplayMode::Graphics);
  EXPECT_EQ(shown.RowsToDraw(m), nullptr) << "nothing shown yet";
  shown.Take(m);
  ASSERT_TRUE(shown.Comparable(m));
  m.Frame()[Machine::kWidth * 199] = 1;
  const std::vector<bool>* rows = shown.RowsToDraw(m);
  ASSERT_NE(rows, nullptr);
  std::vector<bool> lastRowOnly(Machine::kHeight, false);
  lastRowOnly.back() = true;
  EXPECT_EQ(*rows, lastRowOnly);

  shown.Forget();
  EXPECT_FALSE(shown.Comparable(m));
  EXPECT_EQ(shown.RowsToDraw(m), nullptr) << "the display lost its picture";
  shown.Take(m);
  m.SetMode(Machine::DisplayMode::Text);
  EXPECT_FALSE(shown.Comparable(m)) << "a mode switch";
  EXPECT_EQ(shown.RowsToDraw(m), nullptr);
  shown.Take(m);
  EXPECT_TRUE(shown.Comparable(m));
  EXPECT_EQ(shown.RowsToDraw(m), nullptr) << "the text screen is drawn whole";
}

}  // namespace
}  // namespace vr
