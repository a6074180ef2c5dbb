// Writing a game map and its events as a Tiled map, laid out the way Tiled
// itself writes one (properties in name order), so that saving the map in
// Tiled changes as little as possible.
#include <cctype>

#include "base/game.h"
#include "tiled_ids.h"
#include "tiled_map.h"
#include "text_codec.h"
#include "tool_error.h"

namespace vr::tool {

namespace {

std::string Escape(const std::string& utf8) {
  std::string s;
  for (char c : utf8) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      case '\t': s += "&#9;"; break;
      default: s += c;
    }
  }
  return s;
}

std::string IntProperty(const std::string& indent, const char* name, int value) {
  return indent + "<property name=\"" + name + "\" type=\"int\" value=\"" + std::to_string(value) + "\"/>\n";
}

std::string StringProperty(const std::string& indent, const char* name, const std::string& bytes,
                           const std::string& where) {
  std::optional<std::string> utf8 = BytesToUtf8(bytes);
  if (!utf8)
    throw ToolError(where + ": the " + name + " \"" + bytes + "\" holds a control character, which a Tiled map cannot hold");
  return indent + "<property name=\"" + name + "\" value=\"" + Escape(*utf8) + "\"/>\n";
}

std::string LayerXml(int id, const char* name, const MapFileData& map, bool ground, const std::string& mapFile) {
  std::string s = " <layer id=\"" + std::to_string(id) + "\" name=\"" + name + "\" width=\"75\" height=\"60\">\n";
  s += "  <data encoding=\"csv\">\n";
  for (int y = 1; y <= kMapRows; ++y) {
    for (int x = 1; x <= kMapColumns; ++x) {
      int t = ground ? map.Ground(x, y) : map.Overlay(x, y);
      bool valid = ground ? (t >= 1 && t <= kGameTiles) : (t >= 0 && t <= kGameTiles);
      if (!valid)
        throw ToolError(At(mapFile, "column " + std::to_string(x) + ", row " + std::to_string(y),
                           std::string(ground ? "ground" : "overlay") + " tile " + std::to_string(t) +
                               " is not a game tile (" + (ground ? "1" : "0") + "..144), so Tiled cannot show it"));
      s += std::to_string(t == 0 ? 0 : TiledIdOfTile(t) + 1);
      if (x < kMapColumns || y < kMapRows) s += ",";
    }
    s += "\n";
  }
  s += "</data>\n </layer>\n";
  return s;
}

bool IsUnusedWarp(const WarpRecord& w) {
  return w.X1 == -1 && w.Y1 == -1 && w.X2 == -1 && w.Y2 == -1 && w.DestX == -1 && w.DestY == -1;
}

std::string RectAttributes(int x1, int y1, int x2, int y2) {
  return "x=\"" + std::to_string((x1 - 1) * kTilePixels) + "\" y=\"" + std::to_string((y1 - 1) * kTilePixels) +
         "\" width=\"" + std::to_string((x2 - x1 + 1) * kTilePixels) + "\" height=\"" +
         std::to_string((y2 - y1 + 1) * kTilePixels) + "\"";
}

// The column field of an event as a map column, when it is a plain number.
bool ColumnNumber(const std::string& text, int& column) {
  std::string t = Trim(text);
  size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
  if (i == t.size() || t.size() > 6) return false;
  for (size_t k = i; k < t.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
  column = std::stoi(t);
  return true;
}

}  // namespace

std::string WriteTmx(const MapFileData& map, const std::vector<EventRecord>& events, const TmxLayout& layout,
                     const std::string& mapFile, const std::string& eventFile) {
  int objectId = 1;
  std::string warps, objects;
  for (size_t i = 0; i < map.warps.size(); ++i) {
    const WarpRecord& w = map.warps[i];
    if (IsUnusedWarp(w)) continue;
    std::string where = mapFile + ":warp " + std::to_string(i + 1);
    if (w.X2 < w.X1 || w.Y2 < w.Y1)
      throw ToolError(At(mapFile, "warp " + std::to_string(i + 1),
                         "the rectangle runs from column " + std::to_string(w.X1) + ", row " + std::to_string(w.Y1) +
                             " to column " + std::to_string(w.X2) + ", row " + std::to_string(w.Y2) +
                             ", which Tiled cannot draw"));
    warps += "  <object id=\"" + std::to_string(objectId++) + "\" " + RectAttributes(w.X1, w.Y1, w.X2, w.Y2) + ">\n";
    warps += "   <properties>\n";
    warps += StringProperty("    ", "destMap", TrimRight(w.DestMap), where);
    warps += IntProperty("    ", "destX", w.DestX);
    warps += IntProperty("    ", "destY", w.DestY);
    warps += IntProperty("    ", "index", static_cast<int>(i + 1));
    warps += "   </properties>\n  </object>\n";
  }
  for (size_t i = 0; i < events.size(); ++i) {
    const EventRecord& e = events[i];
    std::string where = eventFile + ":record " + std::to_string(i + 1);
    int column = 0;
    if (!ColumnNumber(e.column, column))
      throw ToolError(where + ": the column field \"" + e.column + "\" is not a number, so the event has no place on the map");
    objects += "  <object id=\"" + std::to_string(objectId++) + "\" " + RectAttributes(column, e.row, column, e.row) + ">\n";
    objects += "   <properties>\n";
    objects += StringProperty("    ", "item", e.item, where);
    objects += IntProperty("    ", "order", static_cast<int>(i + 1));
    objects += StringProperty("    ", "text", e.text, where);
    for (size_t k = 0; k < e.unused.size(); ++k)
      if (!e.unused[k].empty()) {
        std::string name = "unused" + std::to_string(k + 5);
        objects += StringProperty("    ", name.c_str(), e.unused[k], where);
      }
    objects += "   </properties>\n  </object>\n";
  }

  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"75\" height=\"60\" "
       "tilewidth=\"20\" tileheight=\"20\" infinite=\"0\" nextlayerid=\"5\" nextobjectid=\"" +
       std::to_string(objectId) + "\">\n";
  s += " <properties>\n";
  s += IntProperty("  ", "animValue", map.animValue);
  if (layout.writeAttributes) s += StringProperty("  ", "attributes", map.attributes, mapFile + ":attribute line");
  s += IntProperty("  ", "defaultTile", map.defaultTile);
  s += IntProperty("  ", "encounters", map.encounters);
  if (layout.writeEventFile) s += StringProperty("  ", "eventFile", TrimRight(map.eventFile), mapFile + ":event file name");
  s += IntProperty("  ", "header1", map.header1);
  s += IntProperty("  ", "header2", map.header2);
  s += IntProperty("  ", "startX", map.startX);
  s += IntProperty("  ", "startY", map.startY);
  s += IntProperty("  ", "tileset", map.tileset);
  s += " </properties>\n";
  s += " <tileset firstgid=\"1\" source=\"" + Escape(layout.tsxSource) + "\"/>\n";
  s += LayerXml(1, "Ground", map, true, mapFile);
  s += LayerXml(2, "Overlay", map, false, mapFile);
  s += " <objectgroup id=\"3\" name=\"Warps\">\n" + warps + " </objectgroup>\n";
  s += " <objectgroup id=\"4\" name=\"Events\">\n" + objects + " </objectgroup>\n";
  s += "</map>\n";
  return s;
}

std::string WriteTsx(int tileset, const std::string& imageSource, const Collisions& collisions) {
  std::string name = "Tiles" + std::to_string(tileset);
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<tileset version=\"1.10\" name=\"" + name +
       "\" tilewidth=\"20\" tileheight=\"20\" tilecount=\"160\" columns=\"16\">\n";
  s += " <image source=\"" + Escape(imageSource) + "\" width=\"320\" height=\"200\"/>\n";
  for (int id = 0; id < kTiledTileCount; ++id) {
    int t = TileOfTiledId(id);
    if (t == 0 || collisions[static_cast<size_t>(t - 1)] == 0) continue;
    s += " <tile id=\"" + std::to_string(id) + "\">\n  <properties>\n";
    s += IntProperty("   ", "collision", collisions[static_cast<size_t>(t - 1)]);
    s += "  </properties>\n </tile>\n";
  }
  s += "</tileset>\n";
  return s;
}

}  // namespace vr::tool
