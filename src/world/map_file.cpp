// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "world/map_file.h"

#include <stdexcept>

#include "base/field_reader.h"
#include "base/game.h"
#include "world/field_text.h"
#include "world/map_fields.h"
#include "world/tile_store.h"

namespace vr {

namespace {

constexpr int kNameWidth = 8;

// Cells count from 1, and the callers index columns[x - 1] straight after this check, so it has to
// come first.
void CheckCell(int x, int y) {
  if (x < 1 || x > kMapCols || y < 1 || y > kMapRows)
    throw std::out_of_range("map cell (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside the 75 x 60 map");
}

// A blank is byte 32, so a cell missing from a short line becomes tile 32 - 69 = -37, not tile 0,
// while a missing attribute character becomes flag 0.
char CharAt(const std::string& line, size_t i) { return i < line.size() ? line[i] : ' '; }

// The upper bound keeps base plus tile within one byte: 186 gives 255, and 187 would wrap to 0.
char TileChar(int16_t tile, const char* layer, int x, int y) {
  if (tile < 0 || tile > 255 - kTileCharBase)
    throw std::invalid_argument(std::string(layer) + " tile " + std::to_string(tile) + " at (" + std::to_string(x) +
                                ", " + std::to_string(y) + ") cannot be written to a map file (0..186 can)");
  return static_cast<char>(static_cast<uint8_t>(kTileCharBase + tile));
}

void AppendLine(std::string& out, const std::string& field) {
  out += field;
  out += "\r\n";
}

void AppendInt(std::string& out, int16_t value) { AppendLine(out, std::to_string(value)); }

// Padding comes before encoding, so an empty name becomes eight blanks, and its leading blank then
// makes EncodeStringField quote it.
void AppendFixed(std::string& out, const std::string& text, size_t width, const std::string& what) {
  AppendLine(out, EncodeStringField(PadRight(text, width), FieldKind::Fixed, what));
}

}  // namespace

// Each "FE " is one cell, F for ground tile 1 and E for overlay 0; sixty of them fill the 180
// characters of a line.
std::array<std::string, 75> MapFileData::BlankColumns() {
  std::string line;
  for (int y = 0; y < kMapRows; ++y) line += "FE ";
  std::array<std::string, 75> columns;
  columns.fill(line);
  return columns;
}

std::array<WarpRecord, 15> MapFileData::UnusedWarps() {
  std::array<WarpRecord, 15> warps;
  warps.fill(UnusedWarp());
  return warps;
}

// The cast to unsigned comes first because char may be signed: byte 200 must give tile 131, not
// -125. Bytes below 69 give negative tiles.
int16_t TileFromChar(char c) { return static_cast<int16_t>(static_cast<uint8_t>(c) - kTileCharBase); }

int16_t FlagFromChar(char c) { return c >= '0' && c <= '9' ? static_cast<int16_t>(c - '0') : 0; }

// Row y starts at index 3 * y - 3, so row 1 is at 0 and row 60 at 177; the overlay stands one
// character further on.
int16_t MapFileData::Ground(int x, int y) const {
  CheckCell(x, y);
  return TileFromChar(CharAt(columns[x - 1], static_cast<size_t>(3 * y - 3)));
}

int16_t MapFileData::Overlay(int x, int y) const {
  CheckCell(x, y);
  return TileFromChar(CharAt(columns[x - 1], static_cast<size_t>(3 * y - 2)));
}

void MapFileData::SetCell(int x, int y, int16_t ground, int16_t overlay) {
  CheckCell(x, y);
  // Both characters are made before the line is touched, so a tile that is refused leaves the cell
  // as it was.
  char g = TileChar(ground, "ground", x, y);
  char o = TileChar(overlay, "overlay", x, y);
  std::string& line = columns[x - 1];
  if (line.size() < static_cast<size_t>(kColumnLineChars)) line.resize(kColumnLineChars, ' ');
  line[static_cast<size_t>(3 * y - 3)] = g;
  line[static_cast<size_t>(3 * y - 2)] = o;
}

int16_t MapFileData::Flag(int tile) const {
  if (tile < 1 || tile > kTileCount)
    throw std::out_of_range("tile " + std::to_string(tile) + " is outside the tileset's 1..144");
  return FlagFromChar(CharAt(attributes, static_cast<size_t>(tile - 1)));
}

// Names are kept padded to eight characters, and the padding must not get into the path: "TOWN
// " gives "Maps/TOWN.MAP".
std::string MapPath(const std::string& name) { return "Maps/" + TrimRight(name) + ".MAP"; }

namespace {

// MapHeadRowsAreWhole guarantees that a row has either a number or a name, so the else branch
// never meets a null member pointer.
void ReadHeadField(FieldReader& reader, MapFileData& map, const MapHeadField& field) {
  if (field.number) map.*field.number = reader.ReadInt();
  else map.*field.name = reader.ReadFixed(kNameWidth);
}

// The head fields up to and including the tileset number come first, since
// the game cuts its sheets before it reads on.
constexpr size_t kHeadFieldsBeforeSheets = 3;
// Stops the build if a row is put in ahead of the tileset, which would move the split between
// ReadMapHead and ReadMapSettings.
static_assert(kMapHeadFields[kHeadFieldsBeforeSheets - 1].property == "tileset");

}  // namespace

const MapHeadField& MapHeadFieldOf(std::string_view property) {
  for (const MapHeadField& f : kMapHeadFields)
    if (f.property == property) return f;
  throw std::out_of_range("no map head field " + std::string(property));
}

int MapHeadLine(std::string_view property) {
  return static_cast<int>(&MapHeadFieldOf(property) - kMapHeadFields.data()) + 1;
}

void ReadMapHead(FieldReader& reader, MapFileData& map) {
  for (size_t i = 0; i < kHeadFieldsBeforeSheets; ++i) ReadHeadField(reader, map, kMapHeadFields[i]);
}

void ReadMapSettings(FieldReader& reader, MapFileData& map) {
  for (size_t i = kHeadFieldsBeforeSheets; i < kMapHeadFields.size(); ++i)
    ReadHeadField(reader, map, kMapHeadFields[i]);
}

// The attribute line is read as a free field, so it can come back shorter than 144 characters;
// Flag then takes the missing ones as 0.
void ReadMapCells(FieldReader& reader, MapFileData& map) {
  for (auto& line : map.columns) line = reader.ReadFixed(kColumnLineChars);
  map.attributes = reader.ReadStr();
}

WarpRecord ReadWarpRecord(FieldReader& reader) {
  WarpRecord w;
  w.X1 = reader.ReadInt();
  w.Y1 = reader.ReadInt();
  w.X2 = reader.ReadInt();
  w.Y2 = reader.ReadInt();
  w.DestX = reader.ReadInt();
  w.DestY = reader.ReadInt();
  w.DestMap = reader.ReadFixed(kNameWidth);
  return w;
}

MapFileData ReadMapFields(FieldReader& reader) {
  MapFileData map;
  ReadMapHead(reader, map);
  ReadMapSettings(reader, map);
  ReadMapCells(reader, map);
  for (auto& w : map.warps) w = ReadWarpRecord(reader);
  return map;
}

// Writes in the order ReadMapFields reads: 9 head lines, 75 columns, 1 attribute line and 15 * 7
// warp lines, 190 in all. A change to the order here needs the same change there.
std::string EncodeMap(const MapFileData& map) {
  std::string out;
  for (const MapHeadField& field : kMapHeadFields) {
    if (field.number) AppendInt(out, map.*field.number);
    else AppendFixed(out, map.*field.name, kNameWidth, std::string(field.what));
  }
  for (size_t x = 0; x < map.columns.size(); ++x)
    AppendFixed(out, map.columns[x], kColumnLineChars, "column line " + std::to_string(x + 1));
  AppendLine(out, EncodeStringField(map.attributes, FieldKind::Free, "the attribute line"));
  for (size_t w = 0; w < map.warps.size(); ++w) {
    const auto& warp = map.warps[w];
    for (int16_t v : {warp.X1, warp.Y1, warp.X2, warp.Y2, warp.DestX, warp.DestY}) AppendInt(out, v);
    AppendFixed(out, warp.DestMap, kNameWidth, "the map name of warp " + std::to_string(w + 1));
  }
  return out;
}

// Only the name and the warps are cleared; the cells, tile flags and head values of the previous
// map stay until ApplyMapFile overwrites them.
void ResetMapState(Game& g) {
  g.MapName = std::string(kNameWidth, ' ');
  for (auto& w : g.Warp) w = UnusedWarp();
}

void ApplyMapFile(Game& g, const std::string& name, const MapFileData& map, int16_t placeLead) {
  g.MapName = PadRight(name, kNameWidth);
  for (const MapHeadField& field : kMapHeadFields) {
    // Head fields without a state member, such as header1, match neither test and are dropped
    // here.
    if (field.stateNumber) g.*field.stateNumber = map.*field.number;
    if (field.stateText) g.*field.stateText = map.*field.name;
  }
  // Only -1 places the lead; any other value, 1 included, leaves its position alone.
  if (placeLead == -1) {
    g.PartyPos(1).X = map.startX;
    g.PartyPos(1).Y = map.startY;
  }
  for (int w = 1; w <= 15; ++w) g.Warp(w) = map.warps[static_cast<size_t>(w - 1)];
  for (int x = 1; x <= kMapCols; ++x) {
    for (int y = 1; y <= kMapRows; ++y) {
      // Tile numbers are stored unchecked, negative ones too. IsBlocked later raises an error for
      // a ground tile outside 1..144 but takes an overlay of 0 or less as none.
      g.MapGrid(x, y, 1) = map.Ground(x, y);
      g.MapGrid(x, y, 2) = map.Overlay(x, y);
    }
  }
  for (int i = 1; i <= kTileCount; ++i) g.TileFlags(i) = map.Flag(i);
}

// The steps share one reader, whose position decides which field comes next, so their order must
// follow the file. An exception on the way leaves the new name and unused warps beside the old
// map's cells.
void LoadMap(Game& g, const std::string& name, int16_t placeLead, int16_t loadTileset) {
  ResetMapState(g);
  g.MapName = PadRight(name, kNameWidth);
  FieldReader reader = FieldReader::Open(g.m.Folder(), MapPath(name));
  MapFileData file;

  ReadMapHead(reader, file);
  // Set ahead of ApplyMapFile because the sheet name is built from it, tileset 3 giving "Tiles3";
  // ApplyMapFile later stores the same value again.
  g.TilesetIndex = file.tileset;
  // The sheets are cut with the rest of the map still unread.
  if (loadTileset == -1) LoadSheets(g, "Tiles" + std::to_string(g.TilesetIndex));

  ReadMapSettings(reader, file);
  ReadMapCells(reader, file);
  for (auto& w : file.warps) w = ReadWarpRecord(reader);
  ApplyMapFile(g, name, file, placeLead);
}

}  // namespace vr
