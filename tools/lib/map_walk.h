// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Walking on a game map as the movement code does: which cells block, which
// cells a walk reaches, and the arrow keys of a shortest way.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "program/events.h"
#include "world/map_file.h"

namespace vr::tool {

using MapCell = std::pair<int, int>;  // column, row

bool InsideMap(int x, int y);
// Whether the lead could not stand on the cell: the ground tile first, then
// an overlay above 0 (the game never looks up one of 0 or below). nullopt
// where that look-up would meet a tile outside the tileset.
std::optional<bool> Blocked(const MapFileData& map, int x, int y);
// A warp that some cell of the map can trigger.
bool IsLiveWarp(const WarpRecord& w);
bool InWarp(const WarpRecord& w, int x, int y);
// The live warp of the map that holds the cell, the first in the order the
// game tests them, or nullopt.
std::optional<int> WarpAt(const MapFileData& map, int x, int y);

// The event's column, when its column field is a plain number.
std::optional<int> EventColumn(const EventRecord& e);

// Every cell a walk from the entries reaches; a warp's cells are reached
// but lead nowhere further, since stepping on one carries the party away.
std::set<MapCell> ReachableCells(const MapFileData& map, const std::vector<MapCell>& entries);

// The arrow keys (script key names) of a shortest walk from a to b that
// steps into no warp but at b, trying the neighbours in the order of the
// game's arrow-key table; nullopt when there is none.
std::optional<std::vector<std::string>> ArrowKeysFromTo(const MapFileData& map, MapCell a, MapCell b);

}  // namespace vr::tool
