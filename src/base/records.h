// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The records of the game state and of the data files that fill it. Each
// record is defined once here, and compares field by field, so that a field
// added to a record is compared, copied and round-tripped everywhere.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vr {

struct Prefs {
  int16_t PixelSkip = 0;
  int16_t VSync = 0;
  int16_t KeyBufferClearing = 0;
  int16_t AudioEnabled = 0;
  int16_t ControlSetting = 0;
  bool operator==(const Prefs&) const = default;
};

struct PartyMemberRecord {
  std::string Name = std::string(7, ' ');  // exactly 7 characters
  int32_t HP = 0;
  int32_t MaxHP = 0;
  int32_t MP = 0;
  int32_t MaxMP = 0;
  int32_t Exp = 0;
  int16_t Level = 0;
  int32_t NextExp = 0;
  int32_t StatA = 0;
  int32_t StatB = 0;
  bool operator==(const PartyMemberRecord&) const = default;
};

// The four directions, as PartyPos's Facing holds them and MovePlayer takes
// them.
namespace facing {
inline constexpr int16_t Up = 1, Down = 2, Left = 3, Right = 4;
}  // namespace facing

struct PartyPosRecord {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Facing = 0;
  int16_t WalkFrame = 0;
  int16_t StepCycle = 0;
  bool operator==(const PartyPosRecord&) const = default;
};

struct ItemSlotRecord {
  int16_t ItemNo = 0;
  int16_t Uses = 0;
  int16_t DupKey = 0;
  bool operator==(const ItemSlotRecord&) const = default;
};

// A warp as the map file holds it and as the game state keeps it. The state's
// table is created zero; a map file's unused warps hold UnusedWarp().
struct WarpRecord {
  int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int16_t DestX = 0, DestY = 0;
  std::string DestMap = std::string(8, ' ');  // exactly 8 characters
  bool operator==(const WarpRecord&) const = default;
};

// -1 everywhere and a blank destination: X2 lies left of every column, so
// the warp never triggers.
inline WarpRecord UnusedWarp() { return {-1, -1, -1, -1, -1, -1, std::string(8, ' ')}; }

struct TimerSlotRecord {
  float Interval = 0;
  float DueTime = 0;
  bool operator==(const TimerSlotRecord&) const = default;
};

}  // namespace vr
