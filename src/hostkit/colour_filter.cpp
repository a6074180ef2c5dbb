// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/colour_filter.h"

#include <algorithm>
#include <cmath>

namespace vr {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// How each vision sees a linear sRGB colour.
constexpr Matrix kProtanopia{
    {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
// Each row adds up to about 1, so a grey comes out as itself and loses nothing to be moved.
constexpr Matrix kDeuteranopia{
    {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritanopia{
    {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}};
// Where the lost difference goes: red's into green and blue for the two
// red-green visions, blue's into red and green for tritanopia.
constexpr Matrix kRedGreenShift{{{0, 0, 0}, {0.7f, 1, 0}, {0.7f, 0, 1}}};
// Rows are the channels written, columns the losses read: 0.7 of blue's loss goes to red and to
// green, and the zero last row leaves blue as it was.
constexpr Matrix kBlueYellowShift{{{1, 0, 0.7f}, {0, 1, 0.7f}, {0, 0, 0}}};

constexpr float kContrast = 1.5f;

using Vec = std::array<float, 3>;

Vec Times(const Matrix& m, const Vec& v) {
  Vec out{};
  for (size_t r = 0; r < 3; ++r) out[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2];
  return out;
}

float ToLinear(uint8_t level) {
  const float v = static_cast<float>(level) / 255.0f;
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

uint8_t FromLinear(float v) {
  // Moved colours can leave the range 0 to 1, and a level beyond it would not fit the byte below.
  v = std::clamp(v, 0.0f, 1.0f);
  const float encoded = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
  return static_cast<uint8_t>(std::lround(encoded * 255.0f));
}

// The 256 levels decoded once: a palette of 256 colours needs 768 of them.
const std::array<float, 256>& LinearLevels() {
  // Filled on the first call and shared afterwards; an 8-bit level is always a valid index.
  static const std::array<float, 256> levels = [] {
    std::array<float, 256> l{};
    for (size_t i = 0; i < l.size(); ++i) l[i] = ToLinear(static_cast<uint8_t>(i));
    return l;
  }();
  return levels;
}

Rgb8 Daltonize(const Matrix& vision, const Matrix& shift, const Rgb8& colour) {
  const std::array<float, 256>& linear = LinearLevels();
  const Vec c{linear[colour[0]], linear[colour[1]], linear[colour[2]]};
  const Vec seen = Times(vision, c);
  // A loss may be negative. Pure red under protanopia loses about 0.848 of red and -0.115 of
  // green, so green ends near 0.7 * 0.848 - 0.115 = 0.48 in linear light.
  const Vec lost{c[0] - seen[0], c[1] - seen[1], c[2] - seen[2]};
  const Vec moved = Times(shift, lost);
  return {FromLinear(c[0] + moved[0]), FromLinear(c[1] + moved[1]), FromLinear(c[2] + moved[2])};
}

uint8_t Spread(uint8_t level) {
  // Level 100 becomes 86.25 and is stored as 86, while 200 becomes 236. Levels up to 42 end at 0
  // and those from 213 at 255, so differences within these ends are lost.
  const float v = (static_cast<float>(level) - 127.5f) * kContrast + 127.5f;
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace

std::optional<ColourFilter> ParseColourFilter(std::string_view name) {
  // The match is exact, letter case included, so callers lower the name first if case should not
  // matter.
  for (const ColourFilterName& f : kColourFilterNames)
    if (f.name == name) return f.filter;
  return std::nullopt;
}

std::string_view ColourFilterNameOf(ColourFilter filter) {
  for (const ColourFilterName& f : kColourFilterNames)
    if (f.filter == filter) return f.name;
  return {};
}

Rgb8 FilterColour(ColourFilter filter, const Rgb8& colour) {
  switch (filter) {
    case ColourFilter::None: return colour;
    case ColourFilter::Protanopia: return Daltonize(kProtanopia, kRedGreenShift, colour);
    case ColourFilter::Deuteranopia: return Daltonize(kDeuteranopia, kRedGreenShift, colour);
    case ColourFilter::Tritanopia: return Daltonize(kTritanopia, kBlueYellowShift, colour);
    case ColourFilter::Contrast: return {Spread(colour[0]), Spread(colour[1]), Spread(colour[2])};
  }
  // Reached only by a value outside the enum, which leaves the colour unchanged.
  return colour;
}

void FilterPalette(ColourFilter filter, std::vector<Rgb8>& palette) {
  if (filter == ColourFilter::None) return;
  for (Rgb8& c : palette) c = FilterColour(filter, c);
}

}  // namespace vr
