// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// A complete small game folder, with every file a game needs from the title
// to the credits, and a way to read text back off the screen.
//
// The fixture font is a code font: the glyph of character c has ink in
// column 1 at the rows whose bit of c is set (row 1 = bit 7 .. row 8 =
// bit 0) and always at row 9, so a line of text on screen can be decoded
// from its pixels.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "machine/machine.h"
#include "test_folder.h"

namespace vr::test {

struct FullGameOptions {
  Prefs prefs{1, 0, 0, -1, 1};
  int16_t startX = 10;
  int16_t startY = 7;
};

void WriteFullGame(const TestFolder& folder, const FullGameOptions& options = {});

// The fixture palettes' entry i of the picture palettes "Title", "Menu" and
// "Status" (the game palette is world_fixture's GamePaletteEntry).
std::array<int, 3> PicturePaletteEntry(const std::string& name, int index);
// The fixture pictures' pixel at frame offset i.
uint8_t PicturePixel(const std::string& name, int i);
// The font file text of the code font.
std::string CodeFontText();

// Reads text drawn with the code font whose first glyph's top-left cell is at
// (x, y); a pixel counts as ink when isInk says so. Reads until a cell holds
// no glyph; narrow letters advance 8, the others 9, descenders sit 3 lower.
std::string ReadText(const Machine& m, int x, int y, const std::function<bool(uint8_t)>& isInk, size_t maxChars = 60);
bool IsRampInk(uint8_t c);  // the shade ramp 25..31
std::function<bool(uint8_t)> InkOf(uint8_t colour);

}  // namespace vr::test
