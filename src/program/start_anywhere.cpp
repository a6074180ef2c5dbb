// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "program/start_anywhere.h"

#include <cctype>
#include <charconv>

#include "base/game.h"
#include "program/program.h"
#include "text/font.h"
#include "world/map_file.h"

namespace vr {

namespace {

// Checks a map name and an "X,Y" cell, then starts play on the chosen map. The two checks touch no
// game state and report failure through their return value; PlayFromStartPoint does not call them
// itself.
constexpr size_t kMaxMapName = 8;

// The whole text has to be one number: from_chars skips no leading blank and end must reach the
// text's end, so "12a", " 12" and "" all give nullopt. The range is tested before the narrowing
// cast.
std::optional<int16_t> NumberIn(const std::string& text, int16_t low, int16_t high) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return static_cast<int16_t>(value);
}

}  // namespace

const char* BadStartMapReason(const std::string& name) {
  if (name.empty() || name.size() > kMaxMapName) return "a map's name has 1 to 8 characters";
  // The cast keeps bytes above 127 from reaching isalnum as negative values, which is undefined.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
      return "a map's name holds only letters, digits, \"_\" and \"-\"";
  return nullptr;
}

std::optional<std::pair<int16_t, int16_t>> ParseStartCell(const std::string& text) {
  // Only the first comma splits, so "1,2,3" fails on its second half, "2,3".
  size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  auto x = NumberIn(text.substr(0, comma), 1, kMapCols);
  auto y = NumberIn(text.substr(comma + 1), 1, kMapRows);
  if (!x || !y) return std::nullopt;
  return std::make_pair(*x, *y);
}

void PlayFromStartPoint(Game& g, const StartPoint& start) {
  EnterGraphics(g);
  LoadFont(g);
  LoadMap(g, start.mapName, -1, -1);
  // Set after LoadMap so that the chosen cell replaces the map's own start; with only one
  // coordinate given, neither is used.
  if (start.x && start.y) {
    g.PartyPos(1).X = *start.x;
    g.PartyPos(1).Y = *start.y;
  }
  PlayGame(g);
}

}  // namespace vr
