// The demo's maps.
#pragma once

#include "gamemap.h"

namespace artgen {

GameMap Town1(const TileSet& outdoor);
GameMap Field1(const TileSet& outdoor);
GameMap House1(const TileSet& indoor);

}  // namespace artgen
