// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "map_walk.h"

#include <cctype>
#include <map>
#include <queue>

#include "base/game.h"
#include "base/keyboard.h"
#include "machine/keys.h"
#include "world/movement.h"

namespace vr::tool {

namespace {

// Answers where a party can walk on a map and which keys take it there. Blocked looks up a cell's
// tile flags and Walkable adds the map's bounds; both searches spread breadth first over walkable
// cells, using the game's arrow-key table. WarpAt limits them: ReachableCells keeps a warp cell
// without going on from it, while ArrowKeysFromTo enters one only as its goal.
bool InTileset(int16_t tile) { return tile >= 1 && tile <= kTileCount; }

// InsideMap comes first so that no cell off the map is looked up. A cell whose tile cannot be
// judged (nullopt) counts as walkable.
bool Walkable(const MapFileData& map, int x, int y) { return InsideMap(x, y) && !Blocked(map, x, y).value_or(false); }

}  // namespace

bool InsideMap(int x, int y) { return x >= 1 && x <= kMapCols && y >= 1 && y <= kMapRows; }

std::optional<bool> Blocked(const MapFileData& map, int x, int y) {
  int16_t g = map.Ground(x, y), o = map.Overlay(x, y);
  if (!InTileset(g)) return std::nullopt;
  if (map.Flag(g) != 0) return true;
  if (o <= 0) return false;
  if (!InTileset(o)) return std::nullopt;
  return map.Flag(o) != 0;
}

bool IsLiveWarp(const WarpRecord& w) {
  return w.X1 <= w.X2 && w.Y1 <= w.Y2 && w.X2 >= 1 && w.Y2 >= 1 && w.X1 <= kMapCols && w.Y1 <= kMapRows;
}

bool InWarp(const WarpRecord& w, int x, int y) { return w.X1 <= x && x <= w.X2 && w.Y1 <= y && y <= w.Y2; }

// The result counts from 1, so a hit on warps[0] gives 1.
std::optional<int> WarpAt(const MapFileData& map, int x, int y) {
  for (size_t i = 0; i < map.warps.size(); ++i)
    if (IsLiveWarp(map.warps[i]) && InWarp(map.warps[i], x, y)) return static_cast<int>(i + 1);
  return std::nullopt;
}

std::optional<int> EventColumn(const EventRecord& e) {
  std::string t = Trim(e.column);
  size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
  // An empty field or a lone "-" has no digits, and the limit of six characters keeps std::stoi in
  // range.
  if (i == t.size() || t.size() > 6) return std::nullopt;
  for (size_t k = i; k < t.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return std::nullopt;
  return std::stoi(t);
}

std::set<MapCell> ReachableCells(const MapFileData& map, const std::vector<MapCell>& entries) {
  std::set<MapCell> seen;
  std::queue<MapCell> queue;
  // insert tells whether the cell is new, so an entry listed twice is queued once.
  for (const MapCell& c : entries)
    if (Walkable(map, c.first, c.second) && seen.insert(c).second) queue.push(c);
  while (!queue.empty()) {
    const MapCell c = queue.front();
    queue.pop();
    if (WarpAt(map, c.first, c.second)) continue;
    for (const ArrowKey& arrow : kArrowKeys) {
      const MapStep step = StepOf(arrow.direction);
      const MapCell n{c.first + step.dx, c.second + step.dy};
      if (Walkable(map, n.first, n.second) && seen.insert(n).second) queue.push(n);
    }
  }
  return seen;
}

std::optional<std::vector<std::string>> ArrowKeysFromTo(const MapFileData& map, MapCell a, MapCell b) {
  struct Came {
    MapCell from;
    uint8_t scanCode;
  };
  // The start is not checked for being walkable. When a equals b the loop is skipped and the key
  // list is empty.
  std::map<MapCell, Came> came{{a, {a, 0}}};
  std::queue<MapCell> queue;
  queue.push(a);
  while (!queue.empty() && !came.count(b)) {
    const MapCell c = queue.front();
    queue.pop();
    for (const ArrowKey& arrow : kArrowKeys) {
      const MapStep step = StepOf(arrow.direction);
      const MapCell n{c.first + step.dx, c.second + step.dy};
      if (!Walkable(map, n.first, n.second) || came.count(n)) continue;
      if (n != b && WarpAt(map, n.first, n.second)) continue;
      came[n] = {c, arrow.scanCode};
      queue.push(n);
    }
  }
  if (!came.count(b)) return std::nullopt;
  std::vector<std::string> keys;
  // The links lead back from b to a, so the keys come out last first and are reversed on return.
  for (MapCell c = b; c != a; c = came[c].from) keys.push_back(KeyName(ExtendedKey(came[c].scanCode)));
  return std::vector<std::string>(keys.rbegin(), keys.rend());
}

}  // namespace vr::tool
