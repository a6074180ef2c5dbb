// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The game font and the text renderer. Glyphs are 9 x 9 cells stored column
// by column; text is drawn by linear frame offset, so it wraps at the left
// and right edges like writes into video memory do.
#include "text/font.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/field_reader.h"
#include "base/game.h"
#include "machine/errors.h"

namespace vr {

namespace {

constexpr int kFirstCode = 30;
constexpr int kLastCode = 255;
constexpr int kGlyphs = kLastCode - kFirstCode + 1;
constexpr int kSize = 9;
constexpr int kCells = kSize * kSize;
constexpr int16_t kInk = 1;
constexpr char kInkChar = 31;
// Blank cells are written as character 30 rather than a blank, because the
// reader drops leading blanks and would shift the cells of a glyph whose top
// left cell is blank.
constexpr char kBlankChar = 30;
constexpr int kLowered = 3;
constexpr int kRampTop = 31;

bool IsDescender(char c) { return std::string_view("yjpgq").find(c) != std::string_view::npos; }
bool IsNarrow(char c) { return std::string_view("litfj").find(c) != std::string_view::npos; }

int16_t Checked16(int v) {
  if (v < INT16_MIN || v > INT16_MAX) throw RuntimeError(err::Overflow, "text position out of range");
  return static_cast<int16_t>(v);
}

}  // namespace

void ReadFontFields(FieldReader& reader, FontGlyphTable& glyphs) {
  // Every field is read before a cell changes, so a short file leaves the
  // table as it was.
  std::vector<std::string> fields;
  fields.reserve(kGlyphs);
  for (int i = 0; i < kGlyphs; ++i) fields.push_back(reader.ReadFixed(kCells));
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const std::string& field = fields[static_cast<size_t>(code - kFirstCode)];
    for (int c = 1; c <= kSize; ++c)
      for (int r = 1; r <= kSize; ++r) {
        const auto ch = static_cast<unsigned char>(field[static_cast<size_t>(kSize * (c - 1) + r - 1)]);
        glyphs(code, c, r) = static_cast<int16_t>(ch - kFirstCode);
      }
  }
}

std::string EncodeFont(const FontGlyphTable& glyphs) {
  std::string text;
  text.reserve(static_cast<size_t>(kGlyphs) * (kCells + 2));
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    for (int c = 1; c <= kSize; ++c)
      for (int r = 1; r <= kSize; ++r) text += glyphs(code, c, r) == kInk ? kInkChar : kBlankChar;
    text += "\r\n";
  }
  return text;
}

void LoadFont(Game& g) {
  FieldReader reader = FieldReader::Open(g.m.Folder(), kFontPath);
  ReadFontFields(reader, g.FontGlyphs);
}

void DrawText(Game& g, const std::string& text, int16_t& x, int16_t y, int16_t colour, int16_t advance,
              int16_t height) {
  auto& frame = g.m.Frame();
  const int rows = std::min(height + 1, kSize);
  int64_t plotted = 0;
  for (char ch : text) {
    const int k = static_cast<unsigned char>(ch);
    const int d = IsDescender(ch) ? kLowered : 0;
    const int n = IsNarrow(ch) ? 1 : 0;
    if (k >= kFirstCode) {
      for (int c = 1; c <= kSize; ++c) {
        const int px = x + c - 1;
        int ramp = kRampTop;
        for (int r = 1; r <= rows; ++r) {
          const int py = y + r - 1;
          if (g.FontGlyphs(k, c, r) == kInk) {
            const long offset = px + 320L * (py + d);
            if (offset >= 0 && offset < static_cast<long>(frame.size())) {
              frame[static_cast<size_t>(offset)] = static_cast<uint8_t>((colour == -1 ? ramp : colour) & 0xFF);
              ++plotted;
            }
          }
          if (r >= 3) --ramp;
        }
      }
    }
    x = Checked16(x + advance - n);
  }
  g.m.ChargeFramePixels(plotted);
}

}  // namespace vr
