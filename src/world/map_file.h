// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Map files "Maps/<name>.MAP" and the map state they fill.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/records.h"

namespace vr {

struct Game;
class FieldReader;

inline constexpr int kMapCols = 75;
inline constexpr int kMapRows = 60;
inline constexpr int kTileCount = 144;
inline constexpr int kColumnLineChars = 3 * kMapRows;  // three characters a cell
// A cell's ground and overlay are stored as the byte 69 + tile number, so the
// letter E is tile 0 (no overlay) and F is tile 1.
inline constexpr int kTileCharBase = 69;

// A map file's fields as read, before they reach the map state; the tools
// read and write maps through it.
struct MapFileData {
  int16_t header1 = 0, header2 = 0;
  int16_t tileset = 1;
  int16_t encounters = 0;
  int16_t defaultTile = 1;
  int16_t startX = 1, startY = 1;
  int16_t animValue = 0;
  std::string eventFile = "NULL    ";  // 8 characters
  // 180 characters each; a new map has ground tile 1 and no overlay
  // everywhere, with blanks as the unread third characters.
  std::array<std::string, 75> columns = BlankColumns();
  std::string attributes;  // as read
  std::array<WarpRecord, 15> warps = UnusedWarps();

  bool operator==(const MapFileData&) const = default;

  // x 1..75, y 1..60; std::out_of_range outside the map. A character the
  // line does not hold reads as a blank, as ReadFixed would pad it.
  int16_t Ground(int x, int y) const;
  int16_t Overlay(int x, int y) const;
  // Tiles 0..186 (the bytes 69..255); std::invalid_argument otherwise.
  // The cell's third character is kept.
  void SetCell(int x, int y, int16_t ground, int16_t overlay);
  int16_t Flag(int tile) const;  // tile 1..144, from the attribute line

  static std::array<std::string, 75> BlankColumns();
  static std::array<WarpRecord, 15> UnusedWarps();
};

std::string MapPath(const std::string& name);

// A tile number from a column line's character, and a TileFlags entry from
// an attribute character (a digit gives its value, anything else 0).
int16_t TileFromChar(char c);
int16_t FlagFromChar(char c);

// Reads the fields in file order.
MapFileData ReadMapFields(FieldReader& reader);
// ReadMapFields in the pieces that LoadMap reads one after the other, with
// the tileset load between the first two: the head fields through the
// tileset number, the rest of the head (world/map_fields.h), the column lines
// and the attribute line, then one warp record.
void ReadMapHead(FieldReader& reader, MapFileData& map);
void ReadMapSettings(FieldReader& reader, MapFileData& map);
void ReadMapCells(FieldReader& reader, MapFileData& map);
WarpRecord ReadWarpRecord(FieldReader& reader);
// The map file's text: every field on its own line, CR LF. Text fields are
// quoted where the reader needs it; std::invalid_argument for a field that no
// spelling reads back.
std::string EncodeMap(const MapFileData& map);

void ResetMapState(Game& g);
// Puts a map file's fields into the map state, as LoadMap leaves it: the name
// (cut or padded to 8 characters), the scalars, the lead's position when
// placeLead is -1, the cells, the tile flags and the warps.
void ApplyMapFile(Game& g, const std::string& name, const MapFileData& map, int16_t placeLead);
void LoadMap(Game& g, const std::string& name, int16_t placeLead, int16_t loadTileset);

}  // namespace vr
