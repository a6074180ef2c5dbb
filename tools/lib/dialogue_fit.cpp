// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "dialogue_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/game.h"
#include "text/dialogue.h"
#include "text_codec.h"

namespace vr::tool {

namespace {

// A character for the terminal: printable ASCII as it is, anything else by
// its code alone.
std::string Named(unsigned char c) {
  if (c > 32 && c < 127) return std::string("\"") + static_cast<char>(c) + "\" (character " + std::to_string(c) + ")";
  char unicode[8];
  std::snprintf(unicode, sizeof unicode, "U+%04X", c);
  return "character " + std::to_string(c) + " (" + unicode + ")";
}

// One column of the picture: what the game draws for the character. A
// character without a glyph shows as the gap the game leaves; one above
// ASCII as its Latin-1 character in UTF-8 (the C1 codes, which a terminal
// takes as controls, as "?").
std::string Cell(const FontGlyphTable& font, unsigned char c) {
  if (!HasGlyph(font, c)) return " ";
  if (c < 127) return std::string(1, static_cast<char>(c));
  if (c < 160) return "?";
  return BytesAsUtf8(std::string(1, static_cast<char>(c)));
}

// The box's lines as the game places them, one text column for each 9
// pixels: a line starts at CentredLineX, the box's 32 columns at x 16.
std::string Picture(const DialogueLines& lines, const FontGlyphTable& font) {
  std::vector<std::string> shown;
  std::vector<int> starts;
  int leftmost = 0;
  for (size_t i = 0; i < lines.count; ++i) {
    shown.push_back(Trim(lines.text[i]));
    starts.push_back(static_cast<int>(std::lround((CentredLineX(shown.back().size()) - 16) / 9.0)));
    leftmost = std::min(leftmost, starts.back());
  }
  const int margin = 4 - leftmost;  // columns left of the box's first
  const std::string edge =
      std::string(static_cast<size_t>(margin - 1), ' ') + "+" + std::string(kDialogueWidth, '-') + "+\n";
  std::string out = edge;
  for (size_t i = 0; i < shown.size(); ++i) {
    std::vector<std::string> row(static_cast<size_t>(margin) + kDialogueWidth + 1, " ");
    row[static_cast<size_t>(margin - 1)] = "|";
    row[static_cast<size_t>(margin) + kDialogueWidth] = "|";
    const size_t at = static_cast<size_t>(margin + starts[i]);
    if (at + shown[i].size() > row.size()) row.resize(at + shown[i].size(), " ");
    for (size_t k = 0; k < shown[i].size(); ++k) row[at + k] = Cell(font, static_cast<unsigned char>(shown[i][k]));
    while (row.back() == " ") row.pop_back();
    for (const std::string& cell : row) out += cell;
    out += "\n";
  }
  return out + edge;
}

}  // namespace

bool HasGlyph(const FontGlyphTable& font, unsigned char c) {
  if (c == ' ') return true;
  if (c < 30) return false;
  for (int col = 1; col <= 9; ++col)
    for (int row = 1; row <= 9; ++row)
      if (font(c, col, row) == 1) return true;
  return false;
}

std::string DialogueFaults(const std::string& text, const FontGlyphTable& font, const std::string& own) {
  std::string faults;
  const size_t lineCount = static_cast<size_t>(std::count(text.begin(), text.end(), '|')) + 1;
  if (lineCount > kDialogueLines)
    faults += "it has " + std::to_string(lineCount) +
              " lines; the box shows 4, and the game runs the rest on in the 4th line\n";
  const DialogueLines lines = SplitDialogue(text);
  for (size_t i = 0; i < lines.count; ++i) {
    const std::string line = Trim(lines.text[i]);
    if (line.size() > kDialogueWidth)
      faults += "line " + std::to_string(i + 1) + " is " + std::to_string(line.size()) +
                " characters long; the box holds " + std::to_string(kDialogueWidth) + "\n";
    std::string missing;
    for (unsigned char c : line)
      if (!HasGlyph(font, c) && own.find(static_cast<char>(c)) != std::string::npos &&
          missing.find(Named(c)) == std::string::npos)
        missing += (missing.empty() ? "" : ", ") + Named(c);
    if (!missing.empty())
      faults += "line " + std::to_string(i + 1) + " needs glyphs the font lacks: " + missing +
                "; the game leaves a gap for each\n";
  }
  if (faults.empty()) return "";
  return faults + Picture(lines, font);
}

}  // namespace vr::tool
