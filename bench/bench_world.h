// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What the benchmarks draw and load: a headless game whose store holds a
// whole tileset and the lead's sprites, a map with overlays on many cells,
// and the same images as SDL surfaces for the SDL2 peers.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/game.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "world/map_file.h"

namespace vr::bench {

inline constexpr int kCell = 20;
inline constexpr int kSpriteSlots = 16;
// Ground tiles come from 1..kLastGroundTile; the tiles after it are drawn as
// overlays and have colour-0 pixels around their shape, as trees, rocks and
// fences do.
inline constexpr int kLastGroundTile = 99;
// Where the lead stands in the benchmarks: well inside the map, so that a
// view at rest shows map cells only.
inline constexpr int kLeadX = 30, kLeadY = 30;

uint8_t TilePixel(int tile, int x, int y);
uint8_t SpritePixel(int slot, int x, int y);

// A map with a ground pattern, an overlay on about every third cell, a
// default tile, warps and an event file name, like a hand-made map.
MapFileData BenchMap();

// A temporary folder removed with its contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A headless game on its own empty game folder.
struct HeadlessGame {
  explicit HeadlessGame(const std::filesystem::path& folder);
  HeadlessHost host;
  Machine machine;
  Game game;
};

// The state the map view benchmarks draw: the store filled as LoadSheets
// leaves it, BenchMap applied as LoadMap leaves it, the lead facing down at
// (kLeadX, kLeadY), the game palette in the DAC.
struct MapScene {
  MapScene();
  TempDir folder;
  HeadlessGame hg;
  Game& g() { return hg.game; }
};

// A 432-byte store slot holding one 20 x 20 image in the kit's block format.
std::array<uint8_t, 432> SlotOf(int tile, bool sprite);

}  // namespace vr::bench
