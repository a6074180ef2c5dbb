// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The colour-vision filters against colours worked out by hand from their
// matrices, and the colour table that shows the DAC through them.
#include <gtest/gtest.h>

#include "hostkit/colour_convert.h"
#include "hostkit/colour_filter.h"

namespace vr {
namespace {

// A failure prints the filter's name and the input colour, with the levels turned to int so that
// they show as numbers and not as characters.
TEST(ColourFilter, EachFilterMovesKnownColoursWhereItsMatricesSay) {
  struct Case {
    ColourFilter filter;
    Rgb8 in, out;
  };
  // The contrast results fit a stretch by 1.5 about 127.5: 170 gives 191.25, so 191, and 85 gives
  // 63.75, so 64. 20 and 235 would land at -33.75 and 288.75 and are held at 0 and 255.
  const Case cases[] = {
      {ColourFilter::None, {255, 0, 0}, {255, 0, 0}},
      {ColourFilter::Protanopia, {255, 0, 0}, {255, 184, 203}},
      {ColourFilter::Protanopia, {0, 255, 0}, {0, 184, 0}},
      {ColourFilter::Protanopia, {0, 0, 255}, {0, 59, 255}},
      {ColourFilter::Deuteranopia, {255, 0, 0}, {255, 112, 180}},
      {ColourFilter::Deuteranopia, {0, 255, 0}, {0, 221, 0}},
      {ColourFilter::Deuteranopia, {0, 0, 255}, {0, 94, 255}},
      {ColourFilter::Tritanopia, {255, 0, 0}, {223, 77, 0}},
      {ColourFilter::Tritanopia, {0, 0, 255}, {213, 158, 255}},
      {ColourFilter::Tritanopia, {255, 255, 0}, {156, 212, 0}},
      {ColourFilter::Contrast, {170, 85, 0}, {191, 64, 0}},
      {ColourFilter::Contrast, {20, 235, 128}, {0, 255, 128}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilterColour(c.filter, c.in), c.out)
        << ColourFilterNameOf(c.filter) << " of " << int{c.in[0]} << "," << int{c.in[1]} << "," << int{c.in[2]};
}

TEST(ColourFilter, GreysBlackAndWhiteStayAsTheyAre) {
  // Walking the name table brings a filter added there under this check. The match is exact, so
  // rounding may not move a grey by even one level.
  for (const ColourFilterName& f : kColourFilterNames)
    for (const Rgb8 grey : {Rgb8{0, 0, 0}, Rgb8{128, 128, 128}, Rgb8{255, 255, 255}})
      EXPECT_EQ(FilterColour(f.filter, grey), grey) << f.name << " " << int{grey[0]};
}

TEST(ColourFilter, NamesReadBackAndOthersAreNone) {
  for (const ColourFilterName& f : kColourFilterNames) {
    EXPECT_EQ(ParseColourFilter(f.name), f.filter);
    EXPECT_EQ(ColourFilterNameOf(f.filter), f.name);
  }
  // The start of a name is not enough, and an empty name gives no value, which is not the same as
  // ColourFilter::None.
  EXPECT_FALSE(ParseColourFilter("protan"));
  EXPECT_FALSE(ParseColourFilter(""));
}

TEST(ColourFilter, TheDacsTableShowsEveryEntryThroughTheFilter) {
  DacTable dac{};
  // Level 63 is widened to 255 before the filter sees it, so the results below are those of full
  // red and full blue in the cases above.
  dac[0] = {63, 0, 0};
  dac[255] = {0, 0, 63};
  const ColourTable plain = ColourTableFromDac(dac);
  const ColourTable filtered = ColourTableFromDac(dac, PixelOrder::Argb, ColourFilter::Protanopia);
  EXPECT_EQ(plain[0], PackArgb({255, 0, 0}));
  EXPECT_EQ(filtered[0], PackArgb({255, 184, 203}));
  EXPECT_EQ(filtered[255], PackArgb({0, 59, 255}));
  // An entry left at zero stays opaque black through the filter.
  EXPECT_EQ(filtered[1], PackArgb({0, 0, 0}));

  // The filter works on the colour before it is packed, so it gives the same levels in either
  // pixel order. Entries past the one-colour palette are opaque black here too.
  const ColourTable text = ColourTableFromPalette({{0, 0, 255}}, PixelOrder::RgbaBytes, ColourFilter::Deuteranopia);
  EXPECT_EQ(text[0], PackPixel({0, 94, 255}, PixelOrder::RgbaBytes));
  EXPECT_EQ(text[255], PackPixel({0, 0, 0}, PixelOrder::RgbaBytes));
}

}  // namespace
}  // namespace vr
