// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Where the picture goes in a window or a canvas: pure arithmetic, shared by
// every host that shows the frame, and testable without a display.
#pragma once

#include <vector>

namespace vr {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The picture at scale 1: 320 x 200, or 320 x 240 when its pixels are shown
// at the 4:3 shape of the original display.
inline constexpr int kBaseWidth = 320;
inline constexpr int BaseHeight(bool aspect) { return aspect ? 240 : 200; }

// The largest whole scale whose window fits the area (at least 1).
int FittingScale(int areaWidth, int areaHeight, bool aspect);

// Where the picture goes in a window (or a screen) of the given size: the
// largest rectangle of the base shape that fits, centred, with black bars
// on the two sides or above and below. The scalers keep every source row
// and column even at any size, so the picture need not be a whole multiple:
// a 1080-line screen shows 1440 x 1080 at 4:3.
PixelRect PictureRect(int windowWidth, int windowHeight, bool aspect);

// The largest whole multiple of the base size that fits, centred (the web
// page's canvas), where that is not much smaller than the largest fit: an
// area where it would be under 7/8 of PictureRect's width (a 700 x 470 page
// would show 320 x 240 of a possible 626 x 470; a phone's screen 960 of
// 1169) gets PictureRect's fit instead, as does one smaller than the base.
PixelRect WholeScaleRect(int areaWidth, int areaHeight, bool aspect);

// The size a window opens with from a remembered one: as remembered, but
// no larger than the area it opens in (the usable part of its desktop, less
// room for the frame), and no smaller than the picture at scale 1. A size
// remembered on a larger screen, or written by hand, never stops the window
// from opening nor opens one of gigabytes.
PixelRect FitRememberedSize(int width, int height, int areaWidth, int areaHeight, bool aspect);

// Whether a window placed at the rectangle can be grabbed and moved: its
// top strip, where a title bar goes, shows at least a little on one of the
// displays. A remembered place on a screen that has gone is not used.
bool PlaceIsReachable(const PixelRect& place, const std::vector<PixelRect>& displays);

}  // namespace vr
