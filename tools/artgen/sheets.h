// The three sheets drawn in the Game palette.
#pragma once

#include "tileset.h"

namespace artgen {

TileSet OutdoorTiles();  // Tiles1
TileSet IndoorTiles();   // Tiles2
Canvas PlayerSheet();    // Player1

// Tile names of the terrain transition tiles, e.g. "Water 5".
std::string TerrainTileName(const char* terrain, int corners);

}  // namespace artgen
