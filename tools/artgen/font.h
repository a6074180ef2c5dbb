// The game font: 9 x 9 glyphs for the printable characters, and the glyph
// sheet that data/font/Veltor.png holds.
#pragma once

#include <array>

#include "canvas.h"
#include "palette.h"

namespace artgen {

// Ink of one glyph, [row][column], rows and columns 0..8 of the cell as the
// font file stores it (descender letters sit 3 rows higher than drawn).
using Glyph = std::array<std::array<bool, 9>, 9>;
Glyph GlyphOf(int code);

// The game's letter rules, for previews and for pictures drawn in the font.
bool IsDescender(char ch);
bool IsNarrow(char ch);
int TextWidth(const std::string& s);  // 9 per character, 8 for narrow ones

// Draws text the way the game does: shade ramp by glyph row when ramp is
// set, else one colour.
void DrawGameText(Canvas& c, const std::string& s, int x, int y, int colour);

Canvas FontSheet();
Palette FontSheetPalette();

}  // namespace artgen
