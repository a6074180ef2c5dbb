// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The game font "Fonts\Veltor.FNT" and the text renderer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vr {

struct Game;
class FieldReader;
class FontGlyphTable;

inline constexpr const char* kFontPath = "Fonts\\Veltor.FNT";

// Reads 226 fields of width 81 into the table (characters 30..255).
void ReadFontFields(FieldReader& reader, FontGlyphTable& glyphs);
// The font file's text for a table: 226 lines of 81 characters, ink as
// character 31 and every other cell as character 30 (a blank would be lost
// at the start of a line and shift the glyph).
std::string EncodeFont(const FontGlyphTable& glyphs);

void LoadFont(Game& g);
void DrawText(Game& g, const std::string& text, int16_t& x, int16_t y, int16_t colour, int16_t advance, int16_t height);

}  // namespace vr
