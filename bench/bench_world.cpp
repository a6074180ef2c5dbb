// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "bench_world.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "world/tile_store.h"

namespace vr::bench {

namespace {

// Builds the fixed world the benchmarks draw from formulas alone, so each run works on the same
// pixels. The pixel functions feed SlotOf, whose slots MapScene copies into the game's XMS store
// before it applies the map and sets the DAC and mode. The store must be set up before the slots
// are put into it.
uint8_t Byte(int v) { return static_cast<uint8_t>(v); }

// Inside a rounded shape that leaves a ring of colour 0 around it; the
// shape differs a little from tile to tile.
bool InsideShape(int tile, int x, int y) {
  int cx = 2 * x - 19, cy = 2 * y - 19;  // doubled distance from the centre
  // The radius is 12 to 17 in doubled units, 6 to 8.5 pixels. At x = 1, cx is -17 and cy is odd,
  // so the sum is at least 290, above 17 * 17 = 289: the outer two pixels on each side stay colour
  // 0.
  int radius = 12 + tile % 6;
  return cx * cx + cy * cy <= radius * radius;
}

}  // namespace

uint8_t TilePixel(int tile, int x, int y) {
  if (tile > kLastGroundTile && !InsideShape(tile, x, y)) return 0;
  // The remainder plus 1 gives 1..250, so a drawn pixel can't take colour 0, which marks the gaps.
  return Byte(1 + (tile * 11 + x * 3 + y * 7) % 250);
}

uint8_t SpritePixel(int slot, int x, int y) {
  // A figure narrower than its cell, with colour 0 to both sides.
  int half = 5 + (y % 7 == 0 ? 1 : 0) + slot % 2;
  // At its widest, half is 7 (row 0 of slot 1), which fills columns 3..16.
  if (x < 10 - half || x >= 10 + half) return 0;
  return Byte(1 + (slot * 23 + x * 5 + y * 2 + 100) % 250);
}

MapFileData BenchMap() {
  MapFileData map;
  map.header1 = 1;
  map.header2 = 1;
  map.tileset = 1;
  map.encounters = -1;
  map.defaultTile = 7;
  map.startX = kLeadX;
  map.startY = kLeadY;
  map.animValue = 0;
  map.eventFile = "Bench   ";
  map.attributes = std::string(144, '0');
  // Attributes are indexed from tile 1, so tile 100 is at index 99.
  for (int t = kLastGroundTile + 1; t <= 144; t += 3) map.attributes[static_cast<size_t>(t - 1)] = '1';
  for (int x = 1; x <= kMapCols; ++x)
    for (int y = 1; y <= kMapRows; ++y) {
      auto ground = static_cast<int16_t>(1 + (x * 7 + y * 3) % kLastGroundTile);
      int16_t overlay = 0;
      // The y * 3 term drops out modulo 3, so overlays fill whole columns: x = 3, 6, 9 and so on.
      // Their tiles are 100..144.
      if ((x * 5 + y * 3) % 3 == 0) overlay = static_cast<int16_t>(kLastGroundTile + 1 + (x + 2 * y) % 45);
      map.SetCell(x, y, ground, overlay);
    }
  for (int w = 0; w < 6; ++w) {
    auto& warp = map.warps[static_cast<size_t>(w)];
    warp.X1 = warp.X2 = static_cast<int16_t>(10 + 10 * w);
    warp.Y1 = 1;
    warp.Y2 = 2;
    warp.DestX = 5;
    warp.DestY = 5;
    warp.DestMap = "Town1   ";
  }
  return map;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "veltorune-bench-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so pattern holds the folder's path
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

HeadlessGame::HeadlessGame(const std::filesystem::path& folder) : machine(host, GameFolder(folder)), game(machine) {
  // Drawing takes virtual time; millions of views must not read as a run
  // left waiting after its script.
  host.SetIdleLimit(std::numeric_limits<int64_t>::max());
}

std::array<uint8_t, 432> SlotOf(int tile, bool sprite) {
  std::array<uint8_t, 432> slot{};
  slot[0] = kCell - 1;
  slot[2] = kCell - 1;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      slot[static_cast<size_t>(4 + x + kCell * y)] = sprite ? SpritePixel(tile, x, y) : TilePixel(tile, x, y);
  return slot;
}

MapScene::MapScene() : hg(folder.Path()) {
  Game& game = hg.game;
  SetUpXMSHand(game, 1, 166);
  SetUpXMSHand(game, 2, 60);
  SetUpXMSHand(game, 3, 166);
  for (int t = 1; t <= kTileCount; ++t) {
    auto slot = SlotOf(t, false);
    // Tiles count from 1 but their slots from 0, hence t - 1; sprite slots below already count
    // from 0.
    game.kit.XmsPut(slot.data(), game.XmsHandles(1), kSlotBytes * (t - 1), kSlotBytes);
  }
  for (int s = 0; s < kSpriteSlots; ++s) {
    auto slot = SlotOf(s, true);
    game.kit.XmsPut(slot.data(), game.XmsHandles(2), kSlotBytes * s, kSlotBytes);
  }
  ApplyMapFile(game, "Bench", BenchMap(), -1);
  auto& lead = game.PartyPos(1);
  lead.Facing = facing::Down;
  lead.WalkFrame = 0;
  // Each component stays within 0..63: entry 200 becomes (8, 50, 55).
  for (int i = 0; i < 256; ++i) hg.machine.WriteDac(static_cast<uint8_t>(i), i % 64, (i / 4) % 64, 63 - i % 64);
  hg.machine.SetMode(Machine::DisplayMode::Graphics);
}

}  // namespace vr::bench
