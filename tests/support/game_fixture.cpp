// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "game_fixture.h"

#include <sstream>

#include "base/prefs.h"
#include "world_fixture.h"

namespace vr::test {

namespace {

// One line for each of the 256 entries, three decimal numbers with commas between; the first line
// of "Menu" is 11,22,11.
std::string PaletteText(const std::string& name) {
  std::ostringstream s;
  for (int i = 0; i < 256; ++i) {
    auto e = PicturePaletteEntry(name, i);
    s << e[0] << "," << e[1] << "," << e[2] << "\r\n";
  }
  return s.str();
}

std::vector<uint8_t> PictureFile(const std::string& name) {
  Frame f;
  for (int i = 0; i < Machine::kFrameBytes; ++i) f[static_cast<size_t>(i)] = PicturePixel(name, i);
  return GpxOf(f);
}

// 'j' is in both sets: it sits lower and also advances by 8.
bool IsDescender(char c) { return c == 'y' || c == 'j' || c == 'p' || c == 'g' || c == 'q'; }
bool IsNarrow(char c) { return c == 'l' || c == 'i' || c == 't' || c == 'f' || c == 'j'; }

// The code held by the glyph whose top-left cell is at (x, y), or -1.
int GlyphAt(const Machine& m, int x, int y, const std::function<bool(uint8_t)>& isInk) {
  // A pixel whose offset lies outside the frame counts as no ink, so reading near the bottom edge
  // never indexes past the frame.
  auto ink = [&](int px, int py) {
    long offset = px + 320L * py;
    return offset >= 0 && offset < Machine::kFrameBytes && isInk(m.Frame()[static_cast<size_t>(offset)]);
  };
  // The ninth row is inked in every glyph of the code font, so without ink there the cell holds no
  // glyph.
  if (!ink(x, y + 8)) return -1;
  int code = 0;
  // The top row is the highest bit: 'A' is 65, binary 01000001, and has ink in rows 2 and 8.
  for (int r = 0; r < 8; ++r) code = code << 1 | (ink(x, y + r) ? 1 : 0);
  // The font starts at code 30, so a lower number is a chance pattern of the background.
  return code >= 30 ? code : -1;
}

}  // namespace

std::array<int, 3> PicturePaletteEntry(const std::string& name, int index) {
  // The salt makes the three palettes differ, and the remainders keep each part within 0..63.
  int salt = name == "Title" ? 5 : name == "Menu" ? 11 : 17;
  return {(index * 3 + salt) % 64, (index + salt * 2) % 64, (index * 7 + salt) % 64};
}

uint8_t PicturePixel(const std::string& name, int i) {
  if (name == "Status") return 0;
  int salt = name == "Title" ? 1 : 2;
  int x = i % 320, y = i / 320;
  // The menu picture keeps its four entry colours in their own areas only.
  if (name == "Menu") {
    const uint8_t entries[4] = {159, 95, 187, 192};
    // The area of 120 by 80 pixels is cut into four bands 20 rows high: y = 85 gives (85 - 60) /
    // 20 = 1, hence colour 95.
    if (x >= 100 && x < 220 && y >= 60 && y < 140) return entries[(y - 60) / 20];
    // At most 89, below the lowest entry colour 95, so none of the four turns up outside its band.
    return static_cast<uint8_t>((x + y) % 90);
  }
  return static_cast<uint8_t>((x * salt + y * 3) % 256);
}

std::string CodeFontText() {
  std::string text;
  for (int code = 30; code <= 255; ++code) {
    // Nine columns of nine rows, column by column: the first nine characters are column 1 from top
    // to bottom.
    std::string field(81, '0');  // '0' is no ink (only code 31 is)
    for (int r = 1; r <= 8; ++r)
      if (code >> (8 - r) & 1) field[static_cast<size_t>(r - 1)] = '\x1f';
    // The marker in row 9, which GlyphAt looks for first.
    field[8] = '\x1f';
    text += field + "\r\n";
  }
  return text;
}

void WriteFullGame(const TestFolder& folder, const FullGameOptions& o) {
  folder.Write("Data/SPrefs.DAT", EncodePrefs(o.prefs));
  folder.Write("Fonts/Veltor.FNT", CodeFontText());
  for (const char* name : {"Title", "Menu", "Status"}) {
    folder.Write(std::string("Palettes/") + name + ".PAL", PaletteText(name));
    folder.Write(std::string("Images/") + name + ".GPX", PictureFile(name));
  }
  WriteGamePalette(folder);
  WriteSheets(folder, {1, 2});
  // Everything but the start position comes from the pattern map.
  MapFileData town = PatternMap(1);
  town.startX = o.startX;
  town.startY = o.startY;
  WriteMap(folder, "Town1", town);
}

std::string ReadText(const Machine& m, int x, int y, const std::function<bool(uint8_t)>& isInk, size_t maxChars) {
  std::string text;
  while (text.size() < maxChars) {
    // A lowered descender is tried first: its marker row lies below any
    // glyph drawn at y.
    int code = GlyphAt(m, x, y + 3, isInk);
    // A glyph found 3 rows lower counts only if it is a descender; otherwise the cell is read
    // again at y. There a descender is refused in turn, since one is never drawn at that height.
    if (code < 0 || !IsDescender(static_cast<char>(code))) {
      code = GlyphAt(m, x, y, isInk);
      if (code >= 0 && IsDescender(static_cast<char>(code))) code = -1;
    }
    // A drawn space is no end of the text: code 32 has its marker row and reads as ' '. Only a
    // cell without a glyph stops the loop.
    if (code < 0) break;
    char c = static_cast<char>(code);
    text += c;
    x += IsNarrow(c) ? 8 : 9;
  }
  return text;
}

bool IsRampInk(uint8_t c) { return c >= 25 && c <= 31; }

std::function<bool(uint8_t)> InkOf(uint8_t colour) {
  // The colour is captured by value, as the returned function outlives this call.
  return [colour](uint8_t c) { return c == colour; };
}

}  // namespace vr::test
