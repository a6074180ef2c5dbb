// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "program/live_reload.h"

#include <algorithm>

#include "base/field_reader.h"
#include "base/game.h"
#include "machine/game_folder.h"
#include "program/events.h"
#include "video/palette.h"
#include "world/map_file.h"
#include "world/map_view.h"
#include "world/tile_store.h"

namespace vr {

namespace {

bool StartsWith(std::string_view path, std::string_view start) {
  return path.size() >= start.size() && SameIgnoringCase(path.substr(0, start.size()), start);
}

std::string Shown(std::string gamePath) {
  std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
  return gamePath;
}

bool InsideMap(const MapCell& cell) {
  return cell.first >= 1 && cell.first <= kMapCols && cell.second >= 1 && cell.second <= kMapRows;
}

// The view drawn anew and shown at once, as an overlay on the map ends.
void ShowView(Game& g) {
  DrawMapView(g, 0, 0);
  LoadPal(g, "Game");
}

}  // namespace

std::vector<std::string> FilesOfMapInPlay(const Game& g) {
  std::vector<std::string> files{Shown(MapPath(TrimRight(g.MapName))), "Images/Player1.GPX",
                                 "Images/Tiles" + std::to_string(g.TilesetIndex) + ".GPX", Shown(PalettePath("Game"))};
  if (UpperCase(Trim(g.EventFileName)) != "NULL") files.push_back(Shown(EventPath(g.EventFileName)));
  return files;
}

bool UsedByMapInPlay(const Game& g, const std::string& path) {
  if (StartsWith(path, "Items/")) return true;
  for (const std::string& file : FilesOfMapInPlay(g))
    if (SameIgnoringCase(file, path)) return true;
  return false;
}

void SwitchMap(Game& g, const std::string& name, std::optional<MapCell> cell) {
  // Every file that can fail is read before the game changes: the palette
  // and the map here, the sheets before the map state is replaced.
  ReadPaletteFile(g, "Game");
  FieldReader reader = FieldReader::Open(g.m.Folder(), MapPath(name));
  const MapFileData file = ReadMapFields(reader);
  try {
    // Always cut anew: the store may hold another tileset than the map
    // state's number says (a new game cuts Tiles1 whatever Town1 names),
    // and entering the map shows its own.
    LoadSheets(g, "Tiles" + std::to_string(file.tileset));
  } catch (...) {
    // A picture that failed has left the frame and the palette dark; the
    // sheets already in the store are the old ones.
    ShowView(g);
    throw;
  }
  ResetMapState(g);
  ApplyMapFile(g, name, file, -1);
  if (cell && InsideMap(*cell)) {
    g.PartyPos(1).X = cell->first;
    g.PartyPos(1).Y = cell->second;
  }
  ShowView(g);
}

void ReloadMapInPlay(Game& g) { SwitchMap(g, TrimRight(g.MapName), MapCell{g.PartyPos(1).X, g.PartyPos(1).Y}); }

}  // namespace vr
