/*
 * Fits a picture of fixed proportions into an area, either at a whole-number scale of at least 1
 * or as the largest centred rectangle.
 */
#include "platform/display_layout.h"

#include <algorithm>
#include <cstdint>

namespace vr {

int FittingScale(int areaWidth, int areaHeight, bool aspect) {
  int scale = std::min(areaWidth / kBaseWidth, areaHeight / BaseHeight(aspect));
  return std::max(scale, 1);
}

PixelRect PictureRect(int windowWidth, int windowHeight, bool aspect) {
  const int64_t baseH = BaseHeight(aspect);
  const int64_t w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
  PixelRect r;
  // Cross-multiplying compares the proportions without rounding, and 64 bits keep the products
  // from overflowing.
  if (w * baseH <= h * kBaseWidth) {  // the width limits: bars above and below
    r.w = static_cast<int>(w);
    r.h = static_cast<int>(std::max<int64_t>(w * baseH / kBaseWidth, 1));
  } else {  // the height limits: bars on the sides
    r.h = static_cast<int>(h);
    r.w = static_cast<int>(std::max<int64_t>(h * kBaseWidth / baseH, 1));
  }
  // With 5 spare pixels, 2 go before the picture and 3 after.
  r.x = (static_cast<int>(w) - r.w) / 2;
  r.y = (static_cast<int>(h) - r.h) / 2;
  return r;
}

}  // namespace vr
