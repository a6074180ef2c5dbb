/*
 * Builds a 75 x 60 map in memory and turns it into Tiled XML or a picture. The ground and overlay
 * layers hold game tile numbers, while a separate grid of corners holds terrain kinds.
 * ApplyTerrain makes ground tiles from the corners and overwrites the whole ground layer, so
 * terrain comes first and single ground tiles after it; the overlay is left alone. Warps and
 * events collect in lists whose order is kept in the output. Tmx and Render only read this state.
 */
#include "gamemap.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

#include "palette.h"

namespace artgen {

// Keeps only the address of the tile set, which must outlive the map and its copies. Ground starts
// as tile 1 and overlay as 0, meaning no tile. There is one more corner than cells each way, 76 x
// 61.
GameMap::GameMap(std::string n, const TileSet& tiles, int tilesetNumber)
    : name(std::move(n)),
      tileset(tilesetNumber),
      tiles_(&tiles),
      ground_(static_cast<size_t>(kMapW * kMapH), 1),
      overlay_(static_cast<size_t>(kMapW * kMapH), 0),
      corners_(static_cast<size_t>((kMapW + 1) * (kMapH + 1)), Terrain::Grass) {}

// Counts row by row from cell (1, 1) at 0 to (75, 60) at 59 * 75 + 74 = 4499. Reading outside the
// map throws here, while the setters test In first and skip such cells.
size_t GameMap::Idx(int x, int y) const {
  if (!In(x, y)) throw std::runtime_error(name + ": cell outside the map: " + std::to_string(x) + "," + std::to_string(y));
  return static_cast<size_t>((y - 1) * kMapW + (x - 1));
}

void GameMap::SetGround(int x, int y, const std::string& tile) { SetGround(x, y, tiles_->Id(tile)); }
void GameMap::SetGround(int x, int y, int tile) {
  if (In(x, y)) ground_[Idx(x, y)] = tile;
}
void GameMap::SetOverlay(int x, int y, const std::string& tile) {
  if (In(x, y)) overlay_[Idx(x, y)] = tiles_->Id(tile);
}
void GameMap::ClearOverlay(int x, int y) {
  if (In(x, y)) overlay_[Idx(x, y)] = 0;
}
void GameMap::FillGround(int x1, int y1, int x2, int y2, const std::string& tile) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) SetGround(x, y, tile);
}

// Piece names give the column before the row: with the drawing at (10, 5), piece 1,2 goes to cell
// (11, 7). Pieces that fall off the map are dropped.
void GameMap::PlaceOverlay(const std::string& n, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) SetOverlay(x + i, y + j, n + " " + std::to_string(i) + "," + std::to_string(j));
}

// Either layer can block, so an overlay without collision does not open a blocked ground tile. A
// cell outside the map throws.
bool GameMap::Blocked(int x, int y) const {
  int g = Ground(x, y), o = Overlay(x, y);
  if (tiles_->Collision(g) != 0) return true;
  return o > 0 && tiles_->Collision(o) != 0;
}

// Corners count from 0 and include the far edges 75 and 60, so a row holds 76 and the last index
// is 60 * 76 + 75 = 4635.
void GameMap::SetCorner(int cx, int cy, Terrain t) {
  if (cx < 0 || cy < 0 || cx > kMapW || cy > kMapH) return;
  corners_[static_cast<size_t>(cy * (kMapW + 1) + cx)] = t;
}

// Past the edge the nearest edge corner answers, whereas SetCorner ignores such a call.
Terrain GameMap::Corner(int cx, int cy) const {
  cx = std::max(0, std::min(kMapW, cx));
  cy = std::max(0, std::min(kMapH, cy));
  return corners_[static_cast<size_t>(cy * (kMapW + 1) + cx)];
}

// Cells 3..4 of row 2 set corners 2..4 by 1..2. Neighbours share these corners and turn into edge
// pieces: cell (5, 2) gets its two left corners, mask 5 in ApplyTerrain. On shared corners the
// later call wins.
void GameMap::TerrainRect(int x1, int y1, int x2, int y2, Terrain t) {
  for (int cy = y1 - 1; cy <= y2; ++cy)
    for (int cx = x1 - 1; cx <= x2; ++cx) SetCorner(cx, cy, t);
}

// Decides which terrain a mixed cell is drawn as. One water corner among three dirt ones makes a
// water piece, and the dirt has no say in the tile chosen.
static int Priority(Terrain t) {
  switch (t) {
    case Terrain::Water: return 4;
    case Terrain::Forest: return 3;
    case Terrain::Cobble: return 2;
    case Terrain::Dirt: return 1;
    case Terrain::Grass: return 0;
  }
  return 0;
}

void GameMap::ApplyTerrain() {
  static const char* grass[] = {"Grass", "Grass B", "Grass C"};
  for (int y = 1; y <= kMapH; ++y)
    for (int x = 1; x <= kMapW; ++x) {
      // The place in this list is the bit in the mask: upper left 1, upper right 2, lower left 4,
      // lower right 8.
      Terrain c[4] = {Corner(x - 1, y - 1), Corner(x, y - 1), Corner(x - 1, y), Corner(x, y)};
      Terrain top = Terrain::Grass;
      for (Terrain t : c)
        if (Priority(t) > Priority(top)) top = t;
      if (top == Terrain::Grass) {
        // Position alone drives the choice, so a rebuilt map keeps its grass. Of the 100 values of
        // r, 0..3, 4..6, 7..8 and 9..11 give the four decorated tiles, and the other 88 keep the
        // plain variant.
        uint32_t h = Hash(x, y, 901);
        std::string g = grass[h % 3];
        uint32_t r = (h >> 8) % 100;
        if (r < 4) g = "Grass flowers";
        else if (r < 7) g = "Grass white flowers";
        else if (r < 9) g = "Grass pebbles";
        else if (r < 12) g = "Grass clover";
        SetGround(x, y, g);
        continue;
      }
      int mask = 0;
      for (int b = 0; b < 4; ++b)
        if (c[b] == top) mask |= 1 << b;
      // The mask is never 0, as top came from one of the corners. Without diagonal pieces, 6 gains
      // the upper left corner and becomes 7, and 9 gains the upper right and becomes 11. Any other
      // missing piece would also end up as 11, so a set needs all the rest.
      std::string n = TerrainName(top);
      if (mask == 15) {
        bool alt = top != Terrain::Forest && Hash(x, y, 902) % 5 == 0;
        SetGround(x, y, alt ? n + " B" : n);
      } else {
        // Sets without the two diagonal pieces fill one more corner.
        if (!tiles_->Has(n + " " + std::to_string(mask))) mask = mask == 6 ? 7 : 11;
        SetGround(x, y, n + " " + std::to_string(mask));
      }
    }
}

void GameMap::Warp(int index, int x1, int y1, int x2, int y2, const std::string& dest, int dx, int dy,
                   const std::string& label) {
  // WarpDef holds the target cell before the map name, although the parameters come the other way
  // round.
  warps.push_back({index, x1, y1, x2, y2, dx, dy, dest, label});
}

void GameMap::Dialogue(int x, int y, const std::string& text, const std::string& label) {
  // Render compares the item with this exact word to tell plain dialogue from a gift.
  events.push_back({x, y, text, "NoGetItm", label});
}

void GameMap::GiveItem(int x, int y, const std::string& prefix, int item, const std::string& label) {
  events.push_back({x, y, prefix, std::to_string(item), label});
}

// Handles one source character at a time, so an ampersand it puts out is not escaped again.
// Apostrophes can stay because the attributes use double quotes.
static std::string Esc(const std::string& s) {
  std::string o;
  for (char ch : s) {
    switch (ch) {
      case '&': o += "&amp;"; break;
      case '<': o += "&lt;"; break;
      case '>': o += "&gt;"; break;
      case '"': o += "&quot;"; break;
      default: o += ch;
    }
  }
  return o;
}

std::string GameMap::Tmx() const {
  std::ostringstream o;
  // Object ids run on through both groups: 3 warps and 5 events take 1 to 8, and the next free id
  // is 9.
  int nextObject = 1 + static_cast<int>(warps.size() + events.size());
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The 75 and 60 are plain text here and in the layers, so they must change together with kMapW
  // and kMapH.
  o << "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"75\" height=\"60\" "
       "tilewidth=\"20\" tileheight=\"20\" infinite=\"0\" nextlayerid=\"5\" nextobjectid=\""
    << nextObject << "\">\n";
  o << " <properties>\n";
  auto ip = [&](const char* n, int v) { o << "  <property name=\"" << n << "\" type=\"int\" value=\"" << v << "\"/>\n"; };
  ip("header1", kMapW);
  ip("header2", kMapH);
  ip("tileset", tileset);
  ip("encounters", encounters);
  ip("defaultTile", defaultTile);
  ip("startX", startX);
  ip("startY", startY);
  ip("animValue", animValue);
  // A map's event file is named after the map unless the property says otherwise.
  if (eventFile != name) o << "  <property name=\"eventFile\" value=\"" << Esc(eventFile) << "\"/>\n";
  o << " </properties>\n";
  o << " <tileset firstgid=\"1\" source=\"Tiles" << tileset << ".tsx\"/>\n";
  auto layer = [&](int id, const char* lname, const std::vector<int>& data) {
    o << " <layer id=\"" << id << "\" name=\"" << lname << "\" width=\"75\" height=\"60\">\n";
    o << "  <data encoding=\"csv\">\n";
    for (int y = 1; y <= kMapH; ++y) {
      for (int x = 1; x <= kMapW; ++x) {
        int t = data[Idx(x, y)];
        // The added 1 is the tile set's firstgid: game tile 2 has Tiled id 16 and is written as
        // 17, while 0 stays an empty cell.
        int gid = t > 0 ? TileSet::TiledId(t) + 1 : 0;
        o << gid;
        if (!(x == kMapW && y == kMapH)) o << ",";
      }
      o << "\n";
    }
    o << "</data>\n </layer>\n";
  };
  layer(1, "Ground", ground_);
  layer(2, "Overlay", overlay_);
  int oid = 1;
  o << " <objectgroup id=\"3\" name=\"Warps\">\n";
  for (const WarpDef& w : warps) {
    // Cells become pixels with the last cell included: columns 5..6 give x 80 and width 40.
    o << "  <object id=\"" << oid++ << "\" name=\"" << Esc(w.name) << "\" x=\"" << (w.x1 - 1) * 20 << "\" y=\""
      << (w.y1 - 1) * 20 << "\" width=\"" << (w.x2 - w.x1 + 1) * 20 << "\" height=\"" << (w.y2 - w.y1 + 1) * 20
      << "\">\n   <properties>\n";
    o << "    <property name=\"destMap\" value=\"" << Esc(w.destMap) << "\"/>\n";
    o << "    <property name=\"destX\" type=\"int\" value=\"" << w.destX << "\"/>\n";
    o << "    <property name=\"destY\" type=\"int\" value=\"" << w.destY << "\"/>\n";
    o << "    <property name=\"index\" type=\"int\" value=\"" << w.index << "\"/>\n";
    o << "   </properties>\n  </object>\n";
  }
  o << " </objectgroup>\n";
  o << " <objectgroup id=\"4\" name=\"Events\">\n";
  int order = 1;
  for (const EventDef& e : events) {
    o << "  <object id=\"" << oid++ << "\" name=\"" << Esc(e.name) << "\" x=\"" << (e.x - 1) * 20 << "\" y=\""
      << (e.y - 1) * 20 << "\" width=\"20\" height=\"20\">\n   <properties>\n";
    o << "    <property name=\"item\" value=\"" << Esc(e.item) << "\"/>\n";
    o << "    <property name=\"order\" type=\"int\" value=\"" << order++ << "\"/>\n";
    o << "    <property name=\"text\" value=\"" << Esc(e.text) << "\"/>\n";
    o << "   </properties>\n  </object>\n";
  }
  o << " </objectgroup>\n";
  o << "</map>\n";
  return o.str();
}

Canvas GameMap::Render(const Canvas* player, bool marks) const {
  Canvas c(kMapW * 20, kMapH * 20);
  for (int y = 1; y <= kMapH; ++y)
    for (int x = 1; x <= kMapW; ++x) {
      c.Blit(tiles_->Tile(Ground(x, y)), (x - 1) * 20, (y - 1) * 20);
      if (Overlay(x, y) > 0) c.Blit(tiles_->Tile(Overlay(x, y)), (x - 1) * 20, (y - 1) * 20, true);
    }
  // A null player leaves the figure out. With startY 10 it fills pixel rows 160 to 199, the start
  // cell and the one above.
  if (player) {
    // The lead facing down at the start cell: bottom half on the cell.
    c.Blit(player->Crop(0, 0, 20, 40), (startX - 1) * 20, (startY - 2) * 20, true);
  }
  if (marks) {
    for (const WarpDef& w : warps)
      c.Frame((w.x1 - 1) * 20, (w.y1 - 1) * 20, (w.x2 - w.x1 + 1) * 20, (w.y2 - w.y1 + 1) * 20, ramp::kFire.At(7));
    for (const EventDef& e : events) {
      uint8_t col = e.item == "NoGetItm" ? static_cast<uint8_t>(15) : ramp::kPurple.At(7);
      c.Frame((e.x - 1) * 20 + 6, (e.y - 1) * 20 + 6, 8, 8, col);
    }
    // Where warps from other maps arrive here cannot be seen from this map
    // alone; mark the warps' own cells only.
  }
  return c;
}

std::string Tsx(const TileSet& ts) {
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  o << "<tileset version=\"1.10\" name=\"" << ts.Name()
    << "\" tilewidth=\"20\" tileheight=\"20\" tilecount=\"160\" columns=\"16\">\n";
  o << " <image source=\"../images/" << ts.Name() << ".png\" width=\"320\" height=\"200\"/>\n";
  // Tiled lists tiles by id; game tile t has id ((t-1) mod 9) * 16 + (t-1) div 9.
  for (int id = 0; id < 144; ++id) {
    int row = id / 16, col = id % 16;
    if (row > 8) continue;
    // Undoes TileSet::TiledId: id 17 is row 1, column 1, so tile 9 + 1 + 1 = 11. If the two
    // disagreed, the collision flags would belong to other tiles than the ones Tmx writes.
    int t = col * 9 + row + 1;
    o << " <tile id=\"" << id << "\"><properties><property name=\"collision\" type=\"int\" value=\""
      << ts.Collision(t) << "\"/></properties></tile>\n";
  }
  o << "</tileset>\n";
  return o.str();
}

}  // namespace artgen
