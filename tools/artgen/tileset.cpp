/*
 * Appends tiles to one sheet, keeping each slot's pixels, collision value and name under the same
 * number, counted from 1.
 */
#include "tileset.h"

#include <stdexcept>

namespace artgen {

int TileSet::Add(const std::string& name, const Canvas& tile, int collision) {
  if (next_ > kTileCount) throw std::runtime_error(name_ + ": more than 144 tiles (adding " + name + ")");
  if (ids_.count(name)) throw std::runtime_error(name_ + ": tile name used twice: " + name);
  int t = next_++;
  // Slots run down nine rows, then right: tile 9 lands at (0, 160), tile 10 at (20, 0).
  sheet_.Blit(tile.Crop(0, 0, kTile, kTile), SheetX(t), SheetY(t));
  collision_[static_cast<size_t>(t)] = collision;
  names_[static_cast<size_t>(t)] = name;
  ids_[name] = t;
  return t;
}

int TileSet::Id(const std::string& name) const {
  auto it = ids_.find(name);
  if (it == ids_.end()) throw std::runtime_error(name_ + ": no tile named " + name);
  return it->second;
}

Canvas TileSet::Tile(int t) const { return sheet_.Crop(SheetX(t), SheetY(t), kTile, kTile); }

void TileSet::FillRest(const std::string& fillName) {
  // Looked up before the loop, so an unknown name throws even when the sheet is full.
  int src = Id(fillName);
  int n = 1;
  while (next_ <= kTileCount) Add("Spare " + std::to_string(n++), Tile(src), Collision(src));
}

}  // namespace artgen
