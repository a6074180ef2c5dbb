// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Palette pictures as 32-bit pixels: the DAC or an 8-bit palette turned into
// a colour table, and indices turned into rows of pixels. Shared by every
// host that shows the frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "hostkit/colour_filter.h"
#include "machine/machine.h"
#include "machine/png_image.h"

namespace vr {

// 32-bit pixels, alpha opaque.
using ColourTable = std::array<uint32_t, 256>;
// How a pixel lies in memory: a 32-bit ARGB word (the window surface's
// ARGB8888 or XRGB8888 layout), or the bytes R, G, B, A in that order (a
// canvas's ImageData; a little-endian word 0xAABBGGRR).
enum class PixelOrder { Argb, RgbaBytes };
inline uint32_t PackArgb(const Rgb8& c) {
  return 0xFF000000u | static_cast<uint32_t>(c[0]) << 16 | static_cast<uint32_t>(c[1]) << 8 | c[2];
}
inline uint32_t PackPixel(const Rgb8& c, PixelOrder order) {
  if (order == PixelOrder::Argb) return PackArgb(c);
  return 0xFF000000u | static_cast<uint32_t>(c[2]) << 16 | static_cast<uint32_t>(c[1]) << 8 | c[0];
}
// The DAC's 6-bit levels widened as the display shows them, through the
// player's colour filter.
ColourTable ColourTableFromDac(const DacTable& dac, PixelOrder order = PixelOrder::Argb,
                               ColourFilter filter = ColourFilter::None);
// An 8-bit palette of up to 256 colours; missing entries are black.
ColourTable ColourTableFromPalette(const std::vector<Rgb8>& palette, PixelOrder order = PixelOrder::Argb,
                                   ColourFilter filter = ColourFilter::None);

// Writes width x height palette indices as 32-bit pixels into rows that are
// `pitch` bytes apart.
void ConvertIndexed(const uint8_t* src, int width, int height, const ColourTable& table, void* dst, int pitch);

}  // namespace vr
