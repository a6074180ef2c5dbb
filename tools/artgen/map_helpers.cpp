/*
 * Draws terrain, houses, trees, figures and fences into a GameMap that the caller owns. The
 * terrain functions write only to the corner grid, so they belong before the map's ApplyTerrain
 * call, and where two of them touch the same corner the later one wins. The house, figure and
 * fence functions write ground tiles or overlays by name and belong after it. NearEvent reads the
 * map's event list, so its answer depends on which events are listed when it is called.
 */
#include "map_helpers.h"

#include <cmath>
#include <cstdlib>

namespace artgen {

void ForestEdge(GameMap& m, int depth, int seed) {
  for (int cy = 0; cy <= kMapH; ++cy)
    for (int cx = 0; cx <= kMapW; ++cx) {
      // d is the distance to the closest map edge, 0 on the edge itself. With depth 4 and a noise
      // value of 0.5 the limit is 4 + 1.1, so a corner with d = 5 becomes forest and one with d =
      // 6 is left as it was.
      int d = std::min(std::min(cx, cy), std::min(kMapW - cx, kMapH - cy));
      float wobble = 2.2f * ValueNoise(static_cast<float>(cx), static_cast<float>(cy), 4.0f, seed);
      if (static_cast<float>(d) < static_cast<float>(depth) + wobble) m.SetCorner(cx, cy, Terrain::Forest);
    }
}

void ClearForest(GameMap& m, int x1, int y1, int x2, int y2) {
  // A cell (x, y) owns corners x-1..x and y-1..y, hence the start one below x1 and y1. Water or
  // dirt inside the rectangle is kept.
  for (int cy = y1 - 1; cy <= y2; ++cy)
    for (int cx = x1 - 1; cx <= x2; ++cx)
      if (m.Corner(cx, cy) == Terrain::Forest) m.SetCorner(cx, cy, Terrain::Grass);
}

void TerrainPath(GameMap& m, const std::vector<std::pair<int, int>>& cells, Terrain t, int half) {
  for (size_t i = 0; i + 1 < cells.size(); ++i) {
    auto [x1, y1] = cells[i];
    auto [x2, y2] = cells[i + 1];
    // Stepping along the longer axis leaves no holes. From (37, 8) to (34, 13) there are 5 steps,
    // and step 2 gives x = 37 - 1.2, rounded to 36, and y = 10.
    int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int s = 0; s <= steps; ++s) {
      // Two equal points in a row give steps = 0. Using k = 0 then draws that cell once instead of
      // dividing by zero.
      float k = steps ? static_cast<float>(s) / static_cast<float>(steps) : 0;
      int x = static_cast<int>(std::lround(static_cast<float>(x1) + static_cast<float>(x2 - x1) * k));
      int y = static_cast<int>(std::lround(static_cast<float>(y1) + static_cast<float>(y2 - y1) * k));
      // Cell (x, y) has corners x-1..x, y-1..y.
      for (int cy = y - half; cy <= y - 1 + half; ++cy)
        for (int cx = x - half; cx <= x - 1 + half; ++cx) m.SetCorner(cx, cy, t);
    }
  }
}

void TerrainBlob(GameMap& m, float cx, float cy, float rx, float ry, Terrain t, int seed) {
  for (int y = 0; y <= kMapH; ++y)
    for (int x = 0; x <= kMapW; ++x) {
      float fx = (static_cast<float>(x) - cx) / rx, fy = (static_cast<float>(y) - cy) / ry;
      // Moves the outline in or out around the exact ellipse, which a noise value of 0.5 gives. rx
      // and ry are divisors and must not be zero.
      float n = 0.35f * (ValueNoise(static_cast<float>(x), static_cast<float>(y), 3.0f, seed) - 0.5f);
      if (fx * fx + fy * fy < 1.0f + n) m.SetCorner(x, y, t);
    }
}

int House(GameMap& m, const HousePlan& h) {
  std::string roof = h.slate ? "Slate roof " : "Red roof ";
  for (int row = 0; row < h.roofRows; ++row)
    for (int i = 0; i < h.w; ++i) {
      int col = i == 0 ? 0 : (i == h.w - 1 ? 2 : 1);
      // Two-row roofs are a ridge row over an eave row.
      int piece = (h.roofRows == 2 && row == 1) ? 2 : row;
      m.SetGround(h.x + i, h.y + row, roof + std::to_string(col) + "," + std::to_string(piece));
      m.ClearOverlay(h.x + i, h.y + row);
    }
  // The door row follows from the roof: y = 16 with two roof rows gives up = 18 and low = 19.
  // Callers that place a path, warp or event at the door rely on this sum.
  int up = h.y + h.roofRows, low = up + 1;
  for (int i = 0; i < h.w; ++i) {
    int x = h.x + i;
    m.ClearOverlay(x, up);
    m.ClearOverlay(x, low);
    // The order of the tests below matters: door, then end walls, then sign, then pattern. A door
    // in the second column would lose its sign, because the column to its left is an end wall.
    bool end = i == 0 || i == h.w - 1;
    if (x == h.doorX) {
      m.SetGround(x, up, h.entry ? "Door top entry" : "Door top");
      m.SetGround(x, low, h.entry ? "Door entry" : "Door");
    } else if (end) {
      m.SetGround(x, up, i == 0 ? "Wall L" : "Wall R");
      m.SetGround(x, low, i == 0 ? "Wall low L" : "Wall low R");
    } else if (!h.sign.empty() && x == h.doorX - 1) {
      m.SetGround(x, up, h.sign == "inn" ? "Wall inn sign" : "Wall shop sign");
      m.SetGround(x, low, "Wall low");
    } else if ((x - h.doorX) % 2 == 0) {
      // Plain wall and windows alternate by distance from the door. For x = 21, w = 6 and the door
      // at 23, windows fall on 22 and 24 and plain wall on 25.
      m.SetGround(x, up, "Wall");
      m.SetGround(x, low, "Wall low");
    } else {
      m.SetGround(x, up, "Wall window");
      m.SetGround(x, low, "Wall flowers");
    }
  }
  // Sits one row above the roof, so the house needs a free map row there.
  if (h.chimney) m.SetOverlay(h.x + h.w - 2, h.y - 1, "Chimney");
  return low;
}

void Tree(GameMap& m, int x, int y) { m.PlaceOverlay("Tree", x, y, 2, 2); }
void Pine(GameMap& m, int x, int y) { m.PlaceOverlay("Pine", x, y, 1, 2); }
void AppleTree(GameMap& m, int x, int y) { m.PlaceOverlay("Apple tree", x, y, 1, 2); }

void Person(GameMap& m, const std::string& who, int x, int y) {
  // Each figure needs two tiles in the set, such as "Guard top" and "Guard".
  m.SetOverlay(x, y - 1, who + " top");
  m.SetOverlay(x, y, who);
}

void FenceH(GameMap& m, int x1, int x2, int y) {
  for (int x = x1; x <= x2; ++x) m.SetOverlay(x, y, "Fence H");
}

void FenceV(GameMap& m, int x, int y1, int y2) {
  for (int y = y1; y <= y2; ++y) m.SetOverlay(x, y, "Fence V");
}

void FenceBox(GameMap& m, int x1, int y1, int x2, int y2, const std::vector<std::pair<int, int>>& gaps) {
  FenceH(m, x1 + 1, x2 - 1, y1);
  FenceH(m, x1 + 1, x2 - 1, y2);
  FenceV(m, x1, y1 + 1, y2 - 1);
  FenceV(m, x2, y1 + 1, y2 - 1);
  m.SetOverlay(x1, y1, "Fence NW");
  m.SetOverlay(x2, y1, "Fence NE");
  m.SetOverlay(x1, y2, "Fence SW");
  m.SetOverlay(x2, y2, "Fence SE");
  // All gaps are opened before any post is made, so neighbouring gaps do not turn each other into
  // posts.
  for (auto [x, y] : gaps) m.ClearOverlay(x, y);
  // Posts where a rail ends at a gap.
  for (auto [x, y] : gaps)
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      int nx = x + dx, ny = y + dy;
      if (!m.In(nx, ny) || m.Overlay(nx, ny) == 0) continue;
      const std::string& n = m.Tiles().TileName(m.Overlay(nx, ny));
      // The piece keeps only its rail that points away from the gap.
      if (n == "Fence H" && dy == 0) m.SetOverlay(nx, ny, dx > 0 ? "Fence end 2" : "Fence end 1");
      // For a gap at (63, 29) in a vertical fence, (63, 30) gets end 8 and (63, 28) gets end 4.
      // Corner pieces match neither name and stay whole.
      if (n == "Fence V" && dx == 0) m.SetOverlay(nx, ny, dy > 0 ? "Fence end 8" : "Fence end 4");
    }
}

bool PlaceIfFree(GameMap& m, int x, int y, const std::string& tile) {
  if (!m.In(x, y) || m.Overlay(x, y) != 0 || m.Blocked(x, y)) return false;
  m.SetOverlay(x, y, tile);
  return true;
}

bool NearEvent(const GameMap& m, int x, int y) {
  for (const EventDef& e : m.events)
    if (std::abs(e.x - x) <= 1 && std::abs(e.y - y) <= 1) return true;
  return false;
}

}  // namespace artgen
