// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Draws a palette picture, enlarged or shrunk, into a rectangle of 32-bit
// pixels on the CPU: the window's own scaling wherever no graphics card does
// it, cheap enough to run for every refresh.
#pragma once

#include <cstdint>
#include <vector>

#include "hostkit/colour_convert.h"
#include "hostkit/scaling_mode.h"

namespace vr {

// One target pixel along an axis: source pixel `src` mixed with `src + 1`
// by `weight` / 256 (0: `src` alone).
struct ScaleTap {
  int32_t src = 0;
  uint16_t weight = 0;
  bool operator==(const ScaleTap&) const = default;
};
inline constexpr uint16_t kFullWeight = 256;

// The taps of `target` pixels drawn from `source` pixels.
//  - Nearest: the source pixel under each target pixel's centre.
//  - Linear: the two source pixels around the centre, by distance.
//  - Sharp: each target pixel is what it covers of the source; enlarged,
//    only a target pixel that a source edge crosses is mixed, so every
//    source pixel covers the same width. Shrunk, it is Linear.
std::vector<ScaleTap> AxisTaps(int source, int target, ScalingMode mode);

// A + (b - a) * weight / 256 for each 8-bit channel of a 32-bit pixel.
inline uint32_t BlendPixels(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = kFullWeight - weight;
  uint32_t rb = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8;
  uint32_t ag = ((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight;
  return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// Target rows [first, last) of a rectangle.
struct RowBand {
  int first = 0, last = 0;
  bool Empty() const { return last <= first; }
  bool operator==(const RowBand&) const = default;
};

class PictureScaler {
 public:
  // Draws width x height palette indices, coloured through `colours`, into
  // the targetWidth x targetHeight rectangle whose first pixel is `target`;
  // its rows lie `pitch` bytes apart. Nothing outside the rectangle is
  // written. The colour table may be in any 32-bit layout of four 8-bit
  // channels. With `changedRows` (a flag for each source row), only the
  // target rows that show a changed row are drawn. Returns the band of
  // target rows drawn.
  RowBand Draw(const uint8_t* pixels, int width, int height, const ColourTable& colours, void* target, int pitch,
               int targetWidth, int targetHeight, ScalingMode mode, const std::vector<bool>* changedRows = nullptr);

 private:
  void Prepare(int width, int height, int targetWidth, int targetHeight, ScalingMode mode);
  const uint32_t* ScaledRow(int y, const uint8_t* pixels, const ColourTable& colours);

  int width_ = 0, height_ = 0, targetWidth_ = 0, targetHeight_ = 0;
  ScalingMode mode_ = ScalingMode::Sharp;
  std::vector<ScaleTap> columns_, rows_;
  // 0: the columns are not a whole multiple of the source's; else the multiple.
  int columnRepeat_ = 0;
  std::vector<uint32_t> sourceRow_;
  // Two source rows scaled to the target width: a mixed row needs both.
  std::vector<uint32_t> scaled_[2];
  int scaledY_[2] = {-1, -1};
};

}  // namespace vr
