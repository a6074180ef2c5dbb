// What the window shows and where: the picture's rectangle in the window and
// the conversion of palette pictures to the window's 32-bit pixels. Pure
// functions, so that they can be tested and measured without a display.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine.h"
#include "platform/png_image.h"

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

// Where the picture goes in a window of the given size: the largest whole
// multiple of the base size that fits, centred; a window smaller than the
// base gets the largest fit of the right shape.
PixelRect PictureRect(int windowWidth, int windowHeight, bool aspect);

// 32-bit ARGB pixels, alpha opaque.
using ColourTable = std::array<uint32_t, 256>;
inline uint32_t PackArgb(const Rgb8& c) {
  return 0xFF000000u | static_cast<uint32_t>(c[0]) << 16 | static_cast<uint32_t>(c[1]) << 8 | c[2];
}
// The DAC's 6-bit levels widened as the display shows them.
ColourTable ColourTableFromDac(const DacTable& dac);
// An 8-bit palette of up to 256 colours; missing entries are black.
ColourTable ColourTableFromPalette(const std::vector<Rgb8>& palette);

// Writes width x height palette indices as 32-bit pixels into rows that are
// `pitch` bytes apart.
void ConvertIndexed(const uint8_t* src, int width, int height, const ColourTable& table, void* dst, int pitch);

}  // namespace vr
