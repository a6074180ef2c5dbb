// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The checker's look at the font file, line by line: each of its 226 lines
// is one glyph read as one text field, so a character that ends, drops or
// opens a field shifts the glyph's cells or every glyph after it.
#include <memory>

#include "base/game.h"
#include "check_context.h"
#include "text/font.h"

namespace vr::tool {

namespace {

constexpr int kFirstChar = 30, kLastChar = 255;
constexpr int kLines = kLastChar - kFirstChar + 1;  // 226
constexpr size_t kCells = 81;

std::string Glyph(int line) {
  int code = kFirstChar + line - 1;
  std::string s = "the glyph of character " + std::to_string(code);
  if (code > 32 && code < 127) s += std::string(" (\"") + static_cast<char>(code) + "\")";
  return s;
}

struct Line {
  size_t begin, end;  // byte offsets, end before the CR LF
};

// The lines up to the end of the data (code 26 or the file's end).
std::vector<Line> SplitLines(const std::vector<uint8_t>& bytes) {
  std::vector<Line> lines;
  size_t begin = 0, i = 0;
  for (; i < bytes.size() && bytes[i] != 26; ++i)
    if (bytes[i] == '\n' && i > begin && bytes[i - 1] == '\r') {
      lines.push_back({begin, i - 1});
      begin = i + 1;
    }
  if (begin < i) lines.push_back({begin, i});
  return lines;
}

// What a character at that place of a glyph's line does to the reader, or
// nullptr when it is an ordinary character there.
const char* Fault(uint8_t c, bool first) {
  if (first && (c == ' ' || c == '\t'))
    return "begins with a blank, which the game drops, so the glyph's cells move up by one";
  if (first && c == '"')
    return "begins with a quote, so the game reads everything up to the next quote, line ends too, as this glyph";
  switch (c) {
    case ',':
      return "holds a comma, which ends the glyph there: the rest of the line becomes the next glyph, and "
             "every glyph after it shifts by one";
    case '\r':
      return "holds a CR, which ends the glyph there: the rest of the line becomes the next glyph, and "
             "every glyph after it shifts by one";
    case '\0': return "holds a NUL character, which the game drops, so the glyph's later cells move up by one";
    default: return nullptr;
  }
}

}  // namespace

void CheckFont(CheckContext& ctx) {
  auto glyphs = std::make_unique<FontGlyphTable>();
  std::vector<uint8_t> text;
  std::vector<Line> lines;
  auto loaded = ctx.Fields(kFontPath, "the game loads its font at start-up",
                           [&](FieldReader& r, const std::vector<uint8_t>& bytes) {
                             text = bytes;
                             lines = SplitLines(bytes);
                             ReadFontFields(r, *glyphs);
                             return true;
                           });
  for (size_t k = 0; k < lines.size() && k < static_cast<size_t>(kLines); ++k) {
    const Line& line = lines[k];
    const int number = static_cast<int>(k + 1);
    for (size_t i = line.begin; i < line.end; ++i)
      if (const char* why = Fault(text[i], i == line.begin)) {
        ctx.Error(kFontPath, "line " + std::to_string(number) + ", column " + std::to_string(i - line.begin + 1),
                  Glyph(number) + ": the line " + why);
        break;
      }
    if (line.end - line.begin > kCells)
      ctx.Warning(kFontPath, "line " + std::to_string(number),
                  Glyph(number) + ": the line has " + std::to_string(line.end - line.begin) +
                      " characters; the game reads the first 81 (9 columns of 9 cells)");
  }
  // A font that ends early is reported by the loader already.
  const int count = static_cast<int>(lines.size());
  if (loaded && count < kLines)
    ctx.Error(kFontPath, "line " + std::to_string(count),
              "the font has " + std::to_string(count) + " lines; it needs 226, one for each character 30..255");
  if (count > kLines)
    ctx.Warning(kFontPath, "line " + std::to_string(kLines + 1),
                "the font has " + std::to_string(count) +
                    " lines; the game reads the first 226 (characters 30..255) and never the rest");
}

}  // namespace vr::tool
