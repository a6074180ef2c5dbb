// Field1: the Field of Lorne south of the town, where monsters roam.
#include <cstdlib>

#include "map_helpers.h"
#include "maps.h"

namespace artgen {

namespace {

// Reads the map as it stands at the moment of the call, so each overlay placed makes later calls
// stricter. "Tall grass" needs its own test because its name does not begin with "Grass", while
// "Grass flowers" and "Grass clover" pass by their prefix.
bool IsGrass(const GameMap& m, int x, int y) {
  if (!m.In(x, y) || m.Overlay(x, y) != 0 || NearEvent(m, x, y)) return false;
  const std::string& n = m.Tiles().TileName(m.Ground(x, y));
  return n.rfind("Grass", 0) == 0 || n == "Tall grass";
}

}  // namespace

GameMap Field1(const TileSet& t) {
  GameMap m("Field1", t, 1);
  m.eventFile = "Field1";
  m.encounters = -1;
  m.defaultTile = t.Id("Forest");
  m.startX = 37;
  m.startY = 4;

  ForestEdge(m, 4, 23);
  // Has to follow ForestEdge, since it only changes corners that are already forest. Cells 34..40
  // by 1..9 mean corners 33..40 by 0..9, the opening through which the dirt path enters.
  ClearForest(m, 34, 1, 40, 9);
  // Woods inside the field.
  TerrainBlob(m, 12, 14, 7, 6, Terrain::Forest, 31);
  TerrainBlob(m, 62, 46, 8, 7, Terrain::Forest, 32);
  TerrainBlob(m, 48, 12, 5, 3.5f, Terrain::Forest, 33);
  TerrainPath(m, {{37, 1}, {37, 8}, {34, 13}, {31, 20}, {31, 28}, {35, 35}, {44, 38}, {51, 34}, {55, 27}},
              Terrain::Dirt, 1);
  TerrainPath(m, {{31, 28}, {25, 33}, {22, 37}}, Terrain::Dirt, 1);
  TerrainBlob(m, 18, 43, 6.5f, 4.5f, Terrain::Water, 41);
  m.ApplyTerrain();

  // Meadow patches: tall grass where the encounters feel right.
  for (int y = 1; y <= kMapH; ++y)
    for (int x = 1; x <= kMapW; ++x) {
      if (!IsGrass(m, x, y)) continue;
      float n = Fbm(static_cast<float>(x), static_cast<float>(y), 9.0f, 3, 51);
      if (n > 0.58f) m.SetGround(x, y, "Tall grass");
      else if (n < 0.30f && Hash(x, y, 52) % 3 == 0) m.SetGround(x, y, "Grass flowers");
    }
  for (auto [x, y] : {std::pair{15, 42}, std::pair{20, 44}, std::pair{17, 45}}) m.SetGround(x, y, "Lily pads");
  m.SetGround(21, 41, "Water rock");

  // The stone circle.
  const int cx = 55, cy = 23;
  for (auto [dx, dy] : {std::pair{0, -3}, std::pair{2, -2}, std::pair{3, 0}, std::pair{2, 2}, std::pair{-2, 2},
                        std::pair{-3, 0}, std::pair{-2, -2}})
    m.SetOverlay(cx + dx, cy + dy, "Boulder");
  // The boulders on the four corners of this 5 x 5 square have overlays, so their cells are
  // skipped. The ring of seven leaves (55, 26) open to the south, just above the path's end at
  // (55, 27).
  for (int y = cy - 2; y <= cy + 2; ++y)
    for (int x = cx - 2; x <= cx + 2; ++x)
      if (m.Overlay(x, y) == 0) m.SetGround(x, y, (x + y) % 2 ? "Grass clover" : "Grass");
  // Must come after the checkerboard, which would otherwise turn the centre (55 + 23 = 78, even)
  // back into plain grass.
  m.SetGround(cx, cy, "Rune slab");

  m.SetOverlay(39, 7, "Signpost");

  m.Dialogue(38, 7, "North: Veltorune|South: Field of Lorne", "Field sign");
  m.GiveItem(cx, cy, "An old slab glows with a rune.|Caulyn found a", 6, "Stone circle (Rune Stone)");
  m.GiveItem(22, 37, "Caulyn picked some herbs by|the pond. Got a", 4, "Pond (Herb)");
  m.GiveItem(44, 38, "Something glints in the grass.|Found an", 3, "Path (Antidote)");
  Rng rng(777);
  for (int i = 0; i < 500; ++i) {
    int x = rng.Int(2, 73), y = rng.Int(2, 57);
    // Keeps anchors out of x 51..59, y 19..27 around the circle. The skip comes before kind is
    // drawn, so changing this test shifts the random sequence for everything scattered afterwards.
    if (std::abs(x - cx) <= 4 && std::abs(y - cy) <= 4) continue;
    int kind = rng.Int(0, 9);
    if (kind < 4) {
      bool ok = true;
      for (int j = 0; j < 3 && ok; ++j)
        for (int k = 0; k < 2 && ok; ++k) ok = IsGrass(m, x + k, y + j);
      if (ok) m.PlaceOverlay("Tree", x, y, 2, 2);
    } else if (kind < 7) {
      if (IsGrass(m, x, y) && IsGrass(m, x, y + 1) && IsGrass(m, x, y + 2)) m.PlaceOverlay("Pine", x, y, 1, 2);
    } else {
      if (!IsGrass(m, x, y) || !IsGrass(m, x, y + 1) || !IsGrass(m, x, y - 1)) continue;
      static const char* bits[] = {"Bush", "Flower bush", "Rock", "Stump", "Boulder"};
      m.SetOverlay(x, y, bits[rng.Int(0, 4)]);
    }
  }

  // Town1's road warp names (37, 4) on this map, which is also the start cell and lies below rows
  // 1..2 given here. The two calls have to be changed together.
  m.Warp(1, 35, 1, 39, 2, "Town1", 36, 56, "Road to Town1");

  return m;
}

}  // namespace artgen
