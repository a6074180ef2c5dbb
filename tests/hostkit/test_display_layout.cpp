// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The picture's place in a window or a canvas: the whole scale that fits,
// the rectangle at the picture's shape, the canvas's whole-number rectangle.
#include <gtest/gtest.h>

#include "hostkit/display_layout.h"

namespace vr {
namespace {

TEST(DisplayLayout, FittingScaleIsTheLargestWholeScaleThatFits) {
  struct Case {
    int w, h;
    bool aspect;
    int scale;
  } cases[] = {
      {1920, 1080 - 64, true, 4},                                                                  // 1280 x 960
      {1920, 1080 - 64, false, 5},                                                                 // 1600 x 1000
      {1280, 1024, true, 4},       {640, 480, true, 2}, {639, 480, true, 1}, {200, 100, true, 1},  // never below 1
      {3840, 2160, true, 9},
  };
  for (const auto& c : cases) EXPECT_EQ(FittingScale(c.w, c.h, c.aspect), c.scale) << c.w << "x" << c.h;
}

TEST(DisplayLayout, PictureFillsTheWindowAtItsShapeAndIsCentred) {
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
      {641, 481, true, {0, 0, 641, 480}},   // odd sizes round down
      {300, 300, true, {0, 37, 300, 225}},  // below scale 1 keeps the shape
      {400, 100, false, {120, 0, 160, 100}},
      {1, 1, true, {0, 0, 1, 1}},  // never an empty picture
      {0, 0, false, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureRect(c.w, c.h, c.aspect), c.rect) << c.w << "x" << c.h << (c.aspect ? " 4:3" : " square");
  }
}

TEST(DisplayLayout, WholeScaleRectIsTheLargestWholeMultipleUnlessMuchSmallerThanTheFit) {
  struct Case {
    int w, h;
    PixelRect rect;
  } cases[] = {
      {1280, 800, {160, 40, 960, 720}},                                       // 3 x, bars on all sides
      {1920, 1080, {320, 60, 1280, 960}},                                     // 4 x
      {320, 240, {0, 0, 320, 240}},       {2000, 823, {520, 51, 960, 720}},   // 3 x is exactly 7/8 of the 1097 wide fit
      {2000, 824, {451, 0, 1098, 824}},                                       // and a little less of 1098: the fit
      {639, 479, {0, 0, 638, 479}},                                           // one short of 2 x: the fit, not 1 x
      {700, 470, {37, 0, 626, 470}},      {1170, 1500, {0, 311, 1170, 877}},  // a phone's width in portrait
      {200, 300, {0, 75, 200, 150}},  // smaller than the base: the fit of its shape
  };
  for (const auto& c : cases) EXPECT_EQ(WholeScaleRect(c.w, c.h, true), c.rect) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace vr
