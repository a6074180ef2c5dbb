// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// import-font and export-font.
#include <gtest/gtest.h>

#include "machine/png_image.h"
#include "tool_fixture.h"

namespace vr::test {
namespace {

TEST(ToolFont, FontFileSurvivesTheSheetAndBackByteForByte) {
  TestFolder f;
  // EncodeFont gives the reference bytes, so the last check compares the whole file and not only
  // the decoded glyphs.
  const std::string fnt = EncodeFont(*SampleGlyphs());
  f.Write("Veltor.FNT", fnt);
  ToolRun r = RunTool({"export-font", P(f, "Veltor.FNT"), P(f, "Veltor.png")});
  ASSERT_EQ(r.code, 0) << r.err;
  r = RunTool({"import-font", P(f, "Veltor.png"), P(f, "back.FNT")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(f.Read("back.FNT"), fnt);
}

TEST(ToolFont, SheetLayoutPutsEachGlyphInItsCell) {
  TestFolder f;
  // The table starts without ink, so the two cells set here are the only ink expected on the
  // sheet. Glyph columns and rows count from 1, pixels from 0.
  auto glyphs = std::make_unique<FontGlyphTable>();
  (*glyphs)(65, 2, 3) = 1;   // 'A', column 2, row 3
  (*glyphs)(255, 9, 9) = 1;  // the last glyph's bottom-right cell
  f.Write("F.FNT", EncodeFont(*glyphs));
  ASSERT_EQ(RunTool({"export-font", P(f, "F.FNT"), P(f, "F.png")}).code, 0);
  IndexedImage png = ReadPng(P(f, "F.png"));
  ASSERT_EQ(png.width, 160);
  ASSERT_EQ(png.height, 150);
  // Pixels lie row after row, 160 to a row: x 31, y 22 is index 22 * 160 + 31 = 3551.
  auto at = [&](int x, int y) { return png.pixels[static_cast<size_t>(y * 160 + x)]; };
  // 'A' is cell 35: column 3, row 2 of the sheet.
  EXPECT_EQ(at(30 + 1, 20 + 2), 31);
  // The mirrored place, column 3 and row 2, must stay without ink; it would be set if columns and
  // rows were swapped.
  EXPECT_NE(at(30 + 2, 20 + 1), 31);
  // Cell 225: column 1, row 14.
  EXPECT_EQ(at(10 + 8, 140 + 8), 31);
  // The grid and the unused cells are index 0.
  EXPECT_EQ(at(39, 25), 0);
  // This pixel lies in cell 14 * 16 + 15 = 239, past cell 225, which holds the last character.
  EXPECT_EQ(at(155, 145), 0);
  EXPECT_EQ(png.palette.at(31), (Rgb8{255, 255, 255}));
}

TEST(ToolFont, SheetPixelsOtherThanInkAreBlankCells) {
  TestFolder f;
  IndexedImage sheet;
  sheet.width = 160;
  sheet.height = 150;
  // The background is 32, not 0, so that the import must look for index 31 and cannot take every
  // nonzero pixel as ink.
  sheet.pixels.assign(160 * 150, 32);
  sheet.pixels[0] = 31;            // character 30, column 1, row 1
  sheet.pixels[160 * 1 + 10] = 7;  // character 31: an odd index is no ink
  sheet.palette.assign(256, Rgb8{0, 0, 0});
  WritePng(P(f, "s.png"), sheet);
  ToolRun r = RunTool({"import-font", P(f, "s.png"), P(f, "s.FNT")});
  ASSERT_EQ(r.code, 0) << r.err;
  auto expected = std::make_unique<FontGlyphTable>();
  (*expected)(30, 1, 1) = 1;
  EXPECT_EQ(f.Read("s.FNT"), EncodeFont(*expected));
}

TEST(ToolFont, WrongSheetSizeIsRefused) {
  TestFolder f;
  IndexedImage sheet;
  sheet.width = 160;
  sheet.height = 140;
  // At 140 pixels the sheet has 14 rows of 16 cells, which end at character 253; 254 and 255 would
  // have no cell.
  sheet.pixels.assign(160 * 140, 0);
  sheet.palette.assign(2, Rgb8{0, 0, 0});
  WritePng(P(f, "s.png"), sheet);
  ToolRun r = RunTool({"import-font", P(f, "s.png"), P(f, "s.FNT")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("the image is 160x140 pixels; a font sheet must be 160x150"), std::string::npos) << r.err;
  EXPECT_FALSE(f.Exists("s.FNT"));
}

TEST(ToolFont, ShortFontFileIsRefusedWithTheLine) {
  TestFolder f;
  std::string fnt = EncodeFont(*SampleGlyphs());
  fnt.resize(fnt.find("\r\n") + 2);  // one line of 226
  f.Write("F.FNT", fnt);
  ToolRun r = RunTool({"export-font", P(f, "F.FNT"), P(f, "F.png")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("F.FNT:line 2, column 1: the file ends before all its fields"), std::string::npos) << r.err;
  EXPECT_FALSE(f.Exists("F.png"));
}

}  // namespace
}  // namespace vr::test
