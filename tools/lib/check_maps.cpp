// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The checker's look at the maps: every map reachable from Town1 through
// warps, and every other map file in Maps/.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>

#include "base/game.h"
#include "check_context.h"
#include "host_files.h"
#include "map_walk.h"
#include "world/map_fields.h"
#include "world/map_file.h"

namespace vr::tool {
namespace fs = std::filesystem;

namespace {

constexpr const char* kStartMap = "Town1";

// One map name and what came of loading it: no file (exists false, data empty), a file that could
// not be read (exists true, data empty), or a loaded map. Run checks only entries with data and
// passes only those on.
struct LoadedMap {
  std::string name;  // as first named
  bool exists = false;
  std::optional<MapFileData> data;
  bool reachable = false;
};

// Where a head field stands in the file, as the findings name it.
std::string FieldAt(const char* property) { return "field " + std::to_string(MapHeadLine(property)); }

std::string Cell(int x, int y) { return "column " + std::to_string(x) + ", row " + std::to_string(y); }

bool InTileset(int16_t tile) { return tile >= 1 && tile <= kTileCount; }

// What the game makes of a tile number outside the tileset.
constexpr const char* kNoSuchTileDrawn =
    "the view draws no tile of the set there but repeats the image it fetched last";

class MapChecker {
 public:
  explicit MapChecker(CheckContext& ctx) : ctx_(ctx) {}

  // The order matters: the walk along the warps settles reachable before CheckMap sorts tilesets
  // by it, and the folder's files are loaded next so that maps no warp leads to are checked too.
  WorldUse Run() {
    FollowWarpsFrom(kStartMap);
    for (const std::string& name : MapsInFolder()) Load(name);
    for (auto& [key, m] : maps_)
      if (m.data) {
        // CheckWarp can add a missing destination to maps_ while this loop runs. Insertion leaves
        // the iterators and references of a std::map valid, and an entry without a file has no
        // data to check.
        CheckMap(m);
        use_.maps.emplace_back(m.name, *m.data);
      }
    return use_;
  }

 private:
  // Drops trailing blanks and case, so "town1 " and "Town1" share one entry.
  static std::string Key(const std::string& name) { return UpperCase(TrimRight(name)); }

  // Reads a map at most once. A name met again returns its entry as it stands, even when the file
  // was missing or unreadable, so a failed read is not repeated.
  LoadedMap& Load(const std::string& name) {
    auto [it, fresh] = maps_.try_emplace(Key(name));
    LoadedMap& m = it->second;
    if (!fresh) return m;
    m.name = TrimRight(name);
    const std::string path = MapPath(m.name);
    m.exists = ctx_.Exists(path);
    if (m.exists)
      m.data = ctx_.Fields(path, "", [](FieldReader& r, const std::vector<uint8_t>&) { return ReadMapFields(r); });
    return m;
  }

  // Breadth-first walk over the live warps. A map is marked reachable when it is queued, not when
  // it is taken out, so it enters the queue once and warps that lead in circles still come to an
  // end. Missing destinations are passed over here and reported by CheckWarp.
  void FollowWarpsFrom(const std::string& start) {
    LoadedMap& first = Load(start);
    if (!first.exists)
      ctx_.Error(MapPath(start), "-", "file not found; the game loads the start map Town1 at start-up");
    std::deque<std::string> queue{start};
    first.reachable = true;
    while (!queue.empty()) {
      // This reference outlives the Load calls below because a std::map does not move its elements
      // when it grows.
      LoadedMap& m = Load(queue.front());
      queue.pop_front();
      // A map that exists but could not be read still counts as reachable; it just has no warps to
      // follow.
      if (!m.data) continue;
      for (const auto& w : m.data->warps) {
        std::string dest = TrimRight(w.DestMap);
        if (!IsLiveWarp(w) || dest.empty()) continue;
        LoadedMap& d = Load(dest);
        if (!d.reachable && d.exists) {
          d.reachable = true;
          queue.push_back(dest);
        }
      }
    }
  }

  std::vector<std::string> MapsInFolder() const {
    std::vector<std::string> names;
    fs::path dir = FindIgnoringCase(ctx_.Folder().Root(), "Maps");
    // Passing ec keeps a missing or unreadable folder from throwing; the loop ends and the names
    // found so far are used.
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      fs::path p = it->path();
      if (SameIgnoringCase(p.extension().string(), ".MAP") && it->is_regular_file(ec))
        names.push_back(p.stem().string());
    }
    // Directory order is unspecified. Sorting gives the same result on every run, including which
    // spelling Load keeps when two names differ only in case.
    std::sort(names.begin(), names.end());
    return names;
  }

  void CheckMap(const LoadedMap& m) {
    const MapFileData& map = *m.data;
    const std::string path = MapPath(m.name);
    const bool isStart = Key(m.name) == Key(kStartMap);
    if (map.defaultTile < 1 || map.defaultTile > kTileCount)
      ctx_.Error(path, FieldAt("defaultTile"),
                 "the default tile " + std::to_string(map.defaultTile) +
                     " is not a tile 1..144 (defaultTile counts in the game's tile "
                     "numbers): beyond the map's edge " +
                     kNoSuchTileDrawn);
    CheckCells(path, map);
    CheckStart(path, map, isStart);
    if (isStart && map.tileset != 1)
      ctx_.Warning(path, FieldAt("tileset"),
                   "Town1 names tileset " + std::to_string(map.tileset) +
                       ", but every new game shows it with Tiles1 until the party leaves it");
    (m.reachable ? use_.reachableTilesets : use_.otherTilesets).push_back(map.tileset);
    std::string events = TrimRight(map.eventFile);
    // NULL, in any case and with blanks around it, means that the map has no event file. Other
    // names are kept with the map's path.
    if (UpperCase(Trim(events)) != "NULL") use_.eventFiles.emplace_back(events, path);
    for (size_t i = 0; i < map.warps.size(); ++i) CheckWarp(path, static_cast<int>(i + 1), map.warps[i]);
  }

  void CheckCells(const std::string& path, const MapFileData& map) {
    for (int x = 1; x <= kMapCols; ++x) {
      for (int layer = 1; layer <= 2; ++layer) {
        // One finding for each column and layer, at the first bad cell: ground tile 145 in rows 10
        // to 12 of column 3 is reported at column 3, row 10, "and 2 more cells of column 3".
        int bad = 0, firstRow = 0;
        int16_t firstTile = 0;
        for (int y = 1; y <= kMapRows; ++y) {
          int16_t t = layer == 1 ? map.Ground(x, y) : map.Overlay(x, y);
          // An overlay below 0 shows nothing (its fetch is refused, so the
          // ground is drawn over itself) and is never looked up.
          bool ok = layer == 1 ? InTileset(t) : t <= kTileCount;
          if (ok) continue;
          if (bad++ == 0) {
            firstRow = y;
            firstTile = t;
          }
        }
        if (bad == 0) continue;
        ctx_.Error(path, Cell(x, firstRow),
                   std::string(layer == 1 ? "ground tile " : "overlay tile ") + std::to_string(firstTile) +
                       " is outside " + (layer == 1 ? "1..144" : "0..144") + ": " + kNoSuchTileDrawn +
                       ", and the game ends with run-time error 9 when the lead tries to enter the cell" +
                       (bad > 1 ? " (and " + std::to_string(bad - 1) + (bad == 2 ? " more cell" : " more cells") +
                                      " of column " + std::to_string(x) + ")"
                                : ""));
      }
    }
  }

  void CheckStart(const std::string& path, const MapFileData& map, bool isStart) {
    // The message names both fields as one range, which holds only while startX and startY are
    // neighbours in the head.
    static_assert(kMapHeadFields[5].property == "startX" && kMapHeadFields[6].property == "startY");
    const std::string where =
        "fields " + std::to_string(MapHeadLine("startX")) + "-" + std::to_string(MapHeadLine("startY"));
    if (!InsideMap(map.startX, map.startY)) {
      std::string msg = "the start position (" + Cell(map.startX, map.startY) + ") lies outside the 75x60 map";
      if (isStart) ctx_.Error(path, where, msg);
      else ctx_.Warning(path, where, msg + " (only Town1's start position is used)");
      return;
    }
    // Blocked can come back without an answer; that counts as not blocking and gives no warning.
    if (Blocked(map, map.startX, map.startY).value_or(false))
      ctx_.Warning(path, where, "the start position (" + Cell(map.startX, map.startY) + ") is on a blocking tile");
  }

  void CheckWarp(const std::string& path, int index, const WarpRecord& w) {
    if (!IsLiveWarp(w)) return;
    const std::string where = "warp " + std::to_string(index);
    std::string dest = TrimRight(w.DestMap);
    if (Trim(dest).empty()) {
      ctx_.Error(path, where, "the warp names no destination map");
      return;
    }
    LoadedMap& d = Load(dest);
    if (!d.exists) {
      ctx_.Error(path, where, "the destination map \"" + dest + "\" does not exist (" + ShownPath(MapPath(dest)) + ")");
      return;
    }
    if (!d.data) return;  // its own faults are reported with it
    const std::string target = "(" + Cell(w.DestX, w.DestY) + " of " + d.name + ")";
    if (!InsideMap(w.DestX, w.DestY)) {
      ctx_.Error(path, where, "the destination " + target + " lies outside the 75x60 map");
      return;
    }
    if (Blocked(*d.data, w.DestX, w.DestY).value_or(false))
      ctx_.Warning(path, where, "the destination " + target + " is on a blocking tile");
    // Both ends of a warp's range belong to it: column 6, row 9 lies inside a warp over columns 4
    // to 6 of row 9. The first match ends the search, so there is one warning at most. A warp into
    // its own map is tested against that map's warps too, itself included.
    for (size_t k = 0; k < d.data->warps.size(); ++k) {
      const auto& v = d.data->warps[k];
      if (IsLiveWarp(v) && v.X1 <= w.DestX && w.DestX <= v.X2 && v.Y1 <= w.DestY && w.DestY <= v.Y2) {
        ctx_.Warning(path, where,
                     "the destination " + target + " lies inside warp " + std::to_string(k + 1) + " of " + d.name +
                         ": the next arrow key warps the party on at once");
        break;
      }
    }
  }

  CheckContext& ctx_;
  std::map<std::string, LoadedMap> maps_;
  WorldUse use_;
};

}  // namespace

WorldUse CheckMaps(CheckContext& ctx) { return MapChecker(ctx).Run(); }

}  // namespace vr::tool
