// A map being built: ground and overlay layers, warps and events, written out
// as a Tiled map. Coordinates are the game's: column 1..75, row 1..60.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "terrain.h"
#include "tileset.h"

namespace artgen {

inline constexpr int kMapW = 75;
inline constexpr int kMapH = 60;

struct WarpDef {
  int index;  // record number 1..15
  int x1, y1, x2, y2;
  int destX, destY;
  std::string destMap;
  std::string name;
};

struct EventDef {
  int x, y;
  std::string text;
  std::string item;  // "NoGetItm" or the item number
  std::string name;
};

class GameMap {
 public:
  GameMap(std::string name, const TileSet& tiles, int tilesetNumber);

  std::string name;
  int tileset;
  int encounters = 0;
  int defaultTile = 1;
  int startX = 1, startY = 1;
  int animValue = 0;
  std::string eventFile = "NULL";
  std::vector<WarpDef> warps;
  std::vector<EventDef> events;

  const TileSet& Tiles() const { return *tiles_; }
  int Ground(int x, int y) const { return ground_[Idx(x, y)]; }
  int Overlay(int x, int y) const { return overlay_[Idx(x, y)]; }
  bool In(int x, int y) const { return x >= 1 && y >= 1 && x <= kMapW && y <= kMapH; }
  void SetGround(int x, int y, const std::string& tile);
  void SetGround(int x, int y, int tile);
  void SetOverlay(int x, int y, const std::string& tile);
  void ClearOverlay(int x, int y);
  void FillGround(int x1, int y1, int x2, int y2, const std::string& tile);
  // Places a drawing cut by the tile set as "<name> c,r" with its top-left
  // tile at (x, y).
  void PlaceOverlay(const std::string& name, int x, int y, int w, int h);
  bool Blocked(int x, int y) const;

  // Terrain on the corner grid: corner (cx, cy), cx 0..75, cy 0..60, is the
  // upper-left corner of cell (cx + 1, cy + 1).
  void SetCorner(int cx, int cy, Terrain t);
  Terrain Corner(int cx, int cy) const;
  // Corners of cells x1..x2, y1..y2 (inclusive) so those cells are full.
  void TerrainRect(int x1, int y1, int x2, int y2, Terrain t);
  // Rebuilds the ground layer from the corner grid (grass variants chosen
  // by position).
  void ApplyTerrain();

  void Warp(int index, int x1, int y1, int x2, int y2, const std::string& dest, int dx, int dy,
            const std::string& label);
  void Dialogue(int x, int y, const std::string& text, const std::string& label);
  void GiveItem(int x, int y, const std::string& prefix, int item, const std::string& label);

  std::string Tmx() const;
  Canvas Render(const Canvas* playerSheet, bool marks) const;

 private:
  size_t Idx(int x, int y) const;
  std::string name_;
  const TileSet* tiles_;
  std::vector<int> ground_, overlay_;
  std::vector<Terrain> corners_;
};

// The tsx of a tile set.
std::string Tsx(const TileSet& ts);

}  // namespace artgen
