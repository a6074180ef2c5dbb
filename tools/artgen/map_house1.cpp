// House1: Caulyn's home, inside.
#include "map_helpers.h"
#include "maps.h"

namespace artgen {

GameMap House1(const TileSet& t) {
  GameMap m("House1", t, 2);
  m.eventFile = "House1";
  m.defaultTile = 1;
  m.startX = 37;
  m.startY = 34;
  m.Warp(1, 37, 35, 37, 35, "Town1", 23, 20, "Front door");
  return m;
}

}  // namespace artgen
