// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// A testing aid outside the original game's flow: a new game started straight
// on a chosen map, past the title picture and the title menu, so that a map
// being made can be tried without walking to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vr {

struct Game;

struct StartPoint {
  std::string mapName;  // a map file Maps/<mapName>.MAP
  // The lead's cell; the map's own start position when not given.
  std::optional<int16_t> x, y;
};

// Why the name cannot be a map to start on, or nullptr when it can: one to
// eight letters, digits, "_" or "-".
const char* BadStartMapReason(const std::string& name);

// "X,Y" with X in 1..75 and Y in 1..60; nullopt for anything else.
std::optional<std::pair<int16_t, int16_t>> ParseStartCell(const std::string& text);

// After the start-up report: graphics mode and the font, then the map with
// its own tileset and the party at the start point, faded in as a new game
// is. Returns when the player leaves the game through the status menu.
void PlayFromStartPoint(Game& g, const StartPoint& start);

}  // namespace vr
