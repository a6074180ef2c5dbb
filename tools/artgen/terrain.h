// Ground textures of the outdoor tileset and the tiles where two of them meet.
//
// Terrain is laid out on the grid of cell corners: a cell whose four corners
// hold the same terrain is a full tile, a cell whose corners mix one terrain
// with grass is one of the 14 transition tiles of that terrain. Corner bits:
// 1 = upper left, 2 = upper right, 4 = lower left, 8 = lower right.
#pragma once

#include "canvas.h"

namespace artgen {

enum class Terrain { Grass, Dirt, Cobble, Water, Forest };

const char* TerrainName(Terrain t);

// Plain and decorated grass. Variants: 0..2 plain, 3 red and yellow flowers,
// 4 white and purple flowers, 5 pebbles, 6 tall grass, 7 clover.
Canvas GrassTile(int variant);
// The full tile of a terrain; variant 0 or 1.
Canvas FullTile(Terrain t, int variant);
// Terrain t on the corners in `corners`, grass on the others (1..14).
Canvas TransitionTile(Terrain t, int corners);

// True when a transition tile of this terrain should block walking.
bool TransitionBlocks(Terrain t, int corners);

}  // namespace artgen
