// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Whether a text shows whole in the dialogue box: at most 4 lines of at most
// 32 characters (9 pixels each inside the 298-pixel panel), and a glyph in
// the game's font for every character.
#pragma once

#include <cstddef>
#include <string>

namespace vr {
class FontGlyphTable;
}

namespace vr::tool {

inline constexpr size_t kDialogueWidth = 32;
inline constexpr size_t kDialogueLines = 4;
// The longest text of a box that keeps within it: 4 full lines and the 3
// marks "|" between them (the flag max-length of translation tools).
inline constexpr size_t kDialogueMaxLength = kDialogueLines * kDialogueWidth + kDialogueLines - 1;

// Whether the character draws ink in the font: codes below 30 have no
// glyph, and a glyph of blank cells draws nothing (the blank itself is a
// character of its own and counts as present).
bool HasGlyph(const FontGlyphTable& font, unsigned char c);

// What keeps the text (bytes, as the game holds it) from showing whole, each
// fault on its own line, followed by the box as the game lays it out; empty
// when it fits. Of the characters without a glyph only those of own count
// (the part of a message the caller answers for).
std::string DialogueFaults(const std::string& text, const FontGlyphTable& font, const std::string& own);

}  // namespace vr::tool
