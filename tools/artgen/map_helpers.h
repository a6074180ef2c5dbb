// Building blocks shared by the map layouts.
#pragma once

#include <string>

#include "gamemap.h"

namespace artgen {

// A forest around the map edge, `depth` corners deep, with a ragged inner
// line; cells inside the keep-out rectangles stay clear.
void ForestEdge(GameMap& m, int depth, int seed);
// Clears forest corners inside the rectangle of cells (a road through the
// woods).
void ClearForest(GameMap& m, int x1, int y1, int x2, int y2);
// A path of terrain along a list of cells, `half` corners to each side.
void TerrainPath(GameMap& m, const std::vector<std::pair<int, int>>& cells, Terrain t, int half);
// A blob of terrain: corners within the ellipse.
void TerrainBlob(GameMap& m, float cx, float cy, float rx, float ry, Terrain t, int seed);

struct HousePlan {
  int x, y, w;         // top-left cell of the roof, width in cells
  bool slate = false;  // slate roof, else red
  int doorX;           // column of the door
  bool entry = false;  // the door can be walked through
  std::string sign;    // "", "inn" or "shop": a sign beside the door
  bool chimney = true;
  int roofRows = 2;  // 2 or 3
};
// Roof rows from y, then two wall rows. Returns the door cell's row.
int House(GameMap& m, const HousePlan& h);

void Tree(GameMap& m, int x, int y);       // 2 x 2, top-left cell
void Pine(GameMap& m, int x, int y);       // 1 x 2, top cell
void AppleTree(GameMap& m, int x, int y);  // 1 x 2, top cell
void Person(GameMap& m, const std::string& who, int x, int y);  // bottom cell
void FenceH(GameMap& m, int x1, int x2, int y);
void FenceV(GameMap& m, int x, int y1, int y2);
// A fenced rectangle; gaps is a list of cells left open.
void FenceBox(GameMap& m, int x1, int y1, int x2, int y2, const std::vector<std::pair<int, int>>& gaps);
// Overlay only where the cell has none yet and is walkable ground.
bool PlaceIfFree(GameMap& m, int x, int y, const std::string& tile);

// True for the cells next to an event (and its own): they stay clear, so the
// party can always stand there.
bool NearEvent(const GameMap& m, int x, int y);

}  // namespace artgen
