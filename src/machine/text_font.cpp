// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/text_font.h"

#include <string_view>

namespace vr {

namespace {

// Packs glyphs drawn with '.' and 'X' into a bitmap font at compile time and paints text screens
// with it as indexed images. Static assertions hold the drawings to their shape and number.
// TextGlyph and RenderTextScreen share the finished table, whose 256 entries cover every uint8_t
// index.
struct GlyphSource {
  char ch;
  std::array<std::string_view, 16> rows;
};

constexpr GlyphSource kGlyphSources[] = {
#include "machine/text_font_glyphs.inc"
};

using Font = std::array<std::array<uint8_t, 16>, 256>;

constexpr Font BuildFont() {
  // Zeroed first, so a character without a drawing has an empty glyph and shows only its
  // background.
  Font font{};
  for (const GlyphSource& g : kGlyphSources) {
    auto& glyph = font[static_cast<uint8_t>(g.ch)];
    for (size_t row = 0; row < 16; ++row) {
      uint8_t bits = 0;
      for (size_t col = 0; col < 8; ++col) {
        // The leftmost column is the top bit: "X......X" becomes 0x81. RenderTextScreen tests the
        // bits in the same order.
        if (g.rows[row][col] == 'X') bits = static_cast<uint8_t>(bits | (0x80u >> col));
      }
      glyph[row] = bits;
    }
  }
  return font;
}

constexpr bool SourcesWellFormed() {
  for (const GlyphSource& g : kGlyphSources) {
    for (std::string_view row : g.rows) {
      if (row.size() != 8) return false;
      for (char c : row) {
        if (c != '.' && c != 'X') return false;
      }
    }
  }
  return true;
}
static_assert(SourcesWellFormed(), "every glyph row is eight of '.' or 'X'");
static_assert(std::size(kGlyphSources) == 95, "one glyph for each printable character");

constexpr Font kFont = BuildFont();

}  // namespace

const std::array<uint8_t, 16>& TextGlyph(uint8_t ch) { return kFont[ch]; }

IndexedImage RenderTextScreen(const TextScreen& text) {
  constexpr int kCellW = 8, kCellH = 16;
  IndexedImage image;
  image.width = TextScreen::kCols * kCellW;
  image.height = TextScreen::kRows * kCellH;
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  image.palette.reserve(16);
  // Pixels hold the attribute's colour numbers directly, so the palette must keep its order.
  for (const auto& c : text.Palette()) image.palette.push_back(WidenDac(c));

  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int col = 0; col < TextScreen::kCols; ++col) {
      const TextCell& cell = text.Cell(col, row);
      const auto& glyph = kFont[cell.ch];
      // The low four bits are the text colour: attribute 0x1F gives colour 15 on background 1.
      auto fg = static_cast<uint8_t>(cell.attr & 15);
      // No blinking: the high attribute bit gives the bright backgrounds.
      auto bg = static_cast<uint8_t>(cell.attr >> 4);
      for (int y = 0; y < kCellH; ++y) {
        // The cell's first pixel on line y. For column 2, row 1 and y 3 that is 19 * width + 16.
        uint8_t* out = image.pixels.data() + static_cast<size_t>((row * kCellH + y) * image.width + col * kCellW);
        uint8_t bits = glyph[static_cast<size_t>(y)];
        for (int x = 0; x < kCellW; ++x) out[x] = (bits & (0x80u >> x)) ? fg : bg;
      }
    }
  }
  return image;
}

}  // namespace vr
