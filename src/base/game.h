// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The whole game state: the nine shared tables, the map state, the settings
// and every module-wide value, with the machine and kit it runs on.
//
// Every game procedure is a free function taking a Game&; the function's
// file is named after it or after the idea it belongs to.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "base/kit.h"
#include "base/records.h"
#include "base/table.h"
#include "machine/machine.h"

namespace vr {

// Map tiles, indexed (column 1..75, row 1..60, layer 1..2).
class MapGridTable {
 public:
  static constexpr int kCols = 75, kRows = 60, kLayers = 2;
  int16_t& operator()(int x, int y, int layer) { return cells_[Slot(x, y, layer)]; }
  int16_t operator()(int x, int y, int layer) const { return cells_[Slot(x, y, layer)]; }
  void Clear() { cells_.fill(0); }
  bool operator==(const MapGridTable&) const = default;

 private:
  static size_t Slot(int x, int y, int layer) {
    if (x < 1 || x > kCols || y < 1 || y > kRows || layer < 1 || layer > kLayers)
      throw RuntimeError(err::SubscriptOutOfRange);
    return static_cast<size_t>(((layer - 1) * kRows + (y - 1)) * kCols + (x - 1));
  }
  std::array<int16_t, kCols * kRows * kLayers> cells_{};
};

// Glyph cells, indexed (character 30..255, column 1..9, row 1..9).
class FontGlyphTable {
 public:
  int16_t& operator()(int ch, int col, int row) { return cells_[Slot(ch, col, row)]; }
  int16_t operator()(int ch, int col, int row) const { return cells_[Slot(ch, col, row)]; }
  void Clear() { cells_.fill(0); }
  bool operator==(const FontGlyphTable&) const = default;

 private:
  static size_t Slot(int ch, int col, int row) {
    if (ch < 30 || ch > 255 || col < 1 || col > 9 || row < 1 || row > 9) throw RuntimeError(err::SubscriptOutOfRange);
    return static_cast<size_t>(((ch - 30) * 9 + (col - 1)) * 9 + (row - 1));
  }
  std::array<int16_t, 226 * 81> cells_{};
};

// What the game holds as plain values: the shared tables, the map state and
// the settings. A save state takes and puts back this part whole, so a value
// added here goes with it.
struct GameData {
  // Shared tables, created zero at start-up.
  Table<PartyMemberRecord, 1, 3> PartyMember;
  Table<PartyPosRecord, 1, 3> PartyPos;
  Table<ItemSlotRecord, 1, 60> ItemSlot;
  MapGridTable MapGrid;
  Table<WarpRecord, 1, 15> Warp;
  Table<int16_t, 1, 144> TileFlags;
  Table<TimerSlotRecord, 1, 3> TimerSlot;
  FontGlyphTable FontGlyphs;
  Table<int16_t, 1, 3> XmsHandles;

  int16_t NextItemSlot = 0;

  // Map state.
  std::string MapName = std::string(8, ' ');
  std::string EventFileName = std::string(8, ' ');
  int16_t TilesetIndex = 0;
  int16_t DefaultTileId = 0;
  int16_t EncountersOn = 0;
  int16_t MapAnimValue = 0;

  Prefs prefs;
  int16_t SoundCardFound = 0;
  std::string StartMapName;

  bool operator==(const GameData&) const = default;
};

struct Game : GameData {
  Game(Machine& machine, KitSettings kitSettings = {}) : m(machine), kit(machine, kitSettings) {}

  Machine& m;
  Kit kit;

  // The command tail as given, and whether it asked for -DSCRN.
  std::string commandTail;

  // The random generator behind the encounter roll; seeded from the clock
  // at the start of every game.
  std::mt19937 rng{0};
};

// Text helpers used across the game.
std::string PadRight(std::string s, size_t width);  // cut or blank-pad
std::string TrimRight(const std::string& s);        // drop trailing blanks
std::string Trim(const std::string& s);             // drop leading and trailing blanks
std::string UpperCase(std::string s);               // fold a..z only

}  // namespace vr
