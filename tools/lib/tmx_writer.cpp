// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Writing a game map and its events as a Tiled map, laid out the way Tiled
// itself writes one (properties in name order), so that saving the map in
// Tiled changes as little as possible.
#include <map>

#include "base/game.h"
#include "map_walk.h"
#include "text_codec.h"
#include "tiled_ids.h"
#include "tiled_map.h"
#include "tiled_xml_printer.h"
#include "tool_error.h"
#include "world/map_fields.h"

namespace vr::tool {

namespace {

// A custom property: an int, or a string held in the game's bytes.
struct PropertyValue {
  // Set for an int property. When it is empty the value is in text, and PrintProperties goes by
  // this field alone.
  std::optional<int> number;
  std::string text;
};

// Properties by name, the order in which Tiled writes them.
using PropertyList = std::map<std::string, PropertyValue>;

void AddInt(PropertyList& list, const std::string& name, int value) { list[name] = {value, ""}; }

// A string that BytesToUtf8 refuses stops the whole write with an error naming its place, rather
// than going missing from the map unseen.
void AddString(PropertyList& list, const std::string& name, const std::string& bytes, const std::string& where) {
  std::optional<std::string> utf8 = BytesToUtf8(bytes);
  if (!utf8)
    throw ToolError(where + ": the " + name + " \"" + bytes +
                    "\" holds a control character, which a Tiled map cannot hold");
  list[name] = {std::nullopt, *utf8};
}

void PrintProperties(TiledXmlPrinter& p, const PropertyList& list) {
  p.OpenElement("properties");
  for (const auto& [name, value] : list) {
    p.OpenElement("property");
    p.PushAttribute("name", name.c_str());
    // Tiled reads a property without a type as a string, so only ints carry one.
    if (value.number) {
      p.PushAttribute("type", "int");
      p.PushAttribute("value", *value.number);
    } else {
      p.PushAttribute("value", value.text);
    }
    p.CloseElement();
  }
  p.CloseElement();
}

// The flag ground picks both the grid to read and the range it allows: a ground cell needs a tile
// from 1 to kGameTiles, while an overlay cell may also be 0, for nothing there.
void PrintLayer(TiledXmlPrinter& p, int id, const char* name, const MapFileData& map, bool ground,
                const std::string& mapFile) {
  std::string csv = "\n";
  for (int y = 1; y <= kMapRows; ++y) {
    for (int x = 1; x <= kMapColumns; ++x) {
      int t = ground ? map.Ground(x, y) : map.Overlay(x, y);
      bool valid = ground ? (t >= 1 && t <= kGameTiles) : (t >= 0 && t <= kGameTiles);
      if (!valid)
        throw ToolError(At(mapFile, "column " + std::to_string(x) + ", row " + std::to_string(y),
                           std::string(ground ? "ground" : "overlay") + " tile " + std::to_string(t) +
                               " is not a game tile (" + (ground ? "1" : "0") + "..144), so Tiled cannot show it"));
      // Layer data holds global tile numbers: the id in the tileset plus the firstgid, which
      // WriteTmx sets to 1. Id 0 is thus written as 1, and the two must change together. A 0 stays
      // 0, Tiled's empty cell.
      csv += std::to_string(t == 0 ? 0 : TiledIdOfTile(t) + 1);
      // Each cell but the map's last is followed by a comma, also at a row's end. A grid of 3 by 2
      // would read 1,2,3, and then 4,5,6 with no comma after the 6.
      if (x < kMapColumns || y < kMapRows) csv += ",";
    }
    csv += "\n";
  }
  p.OpenElement("layer");
  p.PushAttribute("id", id);
  p.PushAttribute("name", name);
  p.PushAttribute("width", kMapColumns);
  p.PushAttribute("height", kMapRows);
  p.OpenElement("data");
  p.PushAttribute("encoding", "csv");
  p.PushText(csv.c_str());
  p.CloseElement();
  p.CloseElement();
}

// All six numbers must be -1; the destination's name does not count. WriteTmx counts with this
// test and PrintWarps skips with it, which keeps nextobjectid in step with the objects written.
bool IsUnusedWarp(const WarpRecord& w) {
  return w.X1 == -1 && w.Y1 == -1 && w.X2 == -1 && w.Y2 == -1 && w.DestX == -1 && w.DestY == -1;
}

// An object over the cells (x1, y1)..(x2, y2), with its properties.
void PrintObject(TiledXmlPrinter& p, int& objectId, int x1, int y1, int x2, int y2, const PropertyList& properties) {
  p.OpenElement("object");
  // The counter belongs to WriteTmx and runs on through both object groups, as ids must be unique
  // in the whole map.
  p.PushAttribute("id", objectId++);
  // Cells count from 1 and pixels from 0, and both corners belong to the object: columns 3 to 5
  // start 2 tiles from the left and are 3 tiles wide.
  p.PushAttribute("x", (x1 - 1) * kTilePixels);
  p.PushAttribute("y", (y1 - 1) * kTilePixels);
  p.PushAttribute("width", (x2 - x1 + 1) * kTilePixels);
  p.PushAttribute("height", (y2 - y1 + 1) * kTilePixels);
  PrintProperties(p, properties);
  p.CloseElement();
}

PropertyList MapProperties(const MapFileData& map, const TmxLayout& layout, const std::string& mapFile) {
  PropertyList list;
  for (const MapHeadField& field : kMapHeadFields) {
    const std::string name(field.property);
    // A null member pointer in number marks a string field. Those are written only when the layout
    // asks for the event file.
    if (field.number) AddInt(list, name, map.*field.number);
    else if (layout.writeEventFile)
      AddString(list, name, TrimRight(map.*field.name), mapFile + ":" + std::string(field.what));
  }
  // Goes in as it was read, without the TrimRight given to the string fields above.
  if (layout.writeAttributes) AddString(list, "attributes", map.attributes, mapFile + ":attribute line");
  return list;
}

void PrintWarps(TiledXmlPrinter& p, int& objectId, const MapFileData& map, const std::string& mapFile) {
  for (size_t i = 0; i < map.warps.size(); ++i) {
    const WarpRecord& w = map.warps[i];
    // A skipped warp still uses up its number: if warp 1 is unused, warp 2 becomes the object with
    // id 1 but keeps index 2.
    if (IsUnusedWarp(w)) continue;
    const std::string where = mapFile + ":warp " + std::to_string(i + 1);
    // Equal corners are fine and make a single cell. Columns 5 to 3 would give a width of -1
    // tiles.
    if (w.X2 < w.X1 || w.Y2 < w.Y1)
      throw ToolError(At(mapFile, "warp " + std::to_string(i + 1),
                         "the rectangle runs from column " + std::to_string(w.X1) + ", row " + std::to_string(w.Y1) +
                             " to column " + std::to_string(w.X2) + ", row " + std::to_string(w.Y2) +
                             ", which Tiled cannot draw"));
    PropertyList props;
    AddString(props, "destMap", TrimRight(w.DestMap), where);
    AddInt(props, "destX", w.DestX);
    AddInt(props, "destY", w.DestY);
    AddInt(props, "index", static_cast<int>(i + 1));
    PrintObject(p, objectId, w.X1, w.Y1, w.X2, w.Y2, props);
  }
}

void PrintEvents(TiledXmlPrinter& p, int& objectId, const std::vector<EventRecord>& events,
                 const std::string& eventFile) {
  for (size_t i = 0; i < events.size(); ++i) {
    const EventRecord& e = events[i];
    const std::string where = eventFile + ":record " + std::to_string(i + 1);
    const std::optional<int> column = EventColumn(e);
    if (!column)
      throw ToolError(where + ": the column field \"" + e.column +
                      "\" is not a number, so the event has no place on the map");
    PropertyList props;
    AddString(props, "item", e.item, where);
    // Keeps the record's place in the event file, from 1, with the object itself, so it does not
    // depend on the order of objects in the group.
    AddInt(props, "order", static_cast<int>(i + 1));
    AddString(props, "text", e.text, where);
    // The names count on from 5: the first of these fields becomes unused5. Empty ones are left
    // out.
    for (size_t k = 0; k < e.unused.size(); ++k)
      if (!e.unused[k].empty()) AddString(props, "unused" + std::to_string(k + 5), e.unused[k], where);
    PrintObject(p, objectId, *column, e.row, *column, e.row, props);
  }
}

}  // namespace

std::string WriteTmx(const MapFileData& map, const std::vector<EventRecord>& events, const TmxLayout& layout,
                     const std::string& mapFile, const std::string& eventFile) {
  // nextobjectid is an attribute of the map element, so the objects are counted before any is
  // printed. With 3 used warps and 10 events they take ids 1 to 13, and 14 comes next.
  int usedWarps = 0;
  for (const WarpRecord& w : map.warps) usedWarps += IsUnusedWarp(w) ? 0 : 1;
  const int nextObjectId = 1 + usedWarps + static_cast<int>(events.size());

  TiledXmlPrinter p;
  p.OpenElement("map");
  p.PushAttribute("version", "1.10");
  p.PushAttribute("orientation", "orthogonal");
  p.PushAttribute("renderorder", "right-down");
  p.PushAttribute("width", kMapColumns);
  p.PushAttribute("height", kMapRows);
  p.PushAttribute("tilewidth", kTilePixels);
  p.PushAttribute("tileheight", kTilePixels);
  p.PushAttribute("infinite", 0);
  // The two layers and two object groups below take ids 1 to 4.
  p.PushAttribute("nextlayerid", 5);
  p.PushAttribute("nextobjectid", nextObjectId);
  PrintProperties(p, MapProperties(map, layout, mapFile));
  p.OpenElement("tileset");
  p.PushAttribute("firstgid", 1);
  p.PushAttribute("source", layout.tsxSource);
  p.CloseElement();
  PrintLayer(p, 1, "Ground", map, true, mapFile);
  PrintLayer(p, 2, "Overlay", map, false, mapFile);
  int objectId = 1;
  p.OpenElement("objectgroup");
  p.PushAttribute("id", 3);
  p.PushAttribute("name", "Warps");
  PrintWarps(p, objectId, map, mapFile);
  p.CloseElement();
  p.OpenElement("objectgroup");
  p.PushAttribute("id", 4);
  p.PushAttribute("name", "Events");
  PrintEvents(p, objectId, events, eventFile);
  p.CloseElement();
  p.CloseElement();
  return p.Text();
}

std::string WriteTsx(int tileset, const std::string& imageSource, const Collisions& collisions) {
  TiledXmlPrinter p;
  p.OpenElement("tileset");
  p.PushAttribute("version", "1.10");
  p.PushAttribute("name", "Tiles" + std::to_string(tileset));
  p.PushAttribute("tilewidth", kTilePixels);
  p.PushAttribute("tileheight", kTilePixels);
  p.PushAttribute("tilecount", kTiledTileCount);
  p.PushAttribute("columns", 16);
  p.OpenElement("image");
  p.PushAttribute("source", imageSource);
  p.PushAttribute("width", 320);
  p.PushAttribute("height", 200);
  p.CloseElement();
  for (int id = 0; id < kTiledTileCount; ++id) {
    int t = TileOfTiledId(id);
    // An id without a game tile gives 0, which must be tested first, since t - 1 is the index into
    // the collisions. Tiles with collision 0 are left out.
    if (t == 0 || collisions[static_cast<size_t>(t - 1)] == 0) continue;
    p.OpenElement("tile");
    p.PushAttribute("id", id);
    PropertyList props;
    AddInt(props, "collision", collisions[static_cast<size_t>(t - 1)]);
    PrintProperties(p, props);
    p.CloseElement();
  }
  p.CloseElement();
  return p.Text();
}

}  // namespace vr::tool
