// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/colour_convert.h"

#include <cstddef>

namespace vr {

// Builds 256-entry tables of packed pixels and draws indexed pictures by looking each index up.
// Both builders filter a colour before packing it, so the filter's cost does not grow with the
// picture. ConvertIndexed needs no range check, as an 8-bit index cannot leave the table.
ColourTable ColourTableFromDac(const DacTable& dac, PixelOrder order, ColourFilter filter) {
  ColourTable table;
  for (size_t i = 0; i < table.size(); ++i) table[i] = PackPixel(FilterColour(filter, WidenDac(dac[i])), order);
  return table;
}

ColourTable ColourTableFromPalette(const std::vector<Rgb8>& palette, PixelOrder order, ColourFilter filter) {
  ColourTable table;
  // Black goes through the filter as well, so missing entries match a black the palette does hold.
  table.fill(PackPixel(FilterColour(filter, {0, 0, 0}), order));
  for (size_t i = 0; i < palette.size() && i < table.size(); ++i)
    table[i] = PackPixel(FilterColour(filter, palette[i]), order);
  return table;
}

void ConvertIndexed(const uint8_t* src, int width, int height, const ColourTable& table, void* dst, int pitch) {
  auto* out = static_cast<uint8_t*>(dst);
  const uint32_t* colours = table.data();
  const auto w = static_cast<size_t>(width);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = src + static_cast<size_t>(y) * w;
    // The pitch counts bytes, so the offset is applied before the cast to 32-bit pixels.
    auto* row = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y) * pitch);
    size_t x = 0;
    for (; x + 4 <= w; x += 4) {
      uint32_t a = colours[in[x]], b = colours[in[x + 1]], c = colours[in[x + 2]], d = colours[in[x + 3]];
      row[x] = a;
      row[x + 1] = b;
      row[x + 2] = c;
      row[x + 3] = d;
    }
    for (; x < w; ++x) row[x] = colours[in[x]];
  }
}

}  // namespace vr
