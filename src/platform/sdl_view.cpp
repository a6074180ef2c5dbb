/*
 * Works out where the picture sits in a window and turns its palette indices into 32-bit pixels. A
 * colour table is built once from the DAC or a palette, then ConvertIndexed looks each pixel up in
 * it. Nothing is kept between calls.
 */
#include "platform/sdl_view.h"

#include <algorithm>
#include <cstddef>

namespace vr {

int FittingScale(int areaWidth, int areaHeight, bool aspect) {
  // The tighter direction decides: a 1920 x 1080 area with aspect gives min(6, 4) = 4.
  int scale = std::min(areaWidth / kBaseWidth, areaHeight / BaseHeight(aspect));
  return std::max(scale, 1);
}

PixelRect PictureRect(int windowWidth, int windowHeight, bool aspect) {
  const int baseH = BaseHeight(aspect);
  // A 1000 x 700 window without aspect gives scale 3, so a 960 x 600 picture at (20, 50).
  int scale = std::min(windowWidth / kBaseWidth, windowHeight / baseH);
  PixelRect r;
  if (scale >= 1) {
    r.w = kBaseWidth * scale;
    r.h = baseH * scale;
  } else if (static_cast<int64_t>(windowWidth) * baseH <= static_cast<int64_t>(windowHeight) * kBaseWidth) {
    // Width is the limit here: a 160 x 200 window without aspect gets a picture 160 wide and 160 *
    // 200 / 320 = 100 high. The products are 64-bit so that they cannot overflow, and no side
    // falls below 1.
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

ColourTable ColourTableFromDac(const DacTable& dac) {
  ColourTable table;
  for (size_t i = 0; i < table.size(); ++i) table[i] = PackArgb(WidenDac(dac[i]));
  return table;
}

ColourTable ColourTableFromPalette(const std::vector<Rgb8>& palette) {
  ColourTable table;
  // Filling first gives indices beyond a short palette a defined, opaque colour.
  table.fill(PackArgb({0, 0, 0}));
  for (size_t i = 0; i < palette.size() && i < table.size(); ++i) table[i] = PackArgb(palette[i]);
  return table;
}

void ConvertIndexed(const uint8_t* src, int width, int height, const ColourTable& table, void* dst, int pitch) {
  auto* out = static_cast<uint8_t*>(dst);
  const uint32_t* colours = table.data();
  const auto w = static_cast<size_t>(width);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = src + static_cast<size_t>(y) * w;
    // The pitch counts bytes, so it is added before the cast to 32-bit pixels. Source rows have no
    // padding; any in the target is left untouched.
    auto* row = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y) * pitch);
    size_t x = 0;
    for (; x + 4 <= w; x += 4) {
      uint32_t a = colours[in[x]], b = colours[in[x + 1]], c = colours[in[x + 2]], d = colours[in[x + 3]];
      row[x] = a;
      row[x + 1] = b;
      row[x + 2] = c;
      row[x + 3] = d;
    }
    // Takes the up to three pixels left after the groups of four: a width of 322 leaves two.
    for (; x < w; ++x) row[x] = colours[in[x]];
  }
}

}  // namespace vr
