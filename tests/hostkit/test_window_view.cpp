// The picture's place in a window or a canvas, and the colour conversion
// every real-time host uses.
#include <gtest/gtest.h>

#include <vector>

#include "hostkit/colour_convert.h"
#include "hostkit/display_layout.h"

namespace vr {
namespace {

TEST(WindowView, FittingScaleIsTheLargestWholeScaleThatFits) {
  struct Case {
    int w, h;
    bool aspect;
    int scale;
  } cases[] = {
      {1920, 1080 - 64, true, 4},  // 1280 x 960
      {1920, 1080 - 64, false, 5}, // 1600 x 1000
      {1280, 1024, true, 4},
      {640, 480, true, 2},
      {639, 480, true, 1},
      {200, 100, true, 1},  // never below 1
      {3840, 2160, true, 9},
  };
  for (const auto& c : cases) EXPECT_EQ(FittingScale(c.w, c.h, c.aspect), c.scale) << c.w << "x" << c.h;
}

TEST(WindowView, PictureFillsTheWindowAtItsShapeAndIsCentred) {
  struct Case {
    int w, h;
    bool aspect;
    PixelRect rect;
  } cases[] = {
      // A window made at a whole scale is filled exactly.
      {320, 240, true, {0, 0, 320, 240}},
      {640, 480, true, {0, 0, 640, 480}},
      {960, 720, true, {0, 0, 960, 720}},
      {640, 400, false, {0, 0, 640, 400}},
      {1600, 1000, false, {0, 0, 1600, 1000}},
      // Fullscreen fills the screen's height.
      {1920, 1080, true, {240, 0, 1440, 1080}},
      {1920, 1080, false, {96, 0, 1728, 1080}},
      {1920, 1200, false, {0, 0, 1920, 1200}},
      {1366, 768, true, {171, 0, 1024, 768}},
      {3840, 2160, true, {480, 0, 2880, 2160}},
      {2560, 1080, true, {560, 0, 1440, 1080}},  // ultra-wide
      // A resized window letterboxes: bars on the sides when it is too wide
      // for the picture's shape, above and below when it is too tall.
      {1000, 1000, true, {0, 125, 1000, 750}},
      {1000, 1000, false, {0, 187, 1000, 625}},
      {1001, 600, true, {100, 0, 800, 600}},
      {641, 481, true, {0, 0, 641, 480}},        // odd sizes round down
      {300, 300, true, {0, 37, 300, 225}},       // below scale 1 keeps the shape
      {400, 100, false, {120, 0, 160, 100}},
      {1, 1, true, {0, 0, 1, 1}},                // never an empty picture
      {0, 0, false, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureRect(c.w, c.h, c.aspect), c.rect) << c.w << "x" << c.h << (c.aspect ? " 4:3" : " square");
  }
}

TEST(WindowView, ColourTableWidensTheDacLevels) {
  DacTable dac{};
  dac[0] = {0, 0, 0};
  dac[1] = {63, 63, 63};
  dac[2] = {32, 1, 16};
  dac[255] = {63, 0, 42};
  ColourTable table = ColourTableFromDac(dac);
  EXPECT_EQ(table[0], 0xFF000000u);
  EXPECT_EQ(table[1], 0xFFFFFFFFu);
  EXPECT_EQ(table[2], 0xFF820441u);  // 32 -> 130, 1 -> 4, 16 -> 65
  EXPECT_EQ(table[255], 0xFFFF00AAu);

  ColourTable small = ColourTableFromPalette({{1, 2, 3}, {255, 128, 0}});
  EXPECT_EQ(small[0], 0xFF010203u);
  EXPECT_EQ(small[1], 0xFFFF8000u);
  EXPECT_EQ(small[2], 0xFF000000u);
}

TEST(WindowView, ConvertWritesEachRowAtItsPitchAndNothingBeyond) {
  ColourTable table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010101u);
  const int w = 7, h = 3, pitch = 8 * 4;  // one spare pixel a row
  std::vector<uint8_t> src;
  for (int i = 0; i < w * h; ++i) src.push_back(static_cast<uint8_t>(i * 10));
  std::vector<uint32_t> dst(8 * 3, 0xDEADBEEFu);
  ConvertIndexed(src.data(), w, h, table, dst.data(), pitch);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) EXPECT_EQ(dst[static_cast<size_t>(y * 8 + x)], table[src[static_cast<size_t>(y * w + x)]]);
    EXPECT_EQ(dst[static_cast<size_t>(y * 8 + 7)], 0xDEADBEEFu);
  }
}

}  // namespace
}  // namespace vr
