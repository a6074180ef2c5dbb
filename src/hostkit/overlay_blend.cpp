// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/overlay_blend.h"

#include <algorithm>

namespace vr {

namespace {

// The inks' colours: the text screen's light grey, yellow, blue and dark grey;
// the two shades darken the picture instead.
constexpr std::array<Rgb8, kOverlayInks> kInkColours{{
    {0, 0, 0},
    {0, 0, 0},
    {200, 200, 200},
    {255, 255, 85},
    {0, 0, 170},
    {140, 140, 140},
    {0, 0, 0},
}};

// Halves each 8-bit channel in one go. The shift pushes the lowest bit of each byte into its
// neighbour, and the 0x7F mask drops it again, so a channel of 200 becomes 100. Bits set in keep
// come through from p unchanged.
uint32_t Shaded(uint32_t p, uint32_t keep) { return ((p >> 1) & 0x7F7F7F7Fu & ~keep) | (p & keep); }
// The same with an eighth: three stray bits for each byte are masked off, and a channel of 200
// becomes 25.
uint32_t DeeplyShaded(uint32_t p, uint32_t keep) { return ((p >> 3) & 0x1F1F1F1Fu & ~keep) | (p & keep); }

}  // namespace

// A 640 x 400 overlay in a 1920 x 1080 area gets min(3, 2) = 2 and goes to (320, 140). In an area
// smaller than the overlay the scale stays 1 and x or y turns negative, so callers have to clip.
OverlayPlace PlaceOverlay(int overlayWidth, int overlayHeight, int areaWidth, int areaHeight) {
  if (overlayWidth <= 0 || overlayHeight <= 0) return {};
  const int scale = std::max(1, std::min(areaWidth / overlayWidth, areaHeight / overlayHeight));
  return {(areaWidth - overlayWidth * scale) / 2, (areaHeight - overlayHeight * scale) / 2, scale};
}

OverlayColours OverlayColoursIn(PixelOrder order) {
  OverlayColours c;
  // The index is the value of the OverlayInk, so kInkColours must keep the order of that enum.
  for (size_t i = 0; i < kInkColours.size(); ++i) c.ink[i] = PackPixel(kInkColours[i], order);
  return c;
}

RowBand OverlayRows(const OverlayPicture& overlay, int width, int height) {
  if (overlay.ShadesAround()) return {0, height};
  const auto [first, last] = overlay.UsedRows();
  if (first >= last) return {};
  const OverlayPlace place = PlaceOverlay(overlay.Width(), overlay.Height(), width, height);
  // Clamped because place.y is negative when the overlay is taller than the area.
  return {std::clamp(place.y + first * place.scale, 0, height), std::clamp(place.y + last * place.scale, 0, height)};
}

void BlendOverlay(const OverlayPicture& overlay, const OverlayColours& colours, void* target, int pitch, int width,
                  int height, RowBand band) {
  const OverlayPlace place = PlaceOverlay(overlay.Width(), overlay.Height(), width, height);
  const int first = std::max(band.first, 0), last = std::min(band.last, height);
  for (int y = first; y < last; ++y) {
    // pitch counts bytes, so the row is found on a byte pointer before it is read as pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + static_cast<std::ptrdiff_t>(y) * pitch);
    const int oy = y - place.y;
    const bool inside = oy >= 0 && oy < overlay.Height() * place.scale;
    for (int x = 0; x < width; ++x) {
      const int ox = x - place.x;
      OverlayInk ink = overlay.ShadesAround() ? OverlayInk::Shade : OverlayInk::Clear;
      // ox and oy are tested before they are divided: -1 / 2 is 0 in C++, so a pixel just left of
      // the overlay would otherwise show its first column. The test also keeps At within the
      // picture.
      if (inside && ox >= 0 && ox < overlay.Width() * place.scale) ink = overlay.At(ox / place.scale, oy / place.scale);
      if (ink == OverlayInk::Clear) continue;
      if (ink == OverlayInk::Shade) row[x] = Shaded(row[x], colours.shadeKeeps);
      else if (ink == OverlayInk::Panel) row[x] = DeeplyShaded(row[x], colours.shadeKeeps);
      else row[x] = colours.ink[static_cast<size_t>(ink)];
    }
  }
}

}  // namespace vr
