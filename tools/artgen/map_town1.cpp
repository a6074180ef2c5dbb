// Town1: the town of Veltorune, where the demo starts.
#include <cstdlib>

#include "map_helpers.h"
#include "maps.h"

namespace artgen {

namespace {

// Only names that begin with "Grass" count here, so tall grass is refused. House walls, wheat and
// bridge planks fail the same test, which keeps the random planting off them.
bool IsGrass(const GameMap& m, int x, int y) {
  if (!m.In(x, y) || m.Overlay(x, y) != 0 || NearEvent(m, x, y)) return false;
  const std::string& n = m.Tiles().TileName(m.Ground(x, y));
  return n.rfind("Grass", 0) == 0;
}

// Checks all four cells before placing anything, so a refusal leaves the map unchanged. IsGrass
// also fails outside the map, which covers anchors close to the edge.
bool TryTree(GameMap& m, int x, int y) {
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i)
      if (!IsGrass(m, x + i, y + j)) return false;
  // Keep a free cell below the trunk so nothing looks wedged in.
  if (!IsGrass(m, x, y + 2) && !IsGrass(m, x + 1, y + 2)) return false;
  Tree(m, x, y);
  return true;
}

// Tests just the two cells the tree covers. Unlike TryTree, it asks for no free cell beneath.
bool TryTall(GameMap& m, int x, int y, bool pine) {
  if (!IsGrass(m, x, y) || !IsGrass(m, x, y + 1)) return false;
  pine ? Pine(m, x, y) : AppleTree(m, x, y);
  return true;
}

}  // namespace

// The order of the sections carries the logic. Corners are set before ApplyTerrain, and single
// tiles after it. Houses, fences and events come next, and the random planting comes last because
// IsGrass has to see all of them to keep clear.
GameMap Town1(const TileSet& t) {
  GameMap m("Town1", t, 1);
  m.eventFile = "Town1";
  m.encounters = 0;
  m.defaultTile = t.Id("Forest");
  m.startX = 36;
  m.startY = 31;

  // ---- terrain on the corner grid --------------------------------------
  ForestEdge(m, 3, 11);
  ClearForest(m, 33, 49, 40, 60);           // the road south through the woods
  m.TerrainRect(28, 23, 45, 33, Terrain::Cobble);  // town square
  m.TerrainRect(35, 34, 37, 50, Terrain::Cobble);  // high street to the gate
  m.TerrainRect(35, 52, 37, 60, Terrain::Dirt);    // road to the field
  m.TerrainRect(23, 20, 23, 22, Terrain::Cobble);  // House1
  m.TerrainRect(42, 19, 42, 22, Terrain::Cobble);  // inn
  m.TerrainRect(15, 29, 27, 29, Terrain::Cobble);  // shop
  m.TerrainRect(21, 42, 21, 43, Terrain::Cobble);  // south-west house
  m.TerrainRect(22, 43, 34, 43, Terrain::Cobble);
  m.TerrainRect(48, 40, 48, 41, Terrain::Cobble);  // east house
  m.TerrainRect(38, 41, 47, 41, Terrain::Cobble);
  m.TerrainRect(46, 29, 66, 29, Terrain::Cobble);  // east road over the river
  m.TerrainRect(52, 19, 52, 22, Terrain::Cobble);  // north-east house
  m.TerrainRect(46, 22, 51, 22, Terrain::Cobble);
  m.TerrainRect(8, 27, 8, 29, Terrain::Cobble);    // west house
  m.TerrainRect(9, 29, 14, 29, Terrain::Cobble);
  // Drawn after the roads, so the water cuts through the east road on row 29. With half = 2 each
  // path cell sets a block of 4 x 4 corners.
  TerrainPath(m, {{58, 0}, {57, 12}, {59, 24}, {60, 34}, {58, 46}, {61, 61}}, Terrain::Water, 2);
  TerrainBlob(m, 10, 9, 4.5f, 2.8f, Terrain::Water, 5);  // pond
  m.ApplyTerrain();

  // Bridge where the east road meets the river.
  for (int x = 50; x <= 70; ++x) {
    // One wet corner of a cell's four is enough for a plank, so the shore cells are bridged too.
    // Near row 29 the river sets corners 57..61, which puts the bridge on cells 57..62.
    bool wet = false;
    for (int cx = x - 1; cx <= x; ++cx)
      for (int cy = 28; cy <= 29; ++cy) wet = wet || m.Corner(cx, cy) == Terrain::Water;
    if (wet) m.SetGround(x, 29, "Bridge H");
  }
  for (auto [x, y] : {std::pair{9, 9}, std::pair{11, 10}, std::pair{8, 8}}) m.SetGround(x, y, "Lily pads");

  // ---- houses -------------------------------------------------------------
  House(m, {21, 16, 6, false, 23, true, "", true, 2});  // Caulyn's home (House1)
  // The values follow HousePlan's field order, so a new field in the middle of the struct would
  // shift them. Three roof rows from y = 14 put this door at (42, 18), and the cobble path starts
  // one cell below it.
  House(m, {39, 14, 7, true, 42, false, "inn", true, 3});
  House(m, {12, 25, 6, false, 15, false, "shop", false, 2});
  House(m, {19, 38, 5, true, 21, false, "", true, 2});
  House(m, {46, 36, 5, false, 48, false, "", true, 2});
  House(m, {50, 15, 5, false, 52, false, "", true, 2});
  House(m, {6, 23, 5, true, 8, false, "", true, 2});

  // ---- the square -----------------------------------------------------------
  m.PlaceOverlay("Well", 36, 27, 2, 2);
  for (auto [x, y] : {std::pair{29, 23}, std::pair{44, 23}, std::pair{29, 31}, std::pair{44, 31}}) m.PlaceOverlay("Lamp", x, y, 1, 2);
  Person(m, "Old man", 32, 28);
  m.SetOverlay(38, 33, "Signpost");
  m.SetOverlay(46, 17, "Barrel");
  m.SetOverlay(46, 18, "Barrel");
  m.SetOverlay(38, 18, "Crate");
  m.SetOverlay(18, 27, "Crate");
  m.SetOverlay(18, 28, "Barrel");
  for (auto [x, y] : {std::pair{20, 19}, std::pair{27, 19}, std::pair{38, 17}, std::pair{11, 28}, std::pair{33, 25},
                      std::pair{40, 25}, std::pair{49, 18}, std::pair{11, 26}})
    m.SetOverlay(x, y, "Planter");

  // ---- south gate -------------------------------------------------------------
  for (int x = 24; x <= 33; ++x) m.SetOverlay(x, 52, "Fence H");
  for (int x = 39; x <= 48; ++x) m.SetOverlay(x, 52, "Fence H");
  // The end pieces close the rails beside the road and leave cells 35..37 open, the same columns
  // as the high street and the dirt road. End 1 has its rail on the left, end 2 on the right.
  m.SetOverlay(34, 52, "Fence end 1");
  m.SetOverlay(38, 52, "Fence end 2");
  m.SetOverlay(23, 52, "Fence end 2");
  m.SetOverlay(49, 52, "Fence end 1");
  Person(m, "Guard", 34, 51);
  m.SetOverlay(38, 54, "Signpost");

  // ---- gardens ------------------------------------------------------------------
  m.FillGround(47, 43, 53, 47, "Wheat");
  // The fence runs one cell outside the wheat on every side. The gap at (50, 42) is the middle of
  // the top rail, and FenceBox turns (49, 42) and (51, 42) into posts.
  FenceBox(m, 46, 42, 54, 48, {{50, 42}});
  Person(m, "Woman", 25, 42);
  // Orchard over the river.
  for (int y = 18; y <= 38; y += 5)
    for (int x = 65; x <= 68; x += 3) TryTall(m, x, y, false);
  // The gap is on row 29, where the east road passes through the west fence and ends at x = 66.
  FenceBox(m, 63, 16, 71, 41, {{63, 29}});

  // ---- events -------------------------------------------------------------------------
  const std::string oldMan = "OLD MAN: Welcome to Veltorune`|traveller! The well water here|is the sweetest in the land.";
  m.Dialogue(32, 29, oldMan, "Old man");
  m.Dialogue(31, 28, oldMan, "Old man (left)");
  m.Dialogue(33, 28, oldMan, "Old man (right)");
  m.Dialogue(36, 29, "The water is cool and clear.|Caulyn feels refreshed!", "Well");
  m.Dialogue(37, 29, "The water is cool and clear.|Caulyn feels refreshed!", "Well");
  m.Dialogue(38, 34, "VELTORUNE TOWN SQUARE|North: Inn   West: Shop|South: Field of Lorne", "Square sign");
  // Texts for the closed houses are on the cell below the door, one more than the row House
  // returns. Moving a house means moving its path and its event as well.
  m.Dialogue(42, 19, "The inn is closed for repairs.|Please come back another day!", "Inn door");
  m.Dialogue(15, 29, "CLOSED|Back soon - the Shopkeeper", "Shop door");
  m.Dialogue(21, 42, "The door is locked.", "South-west house door");
  m.Dialogue(48, 40, "Nobody seems to be home.", "East house door");
  m.Dialogue(52, 19, "You hear snoring inside.|Better not wake them.", "North-east house door");
  m.Dialogue(8, 27, "A sign on the door says:|'Gone fishing.'", "West house door");
  m.Dialogue(25, 43, "WOMAN: Have you seen the stone|circle in the field? They say|it hides an old rune.",
             "Woman");
  m.Dialogue(35, 51, "GUARD: Monsters roam the field|to the south. Be careful`|Caulyn!", "Guard");
  m.Dialogue(37, 54, "South: Field of Lorne|North: Veltorune", "Gate sign");
  m.GiveItem(46, 19, "Caulyn looked in the barrel...|Found a", 1, "Barrel (Potion)");
  // Directly below the apple tree tried at (65, 23), which covers rows 23 and 24. An event already
  // listed here would make IsGrass refuse (65, 24), so the orchard has to be planted earlier.
  m.GiveItem(65, 25, "Under the apple tree grows|a", 4, "Orchard (Herb)");
  // ---- trees and greenery ---------------------------------------------------------
  const std::pair<int, int> trees[] = {{8, 15}, {5, 20}, {9, 33}, {6, 40}, {11, 46}, {16, 50}, {26, 47}, {30, 39},
                                       {31, 15}, {34, 11}, {45, 8}, {51, 12}, {49, 22}, {51, 31}, {42, 45},
                                       {18, 11}, {26, 9}, {14, 18}, {7, 27}, {52, 50}, {44, 55}, {27, 55}};
  // The hand-picked places go through the same test as the random ones. One that is no longer free
  // is dropped without a message, since the result is ignored.
  for (auto [x, y] : trees) TryTree(m, x, y);
  Rng rng(1234);
  for (int i = 0; i < 400; ++i) {
    int x = rng.Int(2, 73), y = rng.Int(2, 57);
    int kind = rng.Int(0, 9);
    // Values of kind from 5 up plant nothing, which thins out the woods without changing the
    // number of tries.
    if (kind < 3) TryTree(m, x, y);
    else if (kind < 5) TryTall(m, x, y, true);
  }
  for (int i = 0; i < 160; ++i) {
    int x = rng.Int(2, 73), y = rng.Int(2, 58);
    // Asking for grass above and below as well keeps small pieces from touching trees, walls or
    // each other vertically.
    if (!IsGrass(m, x, y) || !IsGrass(m, x, y - 1) || !IsGrass(m, x, y + 1)) continue;
    // "Bush" is listed twice to double its share. The bounds of the draw below must match the
    // length of this list.
    static const char* bits[] = {"Bush", "Flower bush", "Rock", "Bush", "Stump", "Boulder"};
    m.SetOverlay(x, y, bits[rng.Int(0, 5)]);
  }

  // ---- warps ------------------------------------------------------------------------
  m.Warp(1, 23, 19, 23, 19, "House1", 37, 34, "Door of House1");
  // Arrives on Field1's start cell. The way back arrives at (36, 56), three rows above this warp's
  // first row.
  m.Warp(2, 35, 59, 37, 60, "Field1", 37, 4, "Road to Field1");

  return m;
}

}  // namespace artgen
