// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// import-font and export-font: the glyph sheet PNG <-> Fonts\Veltor.FNT.
//
// The sheet is 16 cells of 10x10 pixels a row; cell k holds the glyph of
// character 30 + k in its top-left 9x9 pixels. A pixel's palette index is
// the character the font file holds for that glyph cell: 31 is ink, and
// every other character is a cell the game leaves undrawn.
#include <array>
#include <memory>

#include "base/game.h"
#include "commands.h"
#include "game_files.h"
#include "host_files.h"
#include "picture_io.h"
#include "replace_guard.h"
#include "text/font.h"

namespace vr::tool {

namespace {

constexpr int kFirstChar = 30, kLastChar = 255;
constexpr int kGlyphSize = 9, kCellSize = 10, kCellsPerRow = 16;
constexpr int kSheetWidth = kCellsPerRow * kCellSize;                                             // 160
constexpr int kSheetHeight = (kLastChar - kFirstChar + kCellsPerRow) / kCellsPerRow * kCellSize;  // 150
constexpr uint8_t kInkIndex = 31, kGridIndex = 0;
constexpr int16_t kInk = kInkIndex - kFirstChar;

int CellX(int ch) { return (ch - kFirstChar) % kCellsPerRow * kCellSize; }
int CellY(int ch) { return (ch - kFirstChar) / kCellsPerRow * kCellSize; }
size_t PixelAt(int x, int y) { return static_cast<size_t>(y) * kSheetWidth + static_cast<size_t>(x); }

std::string PixelPosition(int x, int y) { return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string GlyphCell(int ch, int col, int row) {
  return "the glyph of character " + std::to_string(ch) + ", column " + std::to_string(col) + ", row " +
         std::to_string(row);
}

}  // namespace

void ImportFont(const Console& c, const std::string& png, const std::string& fnt) {
  IndexedImage sheet = ReadIndexedPng(png);
  RequireSize(png, sheet, kSheetWidth, kSheetHeight, "a font sheet");
  auto glyphs = std::make_unique<FontGlyphTable>();
  for (int ch = kFirstChar; ch <= kLastChar; ++ch)
    for (int col = 1; col <= kGlyphSize; ++col)
      for (int row = 1; row <= kGlyphSize; ++row) {
        int x = CellX(ch) + col - 1, y = CellY(ch) + row - 1;
        (*glyphs)(ch, col, row) = static_cast<int16_t>(sheet.pixels[PixelAt(x, y)] - kFirstChar);
      }
  std::string text = EncodeFont(*glyphs);
  // Read the result back as the game will, so that no ink the sheet shows
  // is lost or shifted on the way into the file.
  auto back = std::make_unique<FontGlyphTable>();
  ReadFields(fnt + " (as written)", ToBytes(text), [&](FieldReader& r) {
    ReadFontFields(r, *back);
    return 0;
  });
  for (int ch = kFirstChar; ch <= kLastChar; ++ch)
    for (int col = 1; col <= kGlyphSize; ++col)
      for (int row = 1; row <= kGlyphSize; ++row)
        if (((*back)(ch, col, row) == kInk) != ((*glyphs)(ch, col, row) == kInk))
          throw ToolError(At(png, PixelPosition(CellX(ch) + col - 1, CellY(ch) + row - 1),
                             GlyphCell(ch, col, row) + " does not survive the font file"));
  OutputSet out;
  out.ReadFrom(png);
  AddOutput(c, out, fnt, text);
  out.Commit();
}

void ExportFont(const Console& c, const std::string& fnt, const std::string& png) {
  auto glyphs = std::make_unique<FontGlyphTable>();
  ReadFields(fnt, ReadHostFile(fnt), [&](FieldReader& r) {
    ReadFontFields(r, *glyphs);
    return 0;
  });
  IndexedImage sheet;
  sheet.width = kSheetWidth;
  sheet.height = kSheetHeight;
  sheet.pixels.assign(PixelAt(0, kSheetHeight), kGridIndex);
  for (int ch = kFirstChar; ch <= kLastChar; ++ch)
    for (int col = 1; col <= kGlyphSize; ++col)
      for (int row = 1; row <= kGlyphSize; ++row) {
        int index = (*glyphs)(ch, col, row) + kFirstChar;
        if (index < 0 || index > 255) throw ToolError(fnt + ": " + GlyphCell(ch, col, row) + " is out of range");
        sheet.pixels[PixelAt(CellX(ch) + col - 1, CellY(ch) + row - 1)] = static_cast<uint8_t>(index);
      }
  sheet.palette.assign(256, Rgb8{0, 0, 0});
  sheet.palette[kGridIndex] = Rgb8{64, 64, 64};
  sheet.palette[kInkIndex] = Rgb8{255, 255, 255};
  OutputSet out;
  out.ReadFrom(fnt);
  AddOutput(c, out, png, EncodeIndexedPng(sheet, png));
  out.Commit();
}

}  // namespace vr::tool
