// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/picture_scaler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vr {

namespace {

// Rounds part / whole to the nearest 256th: 1 of 3 gives (256 + 1) / 3 = 85. A part just short of
// the whole can round up to the full 256.
uint16_t Weight(int64_t part, int64_t whole) { return static_cast<uint16_t>((part * kFullWeight + whole / 2) / whole); }

// From 2 source pixels to 3 target pixels this gives 0, 1, 1. The result stays below source
// because 2j + 1 is less than 2 * target, and 64-bit products keep large sizes from overflowing.
ScaleTap NearestTap(int j, int source, int target) {
  // The centre of target pixel j, (j + 1/2) * source / target, floored.
  return {static_cast<int32_t>((2 * int64_t{j} + 1) * source / (2 * int64_t{target})), 0};
}

// From 2 pixels to 4, twice is 8 and at runs -2, 2, 6, 10: the first pixel alone, then weights 64
// and 192, then the second pixel alone.
ScaleTap LinearTap(int j, int source, int target) {
  // Centre of target pixel j in source pixels, less half a pixel, in units of
  // 1 / (2 target).
  const int64_t twice = 2 * int64_t{target};
  int64_t at = (2 * int64_t{j} + 1) * source - target;
  if (at <= 0) return {0, 0};
  auto src = static_cast<int32_t>(at / twice);
  // The last source pixel has no neighbour to mix with. Weight 0 here keeps the drawing code from
  // reading src + 1 past the end.
  if (src >= source - 1) return {source - 1, 0};
  ScaleTap tap{src, Weight(at % twice, twice)};
  // A weight rounded up to 256 is the next pixel alone; written that way, it takes the unmixed
  // path. src + 1 still exists, as src is below source - 1 here.
  if (tap.weight == kFullWeight) tap = {src + 1, 0};
  return tap;
}

// Needs target >= source, so that a target pixel touches at most two source pixels. From 2 to 3,
// pixel 1 spans [2, 4) and the source edge lies at 3: half of it belongs to the next pixel, so the
// weight is 128. Pixels 0 and 2 cross no edge.
ScaleTap SharpTap(int j, int source, int target) {
  // Target pixel j spans [j, j + 1) and source pixel i spans
  // [i * target / source, (i + 1) * target / source); in units of
  // 1 / source both ends are whole numbers.
  const int64_t begin = int64_t{j} * source, end = begin + source;
  auto src = static_cast<int32_t>(begin / target);
  const int64_t edge = (int64_t{src} + 1) * target;
  if (edge >= end) return {src, 0};
  return {src, Weight(end - edge, source)};
}

// A row of BlendPixels(a[x], b[x], weight), four pixels at a time where the
// processor has SSE2.
void BlendRows(const uint32_t* a, const uint32_t* b, uint32_t* out, int count, uint32_t weight) {
  // Shared by both loops: the plain one finishes the up to three pixels left by the SSE2 one, or
  // does the whole row without SSE2.
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i take = _mm_set1_epi16(static_cast<int16_t>(weight));
  const __m128i keep = _mm_set1_epi16(static_cast<int16_t>(kFullWeight - weight));
  auto mix = [&](__m128i p, __m128i q) {
    // The weights add up to 256, so the sum is at most 255 * 256 = 65280 and fits an unsigned
    // 16-bit lane. The shift must be the logical one, since the top bit is part of the value.
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(p, keep), _mm_mullo_epi16(q, take)), 8);
  };
  for (; x + 4 <= count; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
    // Interleaving with zero widens each byte to 16 bits, two pixels in low and two in high.
    const __m128i low = mix(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero));
    const __m128i high = mix(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
  }
#endif
  for (; x < count; ++x) out[x] = BlendPixels(a[x], b[x], weight);
}

}  // namespace

std::vector<ScaleTap> AxisTaps(int source, int target, ScalingMode mode) {
  std::vector<ScaleTap> taps(static_cast<size_t>(std::max(target, 0)));
  // The taps stay {0, 0} when there is no source, which also avoids working with a source of no
  // size.
  if (source <= 0) return taps;
  for (int j = 0; j < target; ++j) {
    ScaleTap& tap = taps[static_cast<size_t>(j)];
    if (mode == ScalingMode::Nearest) tap = NearestTap(j, source, target);
    else if (mode == ScalingMode::Sharp && target >= source) tap = SharpTap(j, source, target);
    else tap = LinearTap(j, source, target);
  }
  return taps;
}

// Rebuilds the tables only when a size or the mode changes, so a repeated Draw pays nothing for
// them. Width must be above 0, for it is a divisor below; Draw checks that first.
void PictureScaler::Prepare(int width, int height, int targetWidth, int targetHeight, ScalingMode mode) {
  if (width == width_ && height == height_ && targetWidth == targetWidth_ && targetHeight == targetHeight_ &&
      mode == mode_)
    return;
  width_ = width;
  height_ = height;
  targetWidth_ = targetWidth;
  targetHeight_ = targetHeight;
  mode_ = mode;
  columns_ = AxisTaps(width, targetWidth, mode);
  rows_ = AxisTaps(height, targetHeight, mode);
  columnRepeat_ = targetWidth % width == 0 ? targetWidth / width : 0;
  // A whole multiple is not enough: Linear at twice the size still mixes columns. The shortcut
  // stays only if every column is a plain repeat, as with Sharp from 320 to 640. The loop
  // condition stops before a columnRepeat_ of 0 is divided by.
  for (size_t x = 0; x < columns_.size() && columnRepeat_; ++x)
    if (columns_[x] != ScaleTap{static_cast<int32_t>(x) / columnRepeat_, 0}) columnRepeat_ = 0;
  sourceRow_.assign(static_cast<size_t>(width), 0);
  for (auto& row : scaled_) row.assign(static_cast<size_t>(targetWidth), 0);
}

const uint32_t* PictureScaler::ScaledRow(int y, const uint8_t* pixels, const ColourTable& colours) {
  // Rows are asked for top to bottom, y and y + 1 together, so a row keeps
  // its slot for as long as it is needed.
  const size_t slot = static_cast<size_t>(y) & 1;
  std::vector<uint32_t>& out = scaled_[slot];
  // When the picture is enlarged, several target rows in a run use the same source row, which is
  // scaled just once for them.
  if (scaledY_[slot] == y) return out.data();
  scaledY_[slot] = y;
  const uint8_t* in = pixels + static_cast<size_t>(y) * static_cast<size_t>(width_);
  if (columnRepeat_ == 1) {
    for (int x = 0; x < width_; ++x) out[static_cast<size_t>(x)] = colours[in[x]];
    return out.data();
  }
  if (columnRepeat_ > 1) {
    uint32_t* o = out.data();
    for (int x = 0; x < width_; ++x) {
      const uint32_t c = colours[in[x]];
      for (int k = 0; k < columnRepeat_; ++k) *o++ = c;
    }
    return out.data();
  }
  // Colours are looked up before mixing, because a value between two palette indices would be an
  // unrelated colour.
  for (int x = 0; x < width_; ++x) sourceRow_[static_cast<size_t>(x)] = colours[in[x]];
  const uint32_t* row = sourceRow_.data();
  for (size_t x = 0; x < columns_.size(); ++x) {
    const ScaleTap tap = columns_[x];
    out[x] = tap.weight ? BlendPixels(row[tap.src], row[tap.src + 1], tap.weight) : row[tap.src];
  }
  return out.data();
}

RowBand PictureScaler::Draw(const uint8_t* pixels, int width, int height, const ColourTable& colours, void* target,
                            int pitch, int targetWidth, int targetHeight, ScalingMode mode,
                            const std::vector<bool>* changedRows) {
  RowBand band;
  if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) return band;
  Prepare(width, height, targetWidth, targetHeight, mode);
  // The pixels or the colours may differ from the last call even when the sizes do not, so no
  // scaled row is carried over.
  scaledY_[0] = scaledY_[1] = -1;
  // Without flags, or for a row beyond the end of them, the row counts as changed.
  auto changed = [changedRows](int y) {
    return !changedRows || static_cast<size_t>(y) >= changedRows->size() || (*changedRows)[static_cast<size_t>(y)];
  };
  const size_t rowBytes = static_cast<size_t>(targetWidth) * sizeof(uint32_t);
  auto* out = static_cast<uint8_t*>(target);
  for (int j = 0; j < targetHeight; ++j, out += pitch) {
    const ScaleTap tap = rows_[static_cast<size_t>(j)];
    // The weight is tested first, so a row drawn from one source row is not redrawn for its
    // neighbour's sake. The pitch is added in the loop header, so a skipped row still moves out
    // on.
    if (!changed(tap.src) && !(tap.weight && changed(tap.src + 1))) continue;
    if (band.Empty()) band.first = j;
    // The band runs from the first drawn row to the last; unchanged rows between them are inside
    // it though they were not drawn.
    band.last = j + 1;
    const uint32_t* a = ScaledRow(tap.src, pixels, colours);
    if (tap.weight == 0) {
      std::memcpy(out, a, rowBytes);
      continue;
    }
    // Adjacent rows differ in their lowest bit and so use different slots: scaling this one leaves
    // a intact.
    const uint32_t* b = ScaledRow(tap.src + 1, pixels, colours);
    BlendRows(a, b, reinterpret_cast<uint32_t*>(out), targetWidth, tap.weight);
  }
  return band;
}

}  // namespace vr
