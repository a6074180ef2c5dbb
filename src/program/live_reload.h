// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Taking in changed files while the game runs (the window's --watch): the
// map in play read anew, or the party moved onto another map, at a moment
// the game's loop is at rest (machine/safe_point.h). Outside the original
// game's flow, like start_anywhere.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vr {

struct Game;

using MapCell = std::pair<int16_t, int16_t>;

// The files the map in play reads, as game paths written with "/": its map
// file, its event file, its tile sheet and the party's sprites, the "Game"
// palette and the item files.
std::vector<std::string> FilesOfMapInPlay(const Game& g);
// Whether a file below the game folder (a path with "/") is one of them;
// the folder ignores case, and so does this.
bool UsedByMapInPlay(const Game& g, const std::string& path);

// Puts the party on map name with its own tileset, the lead at cell (at the
// map's start position when not given, or outside the map), and shows the
// view at once in the "Game" palette. The sheets are always cut anew from
// the map's own tileset, as entering the map cuts them.
// Everything is read before anything changes: a file that fails to load
// raises its run-time error and leaves the game on the old content, shown
// as before.
void SwitchMap(Game& g, const std::string& name, std::optional<MapCell> cell);

// The map in play read anew, the lead kept on its cell.
void ReloadMapInPlay(Game& g);

}  // namespace vr
