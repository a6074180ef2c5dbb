// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "gimp_palette.h"

#include <cctype>
#include <cstdio>

#include "tool_error.h"

namespace vr::tool {

namespace {

// Converts between the text of a GIMP palette and a list of colours. Parsing checks the header
// line first, passes over blank lines and comments, handles the Name: and Columns: lines itself,
// and gives each other line to a LineParser of its own. That parser keeps its position between
// calls, so the levels must be asked for in the order red, green, blue. The first error throws, so
// no partial palette is returned.
constexpr size_t kMaxColours = 256;

// Drops each CR, so CR LF and LF files give the same lines. Empty lines are kept, since the caller
// derives line numbers from the index.
std::vector<std::string> SplitLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string cur;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else if (b != '\r') {
      cur += static_cast<char>(b);
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Holds references to the file name and the line, so both must outlive it.
class LineParser {
 public:
  LineParser(const std::string& file, int lineNo, const std::string& line)
      : file_(file), lineNo_(lineNo), line_(line) {}

  int Level(const char* channel) {
    SkipBlanks();
    size_t start = pos_;
    if (pos_ < line_.size() && (line_[pos_] == '-' || line_[pos_] == '+')) ++pos_;
    while (pos_ < line_.size() && std::isdigit(static_cast<unsigned char>(line_[pos_]))) ++pos_;
    std::string digits = line_.substr(start, pos_ - start);
    // The number must end at a blank or at the end of the line, so "12x" is refused and not read
    // as 12.
    if (digits.empty() || digits == "-" || digits == "+" || (pos_ < line_.size() && !IsBlank(line_[pos_])))
      Fail(start, std::string("expected the ") + channel + " level, a whole number 0..255");
    long v = std::strtol(digits.c_str(), nullptr, 10);
    // The length test refuses long digit strings whatever strtol makes of them; "+255" has 4
    // characters and passes, "00255" has 5 and does not.
    if (digits.size() > 4 || v < 0 || v > 255)
      Fail(start, std::string(channel) + " level " + digits + " is outside 0..255");
    return static_cast<int>(v);
  }

  [[noreturn]] void Fail(size_t at, const std::string& message) const {
    throw ToolError(At(file_, "line " + std::to_string(lineNo_) + ", column " + std::to_string(at + 1), message));
  }

 private:
  void SkipBlanks() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
  }
  const std::string& file_;
  int lineNo_;
  const std::string& line_;
  size_t pos_ = 0;
};

}  // namespace

GimpPalette ParseGimpPalette(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines = SplitLines(bytes);
  std::string first = lines.empty() ? "" : lines[0];
  if (StartsWith(first, "\xEF\xBB\xBF")) first = first.substr(3);
  while (!first.empty() && IsBlank(first.back())) first.pop_back();
  if (first != "GIMP Palette")
    throw ToolError(At(fileName, "line 1", "not a GIMP palette: the first line must be \"GIMP Palette\""));
  GimpPalette palette;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    int lineNo = static_cast<int>(i + 1);
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size() || line[start] == '#') continue;
    // Matched at the very start of the line: an indented "Name:" is refused below as a bad colour
    // line.
    if (StartsWith(line, "Name:")) {
      palette.name = line.substr(5);
      while (!palette.name.empty() && IsBlank(palette.name.front())) palette.name.erase(0, 1);
      continue;
    }
    if (StartsWith(line, "Columns:")) continue;
    LineParser parser(fileName, lineNo, line);
    // A sign is let through so that Level can report -5 as outside 0..255.
    if (!std::isdigit(static_cast<unsigned char>(line[start])) && line[start] != '-' && line[start] != '+')
      parser.Fail(start, "expected a colour line \"R G B name\", a comment or a Name:/Columns: line");
    Rgb8 c{};
    c[0] = static_cast<uint8_t>(parser.Level("red"));
    c[1] = static_cast<uint8_t>(parser.Level("green"));
    c[2] = static_cast<uint8_t>(parser.Level("blue"));
    if (palette.colours.size() == kMaxColours) parser.Fail(start, "more than 256 colours; a game palette holds 256");
    palette.colours.push_back(c);
  }
  return palette;
}

std::string WriteGimpPalette(const GimpPalette& palette) {
  std::string s = "GIMP Palette\nName: " + palette.name + "\nColumns: 16\n#\n";
  for (size_t i = 0; i < palette.colours.size(); ++i) {
    char line[64];
    // The longest row, with a 20-digit index, takes 40 bytes including the line end and the
    // terminator, so it is not cut short.
    std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %zu\n", palette.colours[i][0], palette.colours[i][1],
                  palette.colours[i][2], i);
    s += line;
  }
  return s;
}

}  // namespace vr::tool
