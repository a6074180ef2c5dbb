// A tile sheet being drawn: tiles are added in game order (tile 1 first) and
// placed column-first as the game cuts them, each with its collision flag.
#pragma once

#include <array>
#include <map>
#include <string>

#include "canvas.h"

namespace artgen {

inline constexpr int kTile = 20;
inline constexpr int kTileCount = 144;

class TileSet {
 public:
  explicit TileSet(std::string name) : name_(std::move(name)), sheet_(320, 200, 0) {}

  // Adds the next tile; returns its game number. Names must be unique.
  int Add(const std::string& name, const Canvas& tile, int collision);
  int Id(const std::string& name) const;  // throws on an unknown name
  bool Has(const std::string& name) const { return ids_.count(name) != 0; }
  int Count() const { return next_ - 1; }
  Canvas Tile(int t) const;
  int Collision(int t) const { return collision_[static_cast<size_t>(t)]; }
  const std::string& TileName(int t) const { return names_[static_cast<size_t>(t)]; }
  const Canvas& Sheet() const { return sheet_; }
  const std::string& Name() const { return name_; }
  // Fills the unused slots with copies of the given tile, so every game tile
  // number shows something sensible.
  void FillRest(const std::string& fillName);

  static int SheetX(int t) { return kTile * ((t - 1) / 9); }
  static int SheetY(int t) { return kTile * ((t - 1) % 9); }
  // Tiled's id of a game tile, as the tsx numbers its tiles.
  static int TiledId(int t) { return ((t - 1) % 9) * 16 + (t - 1) / 9; }

 private:
  std::string name_;
  Canvas sheet_;
  int next_ = 1;
  std::array<int, kTileCount + 1> collision_{};
  std::array<std::string, kTileCount + 1> names_{};
  std::map<std::string, int> ids_;
};

}  // namespace artgen
