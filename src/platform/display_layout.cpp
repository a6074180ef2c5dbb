#include "platform/display_layout.h"

#include <algorithm>
#include <cstdint>

namespace vr {

int FittingScale(int areaWidth, int areaHeight, bool aspect) {
  int scale = std::min(areaWidth / kBaseWidth, areaHeight / BaseHeight(aspect));
  return std::max(scale, 1);
}

PixelRect PictureRect(int windowWidth, int windowHeight, bool aspect) {
  const int baseH = BaseHeight(aspect);
  int scale = std::min(windowWidth / kBaseWidth, windowHeight / baseH);
  PixelRect r;
  if (scale >= 1) {
    r.w = kBaseWidth * scale;
    r.h = baseH * scale;
  } else if (static_cast<int64_t>(windowWidth) * baseH <= static_cast<int64_t>(windowHeight) * kBaseWidth) {
    r.w = std::max(windowWidth, 1);
    r.h = std::max(static_cast<int>(static_cast<int64_t>(windowWidth) * baseH / kBaseWidth), 1);
  } else {
    r.h = std::max(windowHeight, 1);
    r.w = std::max(static_cast<int>(static_cast<int64_t>(windowHeight) * kBaseWidth / baseH), 1);
  }
  r.x = (windowWidth - r.w) / 2;
  r.y = (windowHeight - r.h) / 2;
  return r;
}

}  // namespace vr
