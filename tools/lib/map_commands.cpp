// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// import-map and export-map: Tiled maps <-> a game folder's map and event
// files.
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "base/game.h"
#include "commands.h"
#include "game_files.h"
#include "host_files.h"
#include "machine/game_folder.h"
#include "map_import.h"
#include "map_names.h"
#include "palette_convert.h"
#include "picture_io.h"
#include "replace_guard.h"
#include "tiled_ids.h"
#include "tiled_map.h"
#include "world/map_fields.h"

namespace vr::tool {
namespace fs = std::filesystem;

namespace {

bool IsNullName(const std::string& name) { return UpperCase(Trim(name)) == "NULL"; }

// The first field in which two maps differ, or "" when they are the same.
std::string FirstMapDifference(const MapFileData& a, const MapFileData& b) {
  if (a == b) return "";
  for (const MapHeadField& field : kMapHeadFields)
    if (field.number ? a.*field.number != b.*field.number : a.*field.name != b.*field.name)
      return std::string(field.what);
  for (size_t x = 0; x < a.columns.size(); ++x)
    if (a.columns[x] != b.columns[x]) return "column line " + std::to_string(x + 1);
  if (a.attributes != b.attributes) return "the attribute line";
  for (size_t w = 0; w < a.warps.size(); ++w)
    if (a.warps[w] != b.warps[w]) return "warp " + std::to_string(w + 1);
  return "a field of the map";
}

// Overlays below 0 are no tiles to the game (it shows the ground and walks
// over them) and have no place in Tiled: they go out as empty cells, which
// import-map writes as 0, and the modder is told.
void ClearOverlaysBelowZero(const Console& c, const std::string& mapFile, MapFileData& map) {
  int cleared = 0;
  for (int x = 1; x <= kMapColumns; ++x)
    for (int y = 1; y <= kMapRows; ++y)
      // A ground tile Tiled cannot show either is refused with the layer.
      if (map.Overlay(x, y) < 0 && map.Ground(x, y) >= 1 && map.Ground(x, y) <= kGameTiles) {
        if (cleared++ == 0)
          c.err << At(mapFile, "column " + std::to_string(x) + ", row " + std::to_string(y),
                      "note: overlay " + std::to_string(map.Overlay(x, y)) +
                          " is no tile, and the game shows none there; Tiled shows the cell empty, and import-map "
                          "writes it as 0")
                << "\n";
        map.SetCell(x, y, map.Ground(x, y), 0);
      }
  if (cleared > 1)
    c.err << mapFile << ": note: " << cleared - 1 << (cleared == 2 ? " more overlay" : " more overlays")
          << " below 0 likewise\n";
}

// Where export-map writes the map: OUT/NAME.tmx for a folder, else OUT,
// which import-map will take the map's name from.
fs::path TmxTarget(const std::string& name, const std::string& out) {
  std::error_code ec;
  if (fs::is_directory(out, ec)) return fs::path(out) / (name + ".tmx");
  fs::path tmx(out);
  if (!SameIgnoringCase(tmx.extension().string(), ".tmx"))
    throw ToolError(out + ": not a folder, and not a .tmx file name");
  if (!SameIgnoringCase(tmx.stem().string(), name))
    throw ToolError(out + ": import-map takes a map's name from its file name, so map " + name + " goes into " + name +
                    ".tmx");
  return tmx;
}

std::string MapText(const std::string& tmx, const MapFileData& map) {
  std::string text;
  try {
    text = EncodeMap(map);
  } catch (const std::invalid_argument& e) {
    throw ToolError(tmx + ": " + e.what());
  }
  // The game must read back exactly what the map shows.
  MapFileData back =
      ReadFields(tmx + " (the map file as written)", ToBytes(text), [](FieldReader& r) { return ReadMapFields(r); });
  std::string diff = FirstMapDifference(map, back);
  if (!diff.empty()) throw ToolError(tmx + ": " + diff + " cannot be written so that the game reads it back unchanged");
  return text;
}

std::string EventText(const std::string& tmx, const TiledMap& t) {
  for (size_t i = 0; i < t.events.size(); ++i) {
    try {
      EncodeEvents({t.events[i]});
    } catch (const std::invalid_argument& e) {
      throw ToolError(tmx + ":" + t.eventSources[i] + ": " + e.what());
    }
  }
  std::string text = EncodeEvents(t.events);
  std::vector<EventRecord> back = ReadFields(tmx + " (the event file as written)", ToBytes(text),
                                             [](FieldReader& r) { return ReadEventRecords(r); });
  for (size_t i = 0; i < t.events.size(); ++i)
    if (i >= back.size() || t.events[i] != back[i])
      throw ToolError(tmx + ":" + t.eventSources[i] +
                      ": its fields cannot be written so that the game reads them back unchanged");
  if (back.size() != t.events.size()) throw ToolError(tmx + ": the event file would read back with extra records");
  return text;
}

}  // namespace

PreparedMap PrepareMapImport(const std::string& tmx) {
  PreparedMap p;
  p.tmx = tmx;
  p.name = fs::path(tmx).stem().string();
  if (const char* why = BadNameReason(p.name))
    throw ToolError(tmx + ": the map's name \"" + p.name + "\" comes from the file name and " + why);
  TiledMap t = ReadTmx(tmx);
  p.mapText = MapText(tmx, t.map);
  if (!IsNullName(t.map.eventFile)) {
    p.eventFile = TrimRight(t.map.eventFile);
    p.eventText = EventText(tmx, t);
  }
  p.tileset = t.map.tileset;
  p.tilesetFile = t.tilesetFile;
  p.warnings = std::move(t.warnings);
  return p;
}

void ExportMap(const Console& c, const std::string& gameDir, const std::string& name, const std::string& tmx) {
  if (const char* why = BadNameReason(name)) throw ToolError("map name \"" + name + "\": " + why);
  RequireGameFolder(gameDir);
  const fs::path tmxPath = TmxTarget(name, tmx);
  GameFolder folder(gameDir);
  OutputSet out;
  auto read = [&](const std::string& gamePath) {
    std::vector<uint8_t> bytes = ReadGameFile(folder, gamePath);
    out.ReadFrom(folder.ResolveExisting(gamePath));
    return bytes;
  };
  const std::string mapPath = MapPath(name);
  MapFileData map = ReadFields(ShownPath(mapPath), read(mapPath), [](FieldReader& r) { return ReadMapFields(r); });
  ClearOverlaysBelowZero(c, ShownPath(mapPath), map);
  std::vector<EventRecord> events;
  std::string eventShown;
  if (!IsNullName(map.eventFile)) {
    std::string eventPath = EventPath(TrimRight(map.eventFile));
    eventShown = ShownPath(eventPath);
    events = ReadFields(eventShown, read(eventPath), [](FieldReader& r) { return ReadEventRecords(r); });
  }

  const std::string sheet = "Tiles" + std::to_string(map.tileset);
  const std::string gpxPath = "Images\\" + sheet + ".GPX";
  GpxImage picture;
  try {
    picture = ParseGpx(read(gpxPath));
  } catch (const RuntimeError& e) {
    throw ToolError(ShownPath(gpxPath) + ": " + DescribeRuntimeError(e));
  }
  const std::string palPath = PalettePath("Game");
  PaletteTable palette =
      ReadFields(ShownPath(palPath), read(palPath), [](FieldReader& r) { return ReadPaletteFields(r); });

  fs::path outDir = tmxPath.parent_path();
  fs::path tsxPath = outDir / (sheet + ".tsx");
  fs::path pngPath = outDir / (sheet + ".png");
  Collisions collisions{};
  TmxLayout layout;
  layout.tsxSource = sheet + ".tsx";
  layout.writeAttributes = !CollisionsOfLine(map.attributes, collisions);
  layout.writeEventFile = TrimRight(map.eventFile) != tmxPath.stem().string();
  bool writeTsx = true;
  std::error_code ec;
  if (fs::exists(tsxPath, ec)) {
    // Several maps may share one tileset file: keep the one there, and when
    // it says something else about collisions give this map its own
    // attribute line.
    try {
      Collisions existing = ReadTsxCollisions(tsxPath.string());
      writeTsx = false;
      if (!layout.writeAttributes && existing != collisions) {
        layout.writeAttributes = true;
        c.err << tsxPath.string() << ": note: kept as it is; its collision values differ from " << ShownPath(mapPath)
              << "'s, so the map carries its own attribute line\n";
      }
    } catch (const ToolError&) {
      // Not a tileset that a map can use: replaced, if --force allows it.
    }
  }
  if (layout.writeAttributes && writeTsx) {
    // The tileset shows what the game makes of the line.
    for (int t = 1; t <= 144; ++t) collisions[static_cast<size_t>(t - 1)] = map.Flag(t);
  }

  IndexedImage image;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.pixels = picture.data;
  image.pixels.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
  image.palette = ColoursFromPalette(palette, ShownPath(palPath), c.err);

  AddOutput(c, out, tmxPath, WriteTmx(map, events, layout, ShownPath(mapPath), eventShown));
  if (writeTsx) AddOutput(c, out, tsxPath, WriteTsx(map.tileset, sheet + ".png", collisions));
  AddOutput(c, out, pngPath, EncodeIndexedPng(image, pngPath.string()));
  out.Commit();
}

}  // namespace vr::tool
