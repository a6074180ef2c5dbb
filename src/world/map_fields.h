// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The fields of a map file's head, its first lines, in file order. This one
// table drives reading and writing map files, the state the game keeps of
// them, the state dump, and the tool's TMX import and export and difference
// report: a new head field is a member of MapFileData and a row here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/game.h"
#include "world/map_file.h"

namespace vr {

struct MapHeadField {
  std::string_view property;  // the Tiled map property
  std::string_view what;      // in messages: "the default tile"
  // The field is a whole number, or else an 8-character name. A name is the
  // event file; a Tiled map may leave it out for the map's own name.
  int16_t MapFileData::*number = nullptr;
  std::string MapFileData::*name = nullptr;
  // Where the game keeps the field once the map is loaded, under the name
  // the state dump shows; nothing for a field the game reads and drops.
  std::string_view stateName = {};
  int16_t Game::*stateNumber = nullptr;
  std::string Game::*stateText = nullptr;
};

inline constexpr std::array<MapHeadField, 9> kMapHeadFields{{
    {"header1", "the first header value", &MapFileData::header1},
    {"header2", "the second header value", &MapFileData::header2},
    {"tileset", "the tileset number", &MapFileData::tileset, nullptr, "TilesetIndex", &Game::TilesetIndex},
    {"encounters", "the encounter switch", &MapFileData::encounters, nullptr, "EncountersOn", &Game::EncountersOn},
    {"defaultTile", "the default tile", &MapFileData::defaultTile, nullptr, "DefaultTileId", &Game::DefaultTileId},
    // The start places the lead when a new game begins (PartyPos).
    {"startX", "the start column", &MapFileData::startX},
    {"startY", "the start row", &MapFileData::startY},
    {"animValue", "the animation value", &MapFileData::animValue, nullptr, "MapAnimValue", &Game::MapAnimValue},
    {"eventFile", "the event file name", nullptr, &MapFileData::eventFile, "EventFileName", nullptr,
     &Game::EventFileName},
}};

// A row copied for a new field and left half changed reads or keeps the
// wrong member: every row has its own property and member, is a number or
// a name, and has a state name exactly when the game keeps the field.
constexpr bool MapHeadRowsAreDistinct() {
  for (size_t i = 0; i < kMapHeadFields.size(); ++i)
    for (size_t j = 0; j < i; ++j) {
      const MapHeadField &a = kMapHeadFields[i], &b = kMapHeadFields[j];
      if (a.property == b.property || (a.number && a.number == b.number) || (a.name && a.name == b.name) ||
          (a.stateNumber && a.stateNumber == b.stateNumber) || (a.stateText && a.stateText == b.stateText))
        return false;
    }
  return true;
}
constexpr bool MapHeadRowsAreWhole() {
  for (const MapHeadField& f : kMapHeadFields) {
    const bool kept = f.number ? f.stateNumber && !f.stateText : f.stateText && !f.stateNumber;
    if ((f.number == nullptr) == (f.name == nullptr) || f.property.empty() || f.what.empty() ||
        f.stateName.empty() == kept || (f.stateName.empty() && (f.stateNumber || f.stateText)))
      return false;
  }
  return true;
}
static_assert(MapHeadRowsAreDistinct(), "each row of kMapHeadFields needs its own property and members");
static_assert(MapHeadRowsAreWhole(),
              "each row of kMapHeadFields is a number or a name, with a state name where the game keeps it");

// The field of that Tiled property; std::out_of_range for none.
const MapHeadField& MapHeadFieldOf(std::string_view property);

// The line (and field number) of a map file on which each part stands: the
// head fields first, then the 75 column lines, the attribute line and the
// 15 warps of 7 fields each.
int MapHeadLine(std::string_view property);
inline constexpr int kMapColumnLine1 = static_cast<int>(kMapHeadFields.size()) + 1;
inline constexpr int kMapAttributeLine = kMapColumnLine1 + kMapCols;
inline constexpr int kWarpFields = 7;
inline constexpr int MapWarpLine(int warp) { return kMapAttributeLine + 1 + (warp - 1) * kWarpFields; }
inline constexpr int kMapFileLines = MapWarpLine(16) - 1;

}  // namespace vr
