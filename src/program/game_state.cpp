// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "program/game_state.h"

#include <map>
#include <string>
#include <utility>

#include "world/tile_store.h"

namespace vr {

namespace {

KitPart FromKit(const Kit::State& kit) {
  // Names every member, so that one added to the kit's state reaches here.
  const auto& [foundVideo, nextHandle, allocCalls, putCalls, freeCalls, blocks] = kit;
  KitPart part{foundVideo, nextHandle, allocCalls, putCalls, freeCalls, {}};
  for (const auto& [handle, bytes] : blocks) part.blocks.push_back({handle, bytes});
  return part;
}

// Takes the part by value so that the block bytes can be moved, not copied. Two blocks with one
// handle would collapse into the later one, which CheckHandlesAgree refuses beforehand.
Kit::State ToKit(KitPart part) {
  Kit::State kit{part.foundVideo, part.nextHandle, part.allocCalls, part.putCalls, part.freeCalls, {}};
  for (KitBlock& block : part.blocks) kit.blocks[block.handle] = std::move(block.bytes);
  return kit;
}

// A block per handle, every handle of the store a block's, and the tile
// and sprite blocks large enough for their slots.
void CheckHandlesAgree(const GameState& s, const StateBoundsCheck& check) {
  std::map<int16_t, size_t> sizes;
  for (size_t i = 0; i < s.kit.blocks.size(); ++i) {
    const KitBlock& block = s.kit.blocks[i];
    if (!sizes.emplace(block.handle, block.bytes.size()).second)
      check.Refuse("Kit.Blocks." + std::to_string(i + 1) + ".Handle", std::to_string(block.handle),
                   "a handle no other block has");
  }
  // The third handle has no slot count to meet, so its block only has to exist.
  const size_t slots[] = {kTileSlots, kSpriteSlots, 0};
  for (int i = 1; i <= 3; ++i) {
    const int16_t handle = s.data.XmsHandles(i);
    const std::string path = "XmsHandles." + std::to_string(i);
    const auto block = sizes.find(handle);
    // The size test below dereferences block, so this relies on Refuse not returning.
    if (block == sizes.end()) check.Refuse(path, std::to_string(handle), "the handle of a block the state holds");
    const size_t needed = slots[i - 1] * kSlotBytes;
    if (block->second < needed)
      check.Refuse(path, std::to_string(handle) + " (a block of " + std::to_string(block->second) + " bytes)",
                   "a block of at least " + std::to_string(needed) + " bytes for its " + std::to_string(slots[i - 1]) +
                       " slots");
  }
}

}  // namespace

GameState TakeGameState(const Game& g, float clock) {
  GameState s;
  // Copies only the GameData part of the game; the generator and the kit lie outside it and are
  // taken separately.
  s.data = g;
  s.rng = g.rng;
  s.clock = clock;
  s.kit = FromKit(g.kit.Saved());
  return s;
}

void PutBackGameState(Game& g, GameState s, float clock) {
  // Due times are absolute, so they move by the difference between the clocks. A timer due at
  // 100.5 in a state taken at 100.0 and put back at 500.0 becomes due at 900.5, still half a
  // second away.
  const float shift = clock - s.clock;
  for (auto& t : s.data.TimerSlot)
    if (shift != 0) t.DueTime += shift;
  // Assigning through the base reference leaves the rest of g, such as its machine, as it is.
  static_cast<GameData&>(g) = std::move(s.data);
  g.rng = s.rng;
  g.kit.Restore(ToKit(std::move(s.kit)));
}

// Single values are checked against their bounds first, then the handles against the blocks.
void CheckGameState(const GameState& s) {
  StateBoundsCheck check;
  DescribeGameState(s, check);
  CheckHandlesAgree(s, check);
}

}  // namespace vr
