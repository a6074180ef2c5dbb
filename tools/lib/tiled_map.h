// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Tiled maps (.tmx) and tilesets (.tsx) and the game's map and event files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "program/events.h"
#include "world/map_file.h"

namespace vr::tool {

inline constexpr int kMapColumns = 75, kMapRows = 60, kTilePixels = 20;
inline constexpr int kWarpCount = 15;

// Collision value of each game tile, index 0 = tile 1.
using Collisions = std::array<int, 144>;

struct TiledMap {
  MapFileData map;
  std::vector<EventRecord> events;
  std::vector<std::string> eventSources;  // "line L: event object N", per record
  std::string tilesetFile;                // the .tsx file read, or "" for an embedded tileset
  std::vector<std::string> warnings;      // what is written but may not be meant, "file:line N: warning: ..."
};

// Reads a map and its tileset; every fault is a ToolError that names the
// file and the line, object or cell.
TiledMap ReadTmx(const std::string& tmxPath);
Collisions ReadTsxCollisions(const std::string& tsxPath);

// The attribute line of a tileset's collision values: 144 digits.
std::string AttributeLine(const Collisions& collisions);
// Whether an attribute line is exactly what a tileset can express, and its
// collision values.
bool CollisionsOfLine(const std::string& line, Collisions& collisions);

struct TmxLayout {
  std::string tsxSource;  // the tileset reference, e.g. "Tiles1.tsx"
  bool writeAttributes = false;
  // False when the event file is the map's own name, which import-map
  // takes when the property is left out.
  bool writeEventFile = true;
};
// mapFile names the game file in messages about what Tiled cannot show.
std::string WriteTmx(const MapFileData& map, const std::vector<EventRecord>& events, const TmxLayout& layout,
                     const std::string& mapFile, const std::string& eventFile);
std::string WriteTsx(int tileset, const std::string& imageSource, const Collisions& collisions);

}  // namespace vr::tool
