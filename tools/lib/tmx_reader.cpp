// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Reading a Tiled map into the game's map fields and event records.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "base/game.h"
#include "map_names.h"
#include "tiled_ids.h"
#include "tiled_map.h"
#include "tool_error.h"
#include "world/map_fields.h"
#include "xml_props.h"

namespace vr::tool {
namespace fs = std::filesystem;
using tinyxml2::XMLElement;

namespace {

// Turns a .tmx file into a TiledMap and a tileset into collision values, stopping at the first
// fault. ReadTmx runs four steps of MapReader that add to one result: header, layers, warps,
// events. The header step also reads the tileset, embedded or in its own file, and the event step
// relies on the event file name stored by the header step. Object rectangles go through CellRect,
// which converts pixels to cells counted from 1. AttributeLine and CollisionsOfLine convert
// collision values to digits and back.
std::string CellName(int x, int y) { return "column " + std::to_string(x) + ", row " + std::to_string(y); }

// Gives 0 for a tile without the property. A bool counts as 1 or 0; other types go through
// props.Int and must lie in 0..9, because AttributeLine writes each value as a single digit.
int CollisionValue(const XmlFile& file, const XMLElement* tile, int id) {
  Properties props(file, tile, "tile " + std::to_string(id));
  const Property* p = props.Find("collision");
  if (!p) return 0;
  if (p->type == "bool") {
    if (p->value == "true") return 1;
    if (p->value == "false") return 0;
    props.Fail("collision", "must be true or false");
  }
  int16_t v = props.Int("collision");
  if (v < 0 || v > 9) props.Fail("collision", "value " + std::to_string(v) + " is outside 0..9");
  return v;
}

// Returns the values in game tile order, although the tileset lists them by Tiled id. Tiles with
// no element of their own keep the 0 that collisions starts with.
Collisions CollisionsOfTileset(const XmlFile& file, const XMLElement* tileset) {
  if (file.Integer(tileset, "tilewidth", kTilePixels) != kTilePixels ||
      file.Integer(tileset, "tileheight", kTilePixels) != kTilePixels)
    file.Fail(tileset, "the tileset's tiles must be 20x20 pixels");
  if (file.Integer(tileset, "columns", kSheetColumns) != kSheetColumns)
    file.Fail(tileset, "the tileset must have 16 columns, as the game's tile sheet has");
  Collisions collisions{};
  for (const XMLElement* tile = tileset->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
    int id = file.Integer(tile, "id");
    if (id < 0 || id >= kTiledTileCount) file.Fail(tile, "tile id " + std::to_string(id) + " is outside 0..159");
    int value = CollisionValue(file, tile, id);
    int t = TileOfTiledId(id);
    if (t == 0) {
      // Ids 144..159 have no slot in collisions, so a value on one would be lost; listing such a
      // tile without a value is accepted.
      if (value != 0)
        file.Fail(tile,
                  "tile " + std::to_string(id) +
                      " lies in the sheet's bottom strip, which holds no game tile; it cannot have a collision value");
      continue;
    }
    // Id 16, the first tile of the sheet's second row, is game tile 0 * 9 + 1 + 1 = 2 and goes to
    // index 1.
    collisions[static_cast<size_t>(t - 1)] = value;
  }
  return collisions;
}

// State shared by the steps of one read. root points into the document behind file, so it must not
// outlive file; collisions holds the tileset's values until ReadHeader makes the attribute line
// from them.
struct MapReader {
  XmlFile file;
  XMLElement* root = nullptr;
  TiledMap result;
  Collisions collisions{};

  explicit MapReader(const std::string& path) : file(path) { root = file.Root("map"); }

  void ReadHeader() {
    auto orientation = file.Attr(root, "orientation");
    if (orientation && *orientation != "orthogonal") file.Fail(root, "the map must be orthogonal, not " + *orientation);
    if (file.Integer(root, "infinite", 0) != 0) file.Fail(root, "the map must not be infinite");
    int w = file.Integer(root, "width"), h = file.Integer(root, "height");
    if (w != kMapColumns || h != kMapRows)
      file.Fail(root, "the map is " + std::to_string(w) + "x" + std::to_string(h) + " tiles; a game map is 75x60");
    int tw = file.Integer(root, "tilewidth"), th = file.Integer(root, "tileheight");
    if (tw != kTilePixels || th != kTilePixels)
      file.Fail(root,
                "the tiles are " + std::to_string(tw) + "x" + std::to_string(th) + " pixels; the game's are 20x20");

    Properties props(file, root, "map");
    MapFileData& m = result.map;
    for (const MapHeadField& field : kMapHeadFields) {
      if (field.number) m.*field.number = props.Int(field.property.data());
      else m.*field.name = EventFileName(props, field.property.data());
    }
    if (m.defaultTile < 1 || m.defaultTile > kGameTiles)
      props.Fail("defaultTile", "value " + std::to_string(m.defaultTile) +
                                    " is not a game tile 1..144 (defaultTile counts "
                                    "in the game's tile numbers, down the sheet's columns, not in Tiled's ids)");
    // Has to run before the attributes are settled, since AttributeLine needs the collisions it
    // fills in. An attributes property on the map takes precedence and is stored as written.
    ReadTilesetReference();
    if (auto attributes = props.OptionalString("attributes")) m.attributes = *attributes;
    else m.attributes = AttributeLine(collisions);
  }

  // By default a map's events are in the event file of its own name.
  std::string EventFileName(const Properties& props, const char* property) const {
    // For maps/Map3.tmx without the property this gives "Map3".
    std::string eventFile = props.OptionalString(property).value_or(fs::path(file.Path()).stem().string());
    // A NULL name skips BadNameReason but not the length limit: IsNull trims first, so "NULL"
    // followed by five blanks still counts as NULL, yet is too long.
    if (!IsNull(eventFile)) {
      if (const char* why = BadNameReason(eventFile))
        props.Fail(property, std::string("\"") + eventFile + "\": " + why);
    } else if (eventFile.size() > kMaxNameLength) {
      props.Fail(property, "is longer than 8 characters");
    }
    return PadRight(eventFile, kMaxNameLength);
  }

  // Ignores letter case and surrounding blanks, so it also recognises the padded name that
  // ReadHeader stores, as ReadEvents needs.
  static bool IsNull(const std::string& name) { return UpperCase(Trim(name)) == "NULL"; }

  // A map reads its tileset from its own folder or a folder under it, never
  // from anywhere else on the machine (an absolute path, "..", a link that
  // leads out).
  fs::path TilesetInMapFolder(const XMLElement* tileset, const std::string& source) {
    fs::path folder = fs::path(file.Path()).parent_path();
    if (folder.empty()) folder = ".";
    fs::path tsx = folder / source;
    std::error_code ec;
    // Both paths are made absolute and their links resolved before the comparison, so a link
    // counts by where it leads. weakly_canonical accepts parts that do not exist, which leaves a
    // missing tileset to be reported when it is opened.
    fs::path top = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    fs::path resolved = fs::weakly_canonical(fs::absolute(tsx, ec), ec);
    fs::path inside = resolved.lexically_relative(top);
    // "sub/Tiles1.tsx" stays "sub/Tiles1.tsx" relative to the folder, while "../Tiles1.tsx" begins
    // with ".." and is refused. An empty result means no relative path exists, for example between
    // two drives.
    if (fs::path(source).is_absolute() || ec || inside.empty() || *inside.begin() == "..")
      file.Fail(tileset,
                "the tileset source \"" + source +
                    "\" lies outside the map's folder; keep the tileset beside the map or in a folder under it");
    return tsx;
  }

  void ReadTilesetReference() {
    XMLElement* tileset = root->FirstChildElement("tileset");
    if (!tileset) file.Fail(root, "the map has no tileset");
    if (tileset->NextSiblingElement("tileset"))
      file.Fail(tileset->NextSiblingElement("tileset"), "the map may use one tileset only");
    // TileOfGid relies on this when it takes gid - 1 as the tile id.
    if (file.Integer(tileset, "firstgid") != 1) file.Fail(tileset, "the tileset's firstgid must be 1");
    if (auto source = file.Attr(tileset, "source")) {
      result.tilesetFile = TilesetInMapFolder(tileset, *source).string();
      collisions = ReadTsxCollisions(result.tilesetFile);
    } else {
      collisions = CollisionsOfTileset(file, tileset);
    }
  }

  // Looks only at direct children of the map and returns the first match. A missing layer is a
  // fault here, whereas Group returns nullptr because warps and events are optional.
  const XMLElement* Layer(const char* name) {
    for (const XMLElement* e = root->FirstChildElement("layer"); e; e = e->NextSiblingElement("layer"))
      if (e->Attribute("name") && std::string(e->Attribute("name")) == name) return e;
    file.Fail(root, std::string("the map has no tile layer named \"") + name + "\"");
  }

  std::vector<uint32_t> LayerGids(const XMLElement* layer, const char* name) {
    if (file.Integer(layer, "width", kMapColumns) != kMapColumns || file.Integer(layer, "height", kMapRows) != kMapRows)
      file.Fail(layer, std::string("layer ") + name + " must be 75x60 tiles");
    const XMLElement* data = layer->FirstChildElement("data");
    if (!data) file.Fail(layer, std::string("layer ") + name + " has no data");
    auto encoding = file.Attr(data, "encoding");
    if (!encoding || *encoding != "csv" || file.Attr(data, "compression"))
      file.Fail(data, std::string("layer ") + name +
                          " must be stored as CSV (in Tiled: Map > Map Properties > Tile Layer Format: CSV)");
    std::vector<uint32_t> gids;
    const char* text = data->GetText() ? data->GetText() : "";
    const char* p = text;
    while (*p) {
      while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
      if (!*p) break;
      char* end = nullptr;
      unsigned long long v = std::strtoull(p, &end, 10);
      // An empty value, as between two commas, leaves end at p. A number too large for strtoull
      // comes back as its maximum, so the limit catches that too.
      if (end == p || v > 0xFFFFFFFFull)
        file.Fail(data, std::string("layer ") + name + ": value " + std::to_string(gids.size() + 1) +
                            " is not a tile number");
      gids.push_back(static_cast<uint32_t>(v));
      p = end;
      while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
      // A comma after the last value is accepted. Two numbers parted only by blanks are not,
      // because a digit then stands where the comma is due.
      if (*p == ',') ++p;
      else if (*p) file.Fail(data, std::string("layer ") + name + ": unexpected character in the CSV data");
    }
    // ReadLayers indexes the result up to 4499 without a check of its own, so the count must match
    // exactly.
    if (gids.size() != static_cast<size_t>(kMapColumns * kMapRows))
      file.Fail(data, std::string("layer ") + name + " holds " + std::to_string(gids.size()) +
                          " tiles; a 75x60 layer holds 4500");
    return gids;
  }

  // The game tile of a gid, 0 for an empty cell.
  int16_t TileOfGid(const XMLElement* data, const char* layer, uint32_t gid, int x, int y) {
    // Tiled keeps its flip and rotation flags in the top four bits, so they are tested before the
    // rest is taken as a tile.
    if (gid & 0xF0000000u)
      file.Fail(data, std::string("layer ") + layer + ", " + CellName(x, y) +
                          ": the tile is flipped or rotated, which the game cannot show");
    if (gid == 0) return 0;
    // Gid 18 is id 17, in the second row and second column, so game tile 1 * 9 + 1 + 1 = 11. Gids
    // 145..160 belong to the sheet's last row and give 0, as do larger ones. That 0 is a fault,
    // since an empty cell has already returned.
    int t = gid <= static_cast<uint32_t>(kTiledTileCount) ? TileOfTiledId(static_cast<int>(gid) - 1) : 0;
    if (t == 0)
      file.Fail(data, std::string("layer ") + layer + ", " + CellName(x, y) + ": tile " + std::to_string(gid - 1) +
                          " is not one of the 144 game tiles (the sheet's top 9 rows)");
    return static_cast<int16_t>(t);
  }

  void ReadLayers() {
    const XMLElement* ground = Layer("Ground");
    const XMLElement* overlay = Layer("Overlay");
    std::vector<uint32_t> g = LayerGids(ground, "Ground"), o = LayerGids(overlay, "Overlay");
    for (int y = 1; y <= kMapRows; ++y)
      for (int x = 1; x <= kMapColumns; ++x) {
        // Cells count from 1, the vectors from 0: column 3 of row 2 is index 75 + 2 = 77.
        size_t i = static_cast<size_t>((y - 1) * kMapColumns + (x - 1));
        int16_t gt = TileOfGid(ground->FirstChildElement("data"), "Ground", g[i], x, y);
        if (gt == 0)
          file.Fail(ground->FirstChildElement("data"),
                    "layer Ground, " + CellName(x, y) + ": the cell has no tile; every ground cell needs one");
        int16_t ot = TileOfGid(overlay->FirstChildElement("data"), "Overlay", o[i], x, y);
        result.map.SetCell(x, y, gt, ot);
      }
  }

  const XMLElement* Group(const char* name) {
    for (const XMLElement* e = root->FirstChildElement("objectgroup"); e; e = e->NextSiblingElement("objectgroup"))
      if (e->Attribute("name") && std::string(e->Attribute("name")) == name) return e;
    return nullptr;
  }

  std::string ObjectName(const XMLElement* o, const char* kind) {
    std::string s = std::string(kind) + " object " + (o->Attribute("id") ? o->Attribute("id") : "?");
    if (o->Attribute("name") && *o->Attribute("name")) s += std::string(" (\"") + o->Attribute("name") + "\")";
    return s;
  }

  struct Rect {
    int x1, y1, x2, y2;  // map cells, inclusive
  };

  // Checks the shape, then the pixel grid, then converts each axis with Span. A rectangle off the
  // map gives only a warning, so callers may receive cells below 1 or past 75 and 60.
  Rect CellRect(const XMLElement* o, const std::string& who) {
    if (o->Attribute("gid")) file.Fail(o, who + " must be a rectangle, not a tile object");
    for (const char* shape : {"ellipse", "point", "polygon", "polyline", "text"})
      if (o->FirstChildElement(shape)) file.Fail(o, who + " must be a rectangle, not a " + shape);
    double x = file.Number(o, "x", 0.0), y = file.Number(o, "y", 0.0);
    double w = file.Number(o, "width", 0.0), h = file.Number(o, "height", 0.0);
    // For -20 fmod gives -0.0, which equals 0.0, so aligned positions left of or above the map
    // pass.
    auto aligned = [](double v) { return std::fmod(v, kTilePixels) == 0.0; };
    if (!aligned(x) || !aligned(y) || !aligned(w) || !aligned(h) || w <= 0 || h <= 0)
      file.Fail(
          o, who + ": the rectangle must lie on the 20-pixel grid (x, y, width and height multiples of 20, not empty)");
    Rect r;
    Span(o, who, "x", x, "width", w, "column", r.x1, r.x2);
    Span(o, who, "y", y, "height", h, "row", r.y1, r.y2);
    // Written wherever the game's files can hold it, like everything that
    // Tiled shows; what lies off the map is said, for a warp and an event
    // alike.
    if (r.x1 < 1 || r.y1 < 1 || r.x2 > kMapColumns || r.y2 > kMapRows)
      result.warnings.push_back(At(file.Path(), "line " + std::to_string(o->GetLineNum()),
                                   "warning: " + who + ": the rectangle (" + CellName(r.x1, r.y1) + " to " +
                                       CellName(r.x2, r.y2) +
                                       ") reaches outside the 75x60 map, where the party never stands"));
    return r;
  }

  // The cells an object covers along one axis, from its pixel position and
  // size: each a 16-bit number in the game's files, so a position past
  // them is refused, naming the attribute.
  void Span(const XMLElement* o, const std::string& who, const char* position, double at, const char* size,
            double length, const char* axis, int& first, int& last) {
    constexpr double kLeast = -32768, kMost = 32767;
    // x=40 with width=60 covers columns 3 to 5: 40 / 20 + 1 = 3, then 3 + 60 / 20 - 1 = 5.
    const double firstCell = at / kTilePixels + 1, lastCell = firstCell + length / kTilePixels - 1;
    auto shown = [&](const char* name) { return std::string(name) + "=\"" + file.Attr(o, name).value_or("0") + "\""; };
    auto refuse = [&](const std::string& attributes, const char* which, double cell) {
      // The cell number is shown only below 1e15, since casting a double beyond the range of long
      // long is undefined.
      const std::string place = std::fabs(cell) < 1e15 ? " at " + std::to_string(static_cast<long long>(cell)) : "";
      file.Fail(o, who + ": " + attributes + " puts the rectangle's " + which + " " + axis + place + ", past the " +
                       axis + "s -32768..32767 a map file can name (the map is 75x60)");
    };
    if (firstCell < kLeast || firstCell > kMost) refuse(shown(position), "first", firstCell);
    // The last cell needs no lower test: CellRect refuses sizes of 0 or less, so it cannot come
    // before the first. Both tests must precede the casts to int, which are defined only for
    // values in range.
    if (lastCell > kMost) refuse(shown(position) + " and " + shown(size), "last", lastCell);
    first = static_cast<int>(firstCell);
    last = static_cast<int>(lastCell);
  }

  // Each object fills the slot its index property names, not the next free one: index 3 goes to
  // warps[2]. Slots that no object names are left as they were.
  void ReadWarps() {
    const XMLElement* group = Group("Warps");
    if (!group) return;
    std::map<int, const XMLElement*> used;
    int count = 0;
    for (const XMLElement* o = group->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
      std::string who = ObjectName(o, "warp");
      // Tested before the index is read, so a sixteenth warp gets this message and not one about
      // its index.
      if (++count > kWarpCount) file.Fail(o, who + ": a map holds at most 15 warps");
      Rect r = CellRect(o, who);
      Properties props(file, o, who);
      int16_t index = props.Int("index");
      if (index < 1 || index > kWarpCount) props.Fail("index", "value " + std::to_string(index) + " is outside 1..15");
      if (used.count(index))
        props.Fail("index", std::to_string(index) + " is used by another warp too (line " +
                                std::to_string(used[index]->GetLineNum()) + ")");
      used[index] = o;
      WarpRecord& w = result.map.warps[static_cast<size_t>(index - 1)];
      w.X1 = static_cast<int16_t>(r.x1);
      w.Y1 = static_cast<int16_t>(r.y1);
      w.X2 = static_cast<int16_t>(r.x2);
      w.Y2 = static_cast<int16_t>(r.y2);
      w.DestX = props.Int("destX");
      w.DestY = props.Int("destY");
      std::string dest = props.String("destMap");
      if (const char* why = BadNameReason(dest)) props.Fail("destMap", "\"" + dest + "\": " + why);
      w.DestMap = PadRight(dest, kMaxNameLength);
    }
  }

  // Picks out texts that can stand in the event file only in quotes, such as one with a comma.
  // ReadEvents accepts a double quote in a text only when this is false.
  static bool NeedsQuotes(const std::string& text) {
    return text.find(',') != std::string::npos ||
           (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t'));
  }

  // Needs ReadHeader first, for eventFile. Records are gathered in document order, sorted by their
  // order property, then split into events and eventSources, which share their indexes.
  void ReadEvents() {
    const XMLElement* group = Group("Events");
    if (!group) return;
    struct Placed {
      int order;
      size_t position;
      EventRecord record;
      std::string source;
    };
    std::vector<Placed> placed;
    for (const XMLElement* o = group->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
      std::string who = ObjectName(o, "event");
      if (IsNull(result.map.eventFile))
        file.Fail(o, who + ": the map's eventFile is NULL, so its events would be lost; name an event file");
      Rect r = CellRect(o, who);
      if (r.x2 != r.x1 || r.y2 != r.y1) file.Fail(o, who + ": an event covers one cell: make it 20x20 pixels");
      Properties props(file, o, who);
      EventRecord e;
      e.column = std::to_string(r.x1);
      e.row = static_cast<int16_t>(r.y1);
      e.text = props.String("text");
      e.item = props.String("item");
      // unused[0] comes from the property unused5, the next from unused6 and so on; a missing
      // property leaves the record's default.
      for (size_t k = 0; k < e.unused.size(); ++k) {
        std::string name = "unused" + std::to_string(k + 5);
        if (auto v = props.OptionalString(name.c_str())) e.unused[k] = *v;
      }
      for (const char* field : {"text", "item"}) {
        const std::string& value = std::string(field) == "text" ? e.text : e.item;
        // The explicit length 4 keeps the NUL in the set; without it the string would end just
        // before that character.
        if (value.find_first_of(std::string("\r\n\x1A\0", 4)) != std::string::npos)
          props.Fail(field, "holds a line break or control character, which would break the event file's line");
        if (NeedsQuotes(value) && value.find('"') != std::string::npos)
          props.Fail(field,
                     "holds a comma (or leading or trailing blanks) and a double quote: the game can read such a "
                     "text only in quotes, and a quote cannot stand inside them (show a comma with ` instead)");
      }
      std::optional<int16_t> order = props.OptionalInt("order");
      placed.push_back({order ? *order : 0, placed.size(), e, "line " + std::to_string(o->GetLineNum()) + ": " + who});
      // placed.size() already counts this object, so a fourth object without an order gets 32772.
      // That is above any 16-bit order, which puts such events after the ordered ones, in document
      // order.
      if (!order) placed.back().order = 32768 + static_cast<int>(placed.size());
    }
    // Has to be stable so that events with the same order value keep their document order.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.order < b.order; });
    for (Placed& p : placed) {
      result.events.push_back(std::move(p.record));
      result.eventSources.push_back(std::move(p.source));
    }
  }
};

}  // namespace

// Values must be 0..9, as CollisionValue ensures for those read from a tileset; 10 would come out
// as ':'.
std::string AttributeLine(const Collisions& collisions) {
  std::string line;
  for (int v : collisions) line += static_cast<char>('0' + v);
  return line;
}

// A wrong length leaves collisions untouched, but a bad character is found only after the digits
// before it have been stored. Use the array only when this returns true.
bool CollisionsOfLine(const std::string& line, Collisions& collisions) {
  if (line.size() != collisions.size()) return false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
    collisions[i] = line[i] - '0';
  }
  return true;
}

// Opens the tileset as a document of its own, so its faults are reported against the .tsx file and
// not the map.
Collisions ReadTsxCollisions(const std::string& tsxPath) {
  XmlFile file(tsxPath);
  XMLElement* tileset = file.Root("tileset");
  return CollisionsOfTileset(file, tileset);
}

TiledMap ReadTmx(const std::string& tmxPath) {
  MapReader reader(tmxPath);
  reader.ReadHeader();
  reader.ReadLayers();
  reader.ReadWarps();
  reader.ReadEvents();
  // result is a member of a local object, so without std::move it would be copied into the return
  // value.
  return std::move(reader.result);
}

}  // namespace vr::tool
