// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Colour-vision filters: the palette's colours changed as they are shown,
// 256 colours at a time (never pixel by pixel), so that players who tell
// colours apart differently still see what the game tells by colour.
//
// The three colour-vision filters daltonize: they simulate the colour vision
// (Machado, Oliveira and Fernandes 2009, full severity, on linear sRGB),
// take what it loses (the colour minus its simulation) and move that into
// the channels that vision still tells apart. Greys, black and white stay as
// they are. The high-contrast filter spreads every channel away from the
// middle grey, half as far again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/enum_table.h"
#include "machine/png_image.h"

namespace vr {

enum class ColourFilter : uint8_t { None, Protanopia, Deuteranopia, Tritanopia, Contrast };

struct ColourFilterName {
  ColourFilter filter;
  std::string_view name;  // as the settings file and the page write it
};
inline constexpr std::array<ColourFilterName, kEnumCount<ColourFilter>> kColourFilterNames{{
    {ColourFilter::None, "none"},
    {ColourFilter::Protanopia, "protanopia"},
    {ColourFilter::Deuteranopia, "deuteranopia"},
    {ColourFilter::Tritanopia, "tritanopia"},
    {ColourFilter::Contrast, "contrast"},
}};
static_assert(RowsFollowEnum<ColourFilter>(kColourFilterNames, &ColourFilterName::filter),
              "kColourFilterNames needs one row for every ColourFilter, in the enum's order");
std::optional<ColourFilter> ParseColourFilter(std::string_view name);
std::string_view ColourFilterNameOf(ColourFilter filter);

// One colour as the filter shows it.
Rgb8 FilterColour(ColourFilter filter, const Rgb8& colour);
// Every colour of a palette.
void FilterPalette(ColourFilter filter, std::vector<Rgb8>& palette);

}  // namespace vr
