// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The game's part of a save state: what a game holds as plain values
// (GameData), then the random generator, the clock its timers are reckoned
// against and the kit's extended memory. Each value is named once here, in
// the order of the file, with the values a game can hold beside it; every
// pass over a state visits this description (machine/state_fields.h).
//
// A value added to GameData or to a record stops this file compiling until
// it is described here (each description names every member in a
// structured binding); described, it is saved, restored, bounded, dumped
// when shown, and filled by the tests.
#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "base/game.h"
#include "machine/state_fields.h"
#include "party/items.h"
#include "world/map_file.h"

namespace vr {

struct KitBlock {
  int16_t handle = 0;
  std::vector<uint8_t> bytes;
  bool operator==(const KitBlock&) const = default;
};

// The kit's state (Kit::State) with its blocks in handle order.
struct KitPart {
  int16_t foundVideo = 0;
  int16_t nextHandle = 1;
  int32_t allocCalls = 0, putCalls = 0, freeCalls = 0;
  std::vector<KitBlock> blocks;
  bool operator==(const KitPart&) const = default;
};

struct GameState {
  GameData data;
  std::mt19937 rng;
  float clock = 0;  // the game's clock when the state was taken
  KitPart kit;
};

// The game's values as they stand, its clock reading clock.
GameState TakeGameState(const Game& g, float clock);
// Puts them back into a game whose clock reads clock now. The timers go on
// with the time each had still to run.
void PutBackGameState(Game& g, GameState s, float clock);
// StateError naming the first value no game holds, or one that does not
// agree with the others (a handle of no block).
void CheckGameState(const GameState& s);

namespace state_bounds {

inline constexpr Whole kColumn{1, kMapCols}, kRow{1, kMapRows};
inline constexpr Whole kFacing{facing::Up, facing::Right};
inline constexpr Whole kWalkFrame{0, 8}, kStepCycle{0, 2};
// The lead's companions stay zero on the map.
inline constexpr Whole kCompanionColumn{0, kMapCols}, kCompanionRow{0, kMapRows}, kCompanionFacing{0, facing::Right};
inline constexpr Whole kGround{1, kTileCount}, kOverlay{0, kTileCount};
inline constexpr Whole kTileFlag{0, 9};  // a digit of the attribute line
// A warp's destination, or -1 in an unused one.
inline constexpr Whole kWarpColumn{-1, kMapCols}, kWarpRow{-1, kMapRows};
inline constexpr Whole kItemNo{0, kLastItemNo};  // 0: an empty slot
inline constexpr Whole kNextItemSlot{1, kItemTableFullAt};
// A glyph cell is its font file character (0..255) less 30.
inline constexpr Whole kGlyphCell{-30, 225};
inline constexpr Whole kHandle{1, std::numeric_limits<int16_t>::max()};
inline constexpr Whole kTruth{-1, 0};
// Points the status menu subtracts: never negative.
inline constexpr Whole kPoints{0, std::numeric_limits<int32_t>::max()};
inline constexpr Whole kCalls{0, std::numeric_limits<int32_t>::max()};
inline constexpr Whole kVideoType{0, std::numeric_limits<int16_t>::max()};

// Seconds since midnight, in hundredths: 23:59:59.99 is the single just
// below 86400.
inline constexpr Real kClock{0.0f, 86400.0f - 1.0f / 128};
inline constexpr Real kInterval{0.0f, 86400.0f};
// A due time lies within an interval after the clock, or up to a day
// behind it when the timers were not looked at meanwhile (a menu, the
// clock passing midnight).
inline constexpr Real kDueTime{-86400.0f, 2 * 86400.0f};

inline constexpr size_t kMaxBlocks = 32767;
// An extended-memory block never exceeds what a 16-bit size in kilobytes
// asks for.
inline constexpr Texts kBlockBytes{size_t{32767} * 1024, Chars::Any, 1024};

}  // namespace state_bounds

template <typename R, typename V>
void DescribePartyMember(R& p, V& v) {
  auto& [Name, HP, MaxHP, MP, MaxMP, Exp, Level, NextExp, StatA, StatB] = p;
  v.Fixed("Name", Name, 7, Chars::Any);
  v.Number("HP", HP, kAny<int32_t>);
  v.Number("MaxHP", MaxHP, kAny<int32_t>);
  v.Number("MP", MP, kAny<int32_t>);
  v.Number("MaxMP", MaxMP, kAny<int32_t>);
  v.Number("Exp", Exp, state_bounds::kPoints);
  v.Number("Level", Level, kAny<int16_t>);
  v.Number("NextExp", NextExp, state_bounds::kPoints);
  v.Number("StatA", StatA, kAny<int32_t>);
  v.Number("StatB", StatB, kAny<int32_t>);
}

// Only the lead stands on the map.
template <typename R, typename V>
void DescribePartyPos(R& p, V& v, bool lead) {
  using namespace state_bounds;
  auto& [X, Y, Facing, WalkFrame, StepCycle] = p;
  v.Number("X", X, lead ? kColumn : kCompanionColumn);
  v.Number("Y", Y, lead ? kRow : kCompanionRow);
  v.Number("Facing", Facing, lead ? kFacing : kCompanionFacing);
  v.Number("WalkFrame", WalkFrame, kWalkFrame);
  v.Number("StepCycle", StepCycle, kStepCycle);
}

template <typename R, typename V>
void DescribeItemSlot(R& s, V& v) {
  auto& [ItemNo, Uses, DupKey] = s;
  v.Number("ItemNo", ItemNo, state_bounds::kItemNo);
  v.Number("Uses", Uses, kAny<int16_t>);
  v.Number("DupKey", DupKey, state_bounds::kItemNo);
}

// The trigger rectangle is only compared, so any value is one.
template <typename R, typename V>
void DescribeWarp(R& w, V& v) {
  auto& [X1, Y1, X2, Y2, DestX, DestY, DestMap] = w;
  v.Number("X1", X1, kAny<int16_t>);
  v.Number("Y1", Y1, kAny<int16_t>);
  v.Number("X2", X2, kAny<int16_t>);
  v.Number("Y2", Y2, kAny<int16_t>);
  v.Number("DestX", DestX, state_bounds::kWarpColumn);
  v.Number("DestY", DestY, state_bounds::kWarpRow);
  v.Fixed("DestMap", DestMap, 8, Chars::FileNameOrBlank);
}

template <typename R, typename V>
void DescribeTimerSlot(R& t, V& v) {
  auto& [Interval, DueTime] = t;
  v.Real("Interval", Interval, state_bounds::kInterval);
  v.Real("DueTime", DueTime, state_bounds::kDueTime);
}

template <typename R, typename V>
void DescribePrefs(R& p, V& v) {
  auto& [PixelSkip, VSync, KeyBufferClearing, AudioEnabled, ControlSetting] = p;
  v.Number("PixelSkip", PixelSkip, kAny<int16_t>);
  v.Number("VSync", VSync, kAny<int16_t>);
  v.Number("KeyBufferClearing", KeyBufferClearing, kAny<int16_t>);
  v.Number("AudioEnabled", AudioEnabled, kAny<int16_t>);
  v.Number("ControlSetting", ControlSetting, kAny<int16_t>);
}

// The game's values. The second argument of each Part is its place in the
// state dump; the machine's mode comes first and its DAC last.
template <typename D, typename V>
void DescribeGameData(D& d, V& v) {
  using namespace state_bounds;
  // Names every member, so that one added cannot be left out here.
  [[maybe_unused]] auto& [PartyMember, PartyPos, ItemSlot, MapGrid, Warp, TileFlags, TimerSlot, FontGlyphs, XmsHandles,
                          NextItemSlot, MapName, EventFileName, TilesetIndex, DefaultTileId, EncountersOn, MapAnimValue,
                          prefs, SoundCardFound, StartMapName] = d;
  v.Part("PartyMember", 13, [&] { v.Table(1, 3, [&](int i) { DescribePartyMember(d.PartyMember(i), v); }); });
  v.Part("PartyPos", 2, [&] { v.Table(1, 3, [&](int i) { DescribePartyPos(d.PartyPos(i), v, i == 1); }); });
  v.Part("ItemSlot", 11, [&] { v.Table(1, 60, [&](int i) { DescribeItemSlot(d.ItemSlot(i), v); }); });
  // By layer, row and column, as the file keeps them.
  v.Part("MapGrid", kNotShown, [&] {
    v.Table(1, MapGridTable::kLayers, [&](int layer) {
      v.Table(1, kMapRows, [&](int y) {
        v.Table(1, kMapCols, [&](int x) { v.Number("", d.MapGrid(x, y, layer), layer == 1 ? kGround : kOverlay); });
      });
    });
  });
  v.Part("Warp", 10, [&] { v.Table(1, 15, [&](int i) { DescribeWarp(d.Warp(i), v); }); });
  v.Part("TileFlags", 9, [&] { v.Table(1, kTileCount, [&](int i) { v.Number("", d.TileFlags(i), kTileFlag); }); });
  v.Part("TimerSlot", kNotShown, [&] { v.Table(1, 3, [&](int i) { DescribeTimerSlot(d.TimerSlot(i), v); }); });
  v.Part("FontGlyphs", kNotShown, [&] {
    v.Table(30, 255, [&](int ch) {
      v.Table(1, 9,
              [&](int col) { v.Table(1, 9, [&](int row) { v.Number("", d.FontGlyphs(ch, col, row), kGlyphCell); }); });
    });
  });
  v.Part("XmsHandles", 15, [&] { v.Table(1, 3, [&](int i) { v.Number("", d.XmsHandles(i), kHandle); }); });
  v.Part("NextItemSlot", 12, [&] { v.Number("", d.NextItemSlot, kNextItemSlot); });
  v.Part("MapName", 3, [&] { v.Fixed("", d.MapName, 8, Chars::FileName); });
  v.Part("EventFileName", 8, [&] { v.Fixed("", d.EventFileName, 8, Chars::FileNameOrBlank); });
  v.Part("TilesetIndex", 4, [&] { v.Number("", d.TilesetIndex, kAny<int16_t>); });
  v.Part("DefaultTileId", 6, [&] { v.Number("", d.DefaultTileId, kGround); });
  v.Part("EncountersOn", 5, [&] { v.Number("", d.EncountersOn, kAny<int16_t>); });
  v.Part("MapAnimValue", 7, [&] { v.Number("", d.MapAnimValue, kAny<int16_t>); });
  v.Part("Prefs", 14, [&] { DescribePrefs(d.prefs, v); });
  v.Part("SoundCardFound", kNotShown, [&] { v.Number("", d.SoundCardFound, kTruth); });
  v.Part("StartMapName", kNotShown, [&] { v.Text("", d.StartMapName, Texts{255, Chars::FileName}); });
}

template <typename S, typename V>
void DescribeGameState(S& s, V& v) {
  using namespace state_bounds;
  [[maybe_unused]] auto& [data, rng, clock, kit] = s;
  DescribeGameData(s.data, v);
  v.Generator("Generator", s.rng);
  v.Part("Clock", kNotShown, [&] { v.Real("", s.clock, kClock); });
  [[maybe_unused]] auto& [foundVideo, nextHandle, allocCalls, putCalls, freeCalls, blocks] = s.kit;
  v.Part("Kit", kNotShown, [&] {
    v.Number("FoundVideo", s.kit.foundVideo, kVideoType);
    v.Number("NextHandle", s.kit.nextHandle, kHandle);
    v.Number("AllocCalls", s.kit.allocCalls, kCalls);
    v.Number("PutCalls", s.kit.putCalls, kCalls);
    v.Number("FreeCalls", s.kit.freeCalls, kCalls);
    v.List("Blocks", s.kit.blocks, Count<uint16_t>{kMaxBlocks}, [&](auto& block) {
      v.Number("Handle", block.handle, kHandle);
      v.Text("Bytes", block.bytes, kBlockBytes);
    });
  });
}

}  // namespace vr
