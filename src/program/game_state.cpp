#include "program/game_state.h"

#include <set>
#include <string>
#include <utility>

namespace vr {

namespace {

KitPart FromKit(const Kit::State& kit) {
  // Names every member, so that one added to the kit's state reaches here.
  const auto& [foundVideo, nextHandle, allocCalls, putCalls, freeCalls, blocks] = kit;
  KitPart part{foundVideo, nextHandle, allocCalls, putCalls, freeCalls, {}};
  for (const auto& [handle, bytes] : blocks) part.blocks.push_back({handle, bytes});
  return part;
}

Kit::State ToKit(KitPart part) {
  Kit::State kit{part.foundVideo, part.nextHandle, part.allocCalls, part.putCalls, part.freeCalls, {}};
  for (KitBlock& block : part.blocks) kit.blocks[block.handle] = std::move(block.bytes);
  return kit;
}

// A block per handle, and every handle of the store a block's.
void CheckHandlesAgree(const GameState& s, const StateBoundsCheck& check) {
  std::set<int16_t> handles;
  for (size_t i = 0; i < s.kit.blocks.size(); ++i) {
    const int16_t handle = s.kit.blocks[i].handle;
    if (!handles.insert(handle).second)
      check.Refuse("Kit.Blocks." + std::to_string(i + 1) + ".Handle", std::to_string(handle),
                   "a handle no other block has");
  }
  for (int i = 1; i <= 3; ++i) {
    const int16_t handle = s.data.XmsHandles(i);
    if (!handles.contains(handle))
      check.Refuse("XmsHandles." + std::to_string(i), std::to_string(handle), "the handle of a block the state holds");
  }
}

}  // namespace

GameState TakeGameState(const Game& g, float clock) {
  GameState s;
  s.data = g;
  s.rng = g.rng;
  s.clock = clock;
  s.kit = FromKit(g.kit.Saved());
  return s;
}

void PutBackGameState(Game& g, GameState s, float clock) {
  const float shift = clock - s.clock;
  for (auto& t : s.data.TimerSlot)
    if (shift != 0) t.DueTime += shift;
  static_cast<GameData&>(g) = std::move(s.data);
  g.rng = s.rng;
  g.kit.Restore(ToKit(std::move(s.kit)));
}

void CheckGameState(const GameState& s) {
  StateBoundsCheck check;
  DescribeGameState(s, check);
  CheckHandlesAgree(s, check);
}

}  // namespace vr
