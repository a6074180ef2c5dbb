// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <set>

#include "machine/text_font.h"

namespace vr {
namespace {

int InkCount(const std::array<uint8_t, 16>& g) {
  int n = 0;
  for (uint8_t row : g) n += __builtin_popcount(row);
  return n;
}

TEST(TextFont, EveryPrintableCharacterHasItsOwnGlyph) {
  std::set<std::array<uint8_t, 16>> seen;
  for (int c = 33; c < 127; ++c) {
    const auto& g = TextGlyph(static_cast<uint8_t>(c));
    EXPECT_GT(InkCount(g), 0) << "character " << c;
    EXPECT_TRUE(seen.insert(g).second) << "character " << static_cast<char>(c) << " repeats another glyph";
    // The top row stays blank so that lines never touch.
    EXPECT_EQ(g[0], 0) << static_cast<char>(c);
  }
  for (int c : {0, 7, 13, 31, 32, 127, 200, 255}) EXPECT_EQ(InkCount(TextGlyph(static_cast<uint8_t>(c))), 0) << c;
}

TEST(TextFont, LettersSitOnOneBaseline) {
  // Capitals and small letters without descenders end on the same row.
  auto lastInkRow = [](char c) {
    const auto& g = TextGlyph(static_cast<uint8_t>(c));
    int last = -1;
    for (int r = 0; r < 16; ++r)
      if (g[static_cast<size_t>(r)]) last = r;
    return last;
  };
  for (char c : std::string("ABEHMXZabehmxz0123456789")) EXPECT_EQ(lastInkRow(c), lastInkRow('H')) << c;
  for (char c : std::string("gjpqy")) EXPECT_GT(lastInkRow(c), lastInkRow('H')) << c;
}

TEST(TextFont, RendersCellsInTheirAttributeColours) {
  TextScreen text;
  text.Reset();
  text.Print("  ", false);
  text.SetColour(14, 1);
  text.Print("A", false);

  IndexedImage img = RenderTextScreen(text);
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 400);
  ASSERT_EQ(img.pixels.size(), 640u * 400u);
  ASSERT_EQ(img.palette.size(), 16u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(img.palette[i], WidenDac(TextScreen::kDefaultPalette[i]));
  EXPECT_EQ(img.palette[7], (Rgb8{170, 170, 170}));

  auto at = [&](int x, int y) { return img.pixels[static_cast<size_t>(y * 640 + x)]; };
  // The "A" in cell 2: yellow ink on blue.
  const int x0 = 16;
  std::set<uint8_t> colours;
  int ink = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = x0; x < x0 + 8; ++x) {
      colours.insert(at(x, y));
      ink += at(x, y) == 14;
    }
  EXPECT_EQ(colours, (std::set<uint8_t>{1, 14}));
  EXPECT_EQ(ink, InkCount(TextGlyph('A')));
  // Ink at the apex in the middle, at both feet, and nothing above the apex.
  EXPECT_EQ(at(x0 + 3, 3), 14);
  EXPECT_EQ(at(x0 + 4, 3), 14);
  EXPECT_EQ(at(x0 + 1, 12), 14);
  EXPECT_EQ(at(x0 + 6, 12), 14);
  EXPECT_EQ(at(x0 + 3, 12), 1);
  for (int x = x0; x < x0 + 8; ++x) EXPECT_EQ(at(x, 0), 1);

  // The cells around it keep grey on black: all black, being blank.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(at(x, 8), 0);
  EXPECT_EQ(at(x0 + 8, 8), 0);
  EXPECT_EQ(at(639, 399), 0);
}

TEST(TextFont, RendersTheScreensOwnPaletteAndBrightBackgrounds) {
  TextScreen text;
  text.Reset();
  text.SetColour(15, 12);
  text.Print("X", false);
  IndexedImage img = RenderTextScreen(text);
  EXPECT_EQ(img.pixels[0], 12);  // top-left pixel of the cell is background
  EXPECT_EQ(img.palette[15], (Rgb8{255, 255, 255}));
}

}  // namespace
}  // namespace vr
