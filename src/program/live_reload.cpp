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

bool EndsWith(std::string_view path, std::string_view end) {
  return path.size() >= end.size() && SameIgnoringCase(path.substr(path.size() - end.size()), end);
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

bool IsSheetPicture(const std::string& path) {
  return SameIgnoringCase(path, "Images/Player1.GPX") || (StartsWith(path, "Images/Tiles") && EndsWith(path, ".GPX"));
}

void SwitchMap(Game& g, const std::string& name, std::optional<MapCell> cell, bool sheetsChanged) {
  // Every file that can fail is read before the game changes: the palette
  // and the map here, the sheets before the map state is replaced.
  ReadPaletteFile(g, "Game");
  FieldReader reader = FieldReader::Open(g.m.Folder(), MapPath(name));
  const MapFileData file = ReadMapFields(reader);
  try {
    if (sheetsChanged || file.tileset != g.TilesetIndex) LoadSheets(g, "Tiles" + std::to_string(file.tileset));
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

void ReloadMapInPlay(Game& g, bool sheetsChanged) {
  SwitchMap(g, TrimRight(g.MapName), MapCell{g.PartyPos(1).X, g.PartyPos(1).Y}, sheetsChanged);
}

}  // namespace vr
