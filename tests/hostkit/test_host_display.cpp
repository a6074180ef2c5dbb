// What the hosts share for showing the screen: what was last shown (a
// change of mode, frame, DAC, text cell or text palette is a change, the
// same screen again is not), the canvas's whole-number rectangle and the
// canvas's byte order.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hostkit/colour_convert.h"
#include "hostkit/display_layout.h"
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

TEST(DisplayLayout, WholeScaleRectIsTheLargestWholeMultipleUnlessMuchSmallerThanTheFit) {
  struct Case {
    int w, h;
    PixelRect rect;
  } cases[] = {
      {1280, 800, {160, 40, 960, 720}},    // 3 x, bars on all sides
      {1920, 1080, {320, 60, 1280, 960}},  // 4 x
      {320, 240, {0, 0, 320, 240}},
      {2000, 823, {520, 51, 960, 720}},    // 3 x is exactly 7/8 of the 1097 wide fit
      {2000, 824, {451, 0, 1098, 824}},    // and a little less of 1098: the fit
      {639, 479, {0, 0, 638, 479}},        // one short of 2 x: the fit, not 1 x
      {700, 470, {37, 0, 626, 470}},
      {1170, 1500, {0, 311, 1170, 877}},   // a phone's width in portrait
      {200, 300, {0, 75, 200, 150}},       // smaller than the base: the fit of its shape
  };
  for (const auto& c : cases) EXPECT_EQ(WholeScaleRect(c.w, c.h, true), c.rect) << c.w << "x" << c.h;
}

TEST(ColourConvert, CanvasPixelsAreRedGreenBlueAlphaBytes) {
  DacTable dac{};
  dac[1] = {63, 32, 0};
  ColourTable table = ColourTableFromDac(dac, PixelOrder::RgbaBytes);
  uint8_t index = 1;
  uint32_t pixel = 0;
  ConvertIndexed(&index, 1, 1, table, &pixel, 4);
  uint8_t bytes[4];
  std::memcpy(bytes, &pixel, 4);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], WidenLevel(32));
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 255);
}

}  // namespace
}  // namespace vr
