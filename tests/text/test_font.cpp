// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/field_reader.h"
#include "test_folder.h"
#include "text/font.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

using test::ErrorOf;

FieldReader ReaderOf(const std::string& text) { return FieldReader(std::vector<uint8_t>(text.begin(), text.end())); }

// A glyph whose ink is every cell.
void Solid(FontGlyphTable& t, int ch) {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) t(ch, c, r) = 1;
}

// A table with a varied, reproducible shape for every character, many of
// them with a blank top-left cell.
FontGlyphTable Varied() {
  FontGlyphTable t;
  for (int ch = 30; ch <= 255; ++ch)
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) t(ch, c, r) = ((ch * 31 + c * 7 + r * 13 + 1) % 5 == 0) ? 1 : 0;
  return t;
}

TEST(FontFile, FieldsAreReadColumnByColumnAndPaddedWithBlanks) {
  // Line of code 30: ink at character 1 (column 1, row 1) and character 11
  // (column 2, row 2); an 'A' at character 10 (column 2, row 1); the field
  // ends after character 12, so the rest are padding blanks.
  std::string first = std::string("\x1f") + "........A" + "\x1f" + ".";
  std::string text = first + "\r\n";
  for (int i = 1; i < 226; ++i) text += std::string(81, '\x1f') + "\r\n";
  FontGlyphTable t;
  FieldReader reader = ReaderOf(text);
  ReadFontFields(reader, t);
  EXPECT_EQ(t(30, 1, 1), 1);
  EXPECT_EQ(t(30, 1, 2), '.' - 30);
  EXPECT_EQ(t(30, 2, 1), 'A' - 30);
  EXPECT_EQ(t(30, 2, 2), 1);
  EXPECT_EQ(t(30, 2, 3), '.' - 30);
  EXPECT_EQ(t(30, 2, 4), 2);  // a padding blank
  EXPECT_EQ(t(30, 9, 9), 2);
  EXPECT_EQ(t(255, 9, 9), 1);
}

TEST(FontFile, LongFieldsAreCutAndLinesAfterTheLastAreNotRead) {
  std::string text;
  for (int i = 0; i < 226; ++i) text += std::string(81, '\x1e') + "\x1f\x1f\x1f\r\n";
  text += "this line, and \"what\" follows, is never read\r\n";
  FontGlyphTable t;
  FieldReader reader = ReaderOf(text);
  ReadFontFields(reader, t);
  EXPECT_EQ(t(255, 9, 9), 0);
  EXPECT_EQ(t(31, 1, 1), 0);
}

TEST(FontFile, EncodedFontReadsBackCellForCell) {
  FontGlyphTable t = Varied();
  ASSERT_EQ(t(30, 1, 1), 0);  // blank top-left cells must not shift the glyph
  std::string text = EncodeFont(t);
  FontGlyphTable back;
  back(100, 5, 5) = 7;
  FieldReader reader = ReaderOf(text);
  ReadFontFields(reader, back);
  EXPECT_TRUE(back == t);
  EXPECT_TRUE(reader.AtEnd());
}

struct FontTest : ::testing::Test {
  TestFolder folder;
};

TEST_F(FontTest, LoadFontReadsTheGameFont) {
  folder.Write("Fonts\\Veltor.FNT", EncodeFont(Varied()));
  HeadlessGame hg(folder.Path());
  LoadFont(hg.game);
  EXPECT_TRUE(hg.game.FontGlyphs == Varied());
}

TEST_F(FontTest, AShortOrMissingFontChangesNoCell) {
  std::string text = EncodeFont(Varied());
  text.resize(225 * 83);  // 225 of the 226 lines
  folder.Write("Fonts\\Veltor.FNT", text);
  HeadlessGame hg(folder.Path());
  Solid(hg.game.FontGlyphs, 'a');
  EXPECT_EQ(ErrorOf([&] { LoadFont(hg.game); }), err::InputPastEnd);
  EXPECT_EQ(hg.game.FontGlyphs('a', 1, 1), 1);
  EXPECT_EQ(hg.game.FontGlyphs(30, 9, 9), 0);

  TestFolder empty;
  HeadlessGame none(empty.Path());
  EXPECT_EQ(ErrorOf([&] { LoadFont(none.game); }), err::PathNotFound);
  empty.Write("Fonts\\Other.FNT", "x");
  EXPECT_EQ(ErrorOf([&] { LoadFont(none.game); }), err::FileNotFound);
}

// DrawText on a table set up by each test.
struct DrawTextTest : ::testing::Test {
  TestFolder folder;
  HeadlessGame hg{folder.Path()};
  Game& g = hg.game;
  uint8_t At(int x, int y) { return hg.machine.Frame()[static_cast<size_t>(x + 320 * y)]; }
  // Bounding box of every non-zero pixel: left, top, right, bottom.
  std::array<int, 4> Box() {
    std::array<int, 4> b{320, 200, -1, -1};
    for (int i = 0; i < 64000; ++i)
      if (hg.machine.Frame()[static_cast<size_t>(i)] != 0) {
        b[0] = std::min(b[0], i % 320);
        b[1] = std::min(b[1], i / 320);
        b[2] = std::max(b[2], i % 320);
        b[3] = std::max(b[3], i / 320);
      }
    return b;
  }
  int Count() {
    int n = 0;
    for (uint8_t p : hg.machine.Frame()) n += p != 0;
    return n;
  }
  int16_t Draw(const std::string& text, int16_t x, int16_t y, int16_t colour = 7, int16_t height = 8) {
    DrawText(g, text, x, y, colour, 9, height);
    return x;
  }
};

TEST_F(DrawTextTest, PenAdvanceAndDescenders) {
  for (int ch = 30; ch <= 255; ++ch) Solid(g.FontGlyphs, ch);
  // top, bottom: the rows the ink spans when drawn at y = 50.
  struct Case {
    std::string text;
    int16_t advance;
    int top, bottom;
  } cases[] = {
      {"", 0, 0, 0},         {"ab", 18, 50, 58},
      {"ji", 16, 50, 61},    {"jg", 17, 53, 61},
      {"y", 9, 53, 61},      {"p", 9, 53, 61},
      {"q", 9, 53, 61},      {"l", 8, 50, 58},
      {"t", 8, 50, 58},      {"f", 8, 50, 58},
      {"YJPGQ", 45, 50, 58}, {"LITF", 36, 50, 58},
      {"\t", 9, 0, 0},       {std::string(1, '\0'), 9, 0, 0},
      {"\x1d", 9, 0, 0},
  };
  for (const auto& c : cases) {
    hg.machine.Frame().fill(0);
    EXPECT_EQ(Draw(c.text, 100, 50), 100 + c.advance) << c.text;
    if (c.text.empty() || static_cast<unsigned char>(c.text[0]) < 30) {
      EXPECT_EQ(Count(), 0) << "code " << int(c.text.empty() ? -1 : c.text[0]);
      continue;
    }
    auto box = Box();
    EXPECT_EQ(box[0], 100) << c.text;
    EXPECT_EQ(box[1], c.top) << c.text;
    EXPECT_EQ(box[3], c.bottom) << c.text;
  }
  // In j, g both glyphs are lowered: nothing of them in rows 50..52.
  hg.machine.Frame().fill(0);
  Draw("jg", 100, 50);
  for (int x = 100; x < 120; ++x) EXPECT_EQ(At(x, 52), 0);
  EXPECT_EQ(At(100, 53), 7);
  EXPECT_EQ(At(116, 61), 7);  // g starts at 108 and is 9 wide
}

TEST_F(DrawTextTest, HeightLimitsTheRows) {
  Solid(g.FontGlyphs, 'a');
  struct Case {
    int16_t height;
    int lastRow;  // frame row of the last glyph row drawn, or -1
  } cases[] = {{8, 58}, {5, 55}, {12, 58}, {0, 50}, {-1, -1}, {32767, 58}};
  for (const auto& c : cases) {
    hg.machine.Frame().fill(0);
    Draw("a", 10, 50, 7, c.height);
    EXPECT_EQ(Box()[3], c.lastRow) << c.height;
  }
}

TEST_F(DrawTextTest, ShadeRampFollowsTheGlyphRows) {
  Solid(g.FontGlyphs, 'a');
  Solid(g.FontGlyphs, 'g');
  const int want[9] = {31, 31, 31, 30, 29, 28, 27, 26, 25};
  Draw("ag", 10, 50, -1);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      EXPECT_EQ(At(10 + c, 50 + r), want[r]) << "a row " << r + 1;
      EXPECT_EQ(At(19 + c, 53 + r), want[r]) << "g row " << r + 1;
    }
  }
  // With height 5 the ramp is cut, not squeezed.
  hg.machine.Frame().fill(0);
  Draw("a", 10, 50, -1, 5);
  EXPECT_EQ(At(10, 55), 28);
  EXPECT_EQ(At(10, 56), 0);
}

TEST_F(DrawTextTest, OnlyInkCellsAreDrawn) {
  // Cells holding 0, 2 (a padding blank) or any other value than 1 stay
  // undrawn, so the frame keeps what it held.
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) g.FontGlyphs('a', c, r) = static_cast<int16_t>((c + r) % 4);
  hg.machine.Frame().fill(3);
  Draw("a", 10, 50, 7);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(At(10 + c - 1, 50 + r - 1), (c + r) % 4 == 1 ? 7 : 3) << c << "," << r;
}

TEST_F(DrawTextTest, PixelsWrapByFrameOffsetAndStopAtItsEnds) {
  Solid(g.FontGlyphs, 'a');
  // Right edge: columns 320.. land at the start of the next row.
  Draw("a", 315, 10);
  EXPECT_EQ(At(319, 10), 7);
  EXPECT_EQ(At(0, 11), 7);
  EXPECT_EQ(At(3, 11), 7);
  EXPECT_EQ(At(4, 11), 0);
  EXPECT_EQ(At(3, 19), 7);  // glyph row 9's wrapped pixel
  EXPECT_EQ(Count(), 81);

  // Left edge: column -1 lands at the end of the row above.
  hg.machine.Frame().fill(0);
  Draw("a", -2, 10);
  EXPECT_EQ(At(318, 9), 7);
  EXPECT_EQ(At(319, 9), 7);
  EXPECT_EQ(At(318, 17), 7);
  EXPECT_EQ(At(6, 10), 7);
  EXPECT_EQ(Count(), 81);

  // Above the frame start and below its end nothing is drawn.
  hg.machine.Frame().fill(0);
  Draw("a", 0, -1);
  EXPECT_EQ(Count(), 72);
  EXPECT_EQ(At(0, 0), 7);
  hg.machine.Frame().fill(0);
  Draw("a", 315, 195);
  // Rows 195..199 drawn; the right part of row 199 would fall past the end.
  EXPECT_EQ(At(319, 199), 7);
  EXPECT_EQ(Count(), 5 * 9 - 4);
  hg.machine.Frame().fill(0);
  Draw("a", 0, 250);
  Draw("a", 0, -300);
  EXPECT_EQ(Count(), 0);
}

}  // namespace
}  // namespace vr
