// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/display_layout.h"

#include <algorithm>
#include <cstdint>

namespace vr {

// Places the picture and the window with integer arithmetic and no stored state. FittingScale
// finds a whole multiple and PictureRect a free fit; WholeScaleRect computes both and chooses
// between them. The last two functions check a remembered window, one its size and the other its
// place.
int FittingScale(int areaWidth, int areaHeight, bool aspect) {
  int scale = std::min(areaWidth / kBaseWidth, areaHeight / BaseHeight(aspect));
  return std::max(scale, 1);
}

PixelRect PictureRect(int windowWidth, int windowHeight, bool aspect) {
  const int64_t baseH = BaseHeight(aspect);
  const int64_t w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
  PixelRect r;
  // Compares w / 320 with h / baseH by cross-multiplying, so nothing is rounded. For 1920 x 1080
  // at 4:3, 460800 > 345600: the height limits, r.w is 1440 and r.x 240.
  if (w * baseH <= h * kBaseWidth) {  // the width limits: bars above and below
    r.w = static_cast<int>(w);
    r.h = static_cast<int>(std::max<int64_t>(w * baseH / kBaseWidth, 1));
  } else {  // the height limits: bars on the sides
    r.h = static_cast<int>(h);
    r.w = static_cast<int>(std::max<int64_t>(h * kBaseWidth / baseH, 1));
  }
  r.x = (static_cast<int>(w) - r.w) / 2;
  r.y = (static_cast<int>(h) - r.h) / 2;
  return r;
}

PixelRect WholeScaleRect(int areaWidth, int areaHeight, bool aspect) {
  const PixelRect fit = PictureRect(areaWidth, areaHeight, aspect);
  // FittingScale returns 1 even here, which would give a rectangle larger than the area.
  if (areaWidth < kBaseWidth || areaHeight < BaseHeight(aspect)) return fit;
  const int scale = FittingScale(areaWidth, areaHeight, aspect);
  // At 1000 x 750 and 4:3 the scale is 3: 8 * 960 = 7680 is not below 7 * 1000, so 960 x 720
  // stays.
  if (8 * kBaseWidth * scale < 7 * fit.w) return fit;
  PixelRect r{0, 0, kBaseWidth * scale, BaseHeight(aspect) * scale};
  r.x = (areaWidth - r.w) / 2;
  r.y = (areaHeight - r.h) / 2;
  return r;
}

PixelRect FitRememberedSize(int width, int height, int areaWidth, int areaHeight, bool aspect) {
  const int baseH = BaseHeight(aspect);
  // std::clamp needs low <= high, so an area narrower than the base still gives 320.
  return {0, 0, std::clamp(width, kBaseWidth, std::max(kBaseWidth, areaWidth)),
          std::clamp(height, baseH, std::max(baseH, areaHeight))};
}

bool PlaceIsReachable(const PixelRect& place, const std::vector<PixelRect>& displays) {
  constexpr int kGrip = 32;  // of the window's top strip, this much must show each way
  for (const PixelRect& d : displays) {
    int left = std::max(place.x, d.x), right = std::min(place.x + place.w, d.x + d.w);
    int top = std::max(place.y, d.y), bottom = std::min(place.y + kGrip, d.y + d.h);
    // Without overlap a difference is zero or negative and fails; parts on two displays are not
    // added up.
    if (right - left >= kGrip && bottom - top >= kGrip / 2) return true;
  }
  return false;
}

}  // namespace vr
