// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The checker's walks over the maps: what the party can reach on foot from
// where it enters a map, and warps that carry it on at once.
#include "base/game.h"
#include "check_context.h"
#include "map_walk.h"

namespace vr::tool {

namespace {

std::string Key(const std::string& name) { return UpperCase(TrimRight(name)); }

std::string Cell(int x, int y) { return "column " + std::to_string(x) + ", row " + std::to_string(y); }

std::string Cells(const WarpRecord& w) {
  return w.X1 == w.X2 && w.Y1 == w.Y2 ? Cell(w.X1, w.Y1) : Cell(w.X1, w.Y1) + " to " + Cell(w.X2, w.Y2);
}

constexpr const char* kEntries = "the map's start position and the arrival cell of every warp leading there";

// Where the party enters each map: its start (a new game, or --start-map)
// and the arrival cell of every warp that leads there.
std::map<std::string, std::vector<MapCell>> Entries(const WorldUse& use) {
  std::map<std::string, std::vector<MapCell>> entries;
  for (const auto& [name, map] : use.maps) {
    entries[Key(name)].push_back({map.startX, map.startY});
    for (const WarpRecord& w : map.warps)
      if (IsLiveWarp(w)) entries[Key(w.DestMap)].push_back({w.DestX, w.DestY});
  }
  return entries;
}

const MapFileData* FindMap(const WorldUse& use, const std::string& name) {
  for (const auto& [n, map] : use.maps)
    if (Key(n) == Key(name)) return &map;
  return nullptr;
}

void CheckReach(CheckContext& ctx, const std::string& name, const MapFileData& map, const std::vector<MapCell>& entries,
                const EventsRead& events) {
  const std::set<MapCell> reached = ReachableCells(map, entries);
  // Entries that are no cells to stand on are reported with the start and
  // the warps; nothing walks from them.
  if (reached.empty()) return;
  const std::string path = MapPath(name);
  for (size_t i = 0; i < map.warps.size(); ++i) {
    const WarpRecord& w = map.warps[i];
    if (!IsLiveWarp(w)) continue;
    bool any = false;
    for (int y = w.Y1; y <= w.Y2 && !any; ++y)
      for (int x = w.X1; x <= w.X2 && !any; ++x) any = reached.count({x, y}) != 0;
    if (!any)
      ctx.Warning(path, "warp " + std::to_string(i + 1),
                  "no walk from " + std::string(kEntries) + " reaches the warp (" + Cells(w) + " of " + name + ")");
  }
  if (UpperCase(Trim(map.eventFile)) == "NULL") return;
  auto it = events.find(UpperCase(TrimRight(map.eventFile)));
  if (it == events.end()) return;
  for (size_t i = 0; i < it->second.size(); ++i) {
    const PlacedRecord& p = it->second[i];
    std::optional<int> column = EventColumn(p.record);
    // Events outside the map, or with no column, are reported with the file.
    if (!column || !InsideMap(*column, p.record.row) || reached.count({*column, p.record.row})) continue;
    ctx.Warning(EventPath(map.eventFile), "record " + std::to_string(i + 1) + ", line " + std::to_string(p.line),
                "no walk on " + name + " from " + kEntries + " reaches the event's cell (" +
                    Cell(*column, p.record.row) + "), so it can never run");
  }
}

// After a warp the game goes on testing the destination's warps of higher
// indices against the old position, a cell of the warp taken.
void CheckLaterWarps(CheckContext& ctx, const WorldUse& use, const std::string& name, const MapFileData& map) {
  for (size_t i = 0; i < map.warps.size(); ++i) {
    const WarpRecord& w = map.warps[i];
    const MapFileData* dest = IsLiveWarp(w) ? FindMap(use, w.DestMap) : nullptr;
    if (!dest) continue;
    for (size_t k = i + 1; k < dest->warps.size(); ++k) {
      const WarpRecord& later = dest->warps[k];
      if (!IsLiveWarp(later) || later.X2 < w.X1 || w.X2 < later.X1 || later.Y2 < w.Y1 || w.Y2 < later.Y1) continue;
      ctx.Warning(
          MapPath(name), "warp " + std::to_string(i + 1),
          "the warp's cells (" + Cells(w) + " of " + name + ") overlap warp " + std::to_string(k + 1) + " of " +
              TrimRight(w.DestMap) + " (" + Cells(later) +
              "): the game tests that map's later warps against the old position, so the party is carried on at once");
      break;
    }
  }
}

}  // namespace

void CheckWalks(CheckContext& ctx, const WorldUse& use, const EventsRead& events) {
  const auto entries = Entries(use);
  for (const auto& [name, map] : use.maps) {
    auto it = entries.find(Key(name));
    CheckReach(ctx, name, map, it == entries.end() ? std::vector<MapCell>{} : it->second, events);
    CheckLaterWarps(ctx, use, name, map);
  }
}

}  // namespace vr::tool
