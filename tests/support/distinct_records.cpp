// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "distinct_records.h"

#include <string>

#include "base/game.h"
#include "world/map_fields.h"

namespace vr::test {

namespace {

// Makes the narrowing from int arithmetic explicit; the values given here all fit 16 bits.
int16_t I16(int v) { return static_cast<int16_t>(v); }

}  // namespace

WarpRecord DistinctWarp(int index) {
  WarpRecord w;
  // Bound by reference, so that the assignments below land in w itself.
  auto& [X1, Y1, X2, Y2, DestX, DestY, DestMap] = w;
  // Warp 1 covers (1, 16) to (31, 46) and leads to (61, 59); warp 15 covers (15, 30) to (45, 60)
  // and leads to (75, 31). The first corner stays below the second, and the six numbers of one
  // warp all differ.
  X1 = I16(index);
  Y1 = I16(index + 15);
  X2 = I16(index + 30);
  Y2 = I16(index + 45);
  DestX = I16(index + 60);
  DestY = I16(61 - 2 * index);
  // Index 1 gives "DestB" and index 15 "DestP", padded with blanks to 8 characters.
  DestMap = PadRight("Dest" + std::string(1, static_cast<char>('A' + index)), 8);
  return w;
}

MapFileData DistinctMap() {
  MapFileData m;
  // Each head field its own value: 11, 12, ... (the tileset 2, the event
  // file "Distinct").
  for (size_t i = 0; i < kMapHeadFields.size(); ++i) {
    // A head field is described by a member pointer to a number or to a name; a null number
    // pointer means the name is the one to set.
    const MapHeadField& field = kMapHeadFields[i];
    if (field.number) m.*field.number = I16(static_cast<int>(11 + i));
    else m.*field.name = "Distinct";
  }
  // Set after the loop, so that 2 stands whatever the loop has put there.
  m.tileset = 2;
  // Cell (1, 1) gets ground 11 and no overlay, as 3 is no multiple of 5; cell (1, 2) gets ground
  // 14 and overlay 2. The unlike factors of x and y make swapped coordinates show.
  for (int x = 1; x <= kMapCols; ++x)
    for (int y = 1; y <= kMapRows; ++y)
      m.SetCell(x, y, I16(1 + (x * 7 + y * 3) % 144), I16((x + 2 * y) % 5 == 0 ? (x * y) % 145 : 0));
  // The loop below appends, so anything already in the string would shift each flag off its tile.
  m.attributes.clear();
  // Tile 1 gets '7', tile 2 '4', tile 3 '1'; any ten tiles in a row go through all ten digits.
  for (int t = 1; t <= kTileCount; ++t) m.attributes += static_cast<char>('0' + t * 7 % 10);
  // Warps count from 1, the array from 0.
  for (int w = 1; w <= 15; ++w) m.warps[static_cast<size_t>(w - 1)] = DistinctWarp(w);
  return m;
}

std::vector<EventRecord> DistinctEvents() {
  std::vector<EventRecord> events(2);
  for (size_t i = 0; i < events.size(); ++i) {
    auto& [column, row, text, item, unused] = events[i];
    // The column is kept as text ("21", "22") and the row as a number (32, 33).
    column = std::to_string(21 + i);
    row = static_cast<int16_t>(32 + i);
    text = "Distinct text " + std::to_string(i + 1);
    item = i == 0 ? kTextEvent : "43";
    // The first record gets "u5", "u6" and on, the second "u15", "u16" and on, so the two share no
    // value while there are at most ten such fields.
    for (size_t k = 0; k < unused.size(); ++k) unused[k] = "u" + std::to_string(10 * i + k + 5);
  }
  return events;
}

ItemRecord DistinctItem() {
  ItemRecord item;
  auto& [name, uses, unique] = item;
  name = "Distinct";
  uses = 7;
  unique = -1;
  return item;
}

ItemSlotRecord DistinctItemSlot(int slot) {
  ItemSlotRecord s;
  auto& [ItemNo, Uses, DupKey] = s;
  ItemNo = I16(slot);
  // Slot 1 holds 1, 101 and -1, slot 60 holds 60, 160 and -60: the three ranges never meet, so a
  // swap within a slot or between slots shows.
  Uses = I16(100 + slot);
  DupKey = I16(-slot);
  return s;
}

Prefs DistinctPrefs() {
  Prefs p;
  auto& [PixelSkip, VSync, KeyBufferClearing, AudioEnabled, ControlSetting] = p;
  PixelSkip = 3;
  VSync = -5;
  KeyBufferClearing = 7;
  AudioEnabled = -9;
  ControlSetting = 11;
  return p;
}

GameData DistinctGameData() {
  GameData d;
  auto& [PartyMember, PartyPos, ItemSlot, MapGrid, Warp, TileFlags, TimerSlot, FontGlyphs, XmsHandles, NextItemSlot,
         MapName, EventFileName, TilesetIndex, DefaultTileId, EncountersOn, MapAnimValue, prefs, SoundCardFound,
         StartMapName] = d;
  // The bases lie 10 apart and i is at most 3, so no two of these four-digit values agree: member
  // 1 has HP 1002 and MaxHP 1012, member 3 has 1004 and 1014.
  for (int i = 1; i <= 3; ++i) {
    auto& [Name, HP, MaxHP, MP, MaxMP, Exp, Level, NextExp, StatA, StatB] = PartyMember(i);
    Name = PadRight("Who" + std::to_string(i), 7);
    HP = 1001 + i, MaxHP = 1011 + i, MP = 1021 + i, MaxMP = 1031 + i, Exp = 1041 + i;
    Level = I16(51 + i);
    NextExp = 1061 + i, StatA = 1071 + i, StatB = 1081 + i;
    auto& [X, Y, Facing, WalkFrame, StepCycle] = PartyPos(i);
    X = I16(30 + i), Y = I16(40 + i), Facing = I16(i), WalkFrame = 8, StepCycle = I16(i - 1);
    auto& [Interval, DueTime] = TimerSlot(i);
    // Quarters and halves are exact in a float, so these can be compared for equality after a
    // round trip.
    Interval = 2.5f * static_cast<float>(i);
    DueTime = 500.25f + static_cast<float>(i);
    XmsHandles(i) = I16(20 + i);
  }
  for (int s = 1; s <= 60; ++s) ItemSlot(s) = DistinctItemSlot(s);
  // The grid's layer 1 takes the ground and layer 2 the overlay of the same map that DistinctMap
  // gives.
  const MapFileData map = DistinctMap();
  for (int x = 1; x <= kMapCols; ++x)
    for (int y = 1; y <= kMapRows; ++y) {
      MapGrid(x, y, 1) = map.Ground(x, y);
      MapGrid(x, y, 2) = map.Overlay(x, y);
    }
  for (int w = 1; w <= 15; ++w) Warp(w) = DistinctWarp(w);
  for (int t = 1; t <= kTileCount; ++t) TileFlags(t) = I16(t % 7);
  // Glyph cells are values 0..4 that change with each step of the code, column or row; the cell
  // (30, 1, 1) holds 2.
  for (int ch = 30; ch <= 255; ++ch)
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) FontGlyphs(ch, c, r) = I16((ch + c + r) % 5);
  NextItemSlot = 33;
  MapName = PadRight("Witness", 8);
  EventFileName = PadRight("WitnessE", 8);
  TilesetIndex = 77, DefaultTileId = 78, EncountersOn = -1, MapAnimValue = 79;
  prefs = DistinctPrefs();
  SoundCardFound = -1;
  // Not padded, unlike MapName above, so the two differ by the blank at the end.
  StartMapName = "Witness";
  return d;
}

}  // namespace vr::test
