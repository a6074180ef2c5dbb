// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "seeds.h"

#include "base/game.h"
#include "base/prefs.h"
#include "party/items.h"
#include "program/events.h"
#include "targets.h"
#include "tiled_map.h"

namespace vr::fuzz {

namespace {

// Makes seed inputs by running small hand-built records through the encoders, so the bytes follow
// the current formats. WrittenSeeds gathers them as path and bytes; SeedMap and SeedEvents each
// serve twice, once in their own format and once together in the Tiled map. Fields that Event
// doesn't set keep the record's defaults.
EventRecord Event(const char* column, int16_t row, const char* text, const char* item) {
  EventRecord e;
  e.column = column;
  e.row = row;
  e.text = text;
  e.item = item;
  return e;
}

}  // namespace

std::vector<EventRecord> SeedEvents() {
  // The first and third events share a cell, so the seed covers two events in one place.
  return {Event("10", 7, "Hello, traveller.|Welcome.", kTextEvent), Event("11", 7, "You found", "1"),
          Event("10", 7, "Twice`here", kTextEvent)};
}

MapFileData SeedMap() {
  MapFileData map;
  map.tileset = 1;
  map.encounters = -1;
  map.defaultTile = 127;
  map.startX = 10;
  map.startY = 7;
  map.eventFile = "Town1   ";
  for (int x = 1; x <= kMapCols; ++x)
    for (int y = 1; y <= kMapRows; ++y)
      map.SetCell(x, y, static_cast<int16_t>(1 + (x * 7 + y * 3) % 99), static_cast<int16_t>((x + y) % 9 ? 0 : 10));
  // 20 + 10 + 114 makes 144 characters, one per tile.
  map.attributes = std::string(20, '0') + std::string(10, '1') + std::string(114, '0');
  const char* destinations[] = {"Town1", "House1"};
  // The two warps have the same numbers and differ just in their destination, padded to 8
  // characters.
  for (size_t w = 0; w < 2; ++w) map.warps[w] = {9, 6, 11, 8, 10, 7, PadRight(destinations[w], 8)};
  return map;
}

std::vector<std::pair<std::string, std::string>> WrittenSeeds() {
  std::vector<std::pair<std::string, std::string>> seeds{
      {"map/town.MAP", EncodeMap(SeedMap())},
      {"event/town.EVT", EncodeEvents(SeedEvents())},
      // Beside the fuzzed Tiled map stands Tiles1.tsx, whose collisions
      // differ from the map's: the attribute line goes along.
      {"tmx/town.tmx", tool::WriteTmx(SeedMap(), SeedEvents(), {"Tiles1.tsx", true}, "town.MAP", "Town1.EVT")},
      {"item/potion.ITM", EncodeItem({"Potion", 1, 0})},
      {"item/key.ITM", EncodeItem({" Key, old ", 3, -1})},
      {"prefs/plain.DAT", EncodePrefs({2, -1, 0, -1, 1})},
  };
  for (auto& [name, bytes] : StateSeeds()) seeds.emplace_back("state/" + name, std::move(bytes));
  return seeds;
}

}  // namespace vr::fuzz
