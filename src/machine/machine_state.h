// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The machine's part of a save state: the display mode, the frame, the DAC,
// the text screen, the keys waiting and the drawing the clock has not paid
// for. Time itself is not kept: it goes on from wherever the host's clock
// stands when the state is put back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/enum_table.h"
#include "machine/machine.h"
#include "machine/state_bytes.h"
#include "machine/state_fields.h"

namespace vr {

struct MachineState {
  Machine::DisplayMode mode = Machine::DisplayMode::Text;
  std::array<uint8_t, Machine::kFrameBytes> frame{};
  DacTable dac{};
  TextScreen::Cells textCells{};
  std::array<std::array<uint8_t, 3>, 16> textPalette{};
  uint8_t textCol = 0, textRow = 0, textAttr = 0;
  std::vector<BiosKey> keys;
  int64_t unpaidDrawing = 0;
  bool operator==(const MachineState&) const = default;
};

// The state dump's names of the display modes, in the order of the enum.
inline constexpr auto kDisplayModeNames = std::to_array<std::string_view>({"text", "graphics"});
static_assert(NamesEveryValue<Machine::DisplayMode>(kDisplayModeNames),
              "kDisplayModeNames needs a name for every DisplayMode, in the enum's order");

// A text cell and a waiting key, each value by its name.
template <typename C, typename V>
void DescribeTextCell(C& cell, V& v) {
  auto& [ch, attr] = cell;
  v.Number("Char", ch, kAny<uint8_t>);
  v.Number("Attr", attr, kAny<uint8_t>);
}
template <typename K, typename V>
void DescribeKey(K& key, V& v) {
  auto& [ch, scan] = key;
  v.Number("Char", ch, kAny<uint8_t>);
  v.Number("Scan", scan, kAny<uint8_t>);
}

// Every value of the machine's part, in the order of the file, with the
// values a machine holds (machine/state_fields.h).
template <typename S, typename V>
void DescribeMachineState(S& s, V& v) {
  // Names every member, so that one added cannot be left out here.
  [[maybe_unused]] auto& [mode, frame, dac, textCells, textPalette, textCol, textRow, textAttr, keys, unpaidDrawing] =
      s;
  constexpr Whole kLevel{0, 63};
  auto levels = [&](auto& table, int first) {
    v.Table(first, first + static_cast<int>(table.size()) - 1, [&](int i) {
      v.Table(1, 3,
              [&](int c) { v.Number("", table[static_cast<size_t>(i - first)][static_cast<size_t>(c - 1)], kLevel); });
    });
  };
  v.Part("Mode", 1, [&] { v.Choice("", s.mode, kDisplayModeNames); });
  v.Part("Frame", kNotShown, [&] { v.Raw("", s.frame); });
  // Colours by their index, from 0.
  v.Part("Dac", 16, [&] { levels(s.dac, 0); });
  v.Part("TextCells", kNotShown, [&] {
    v.Table(1, TextScreen::kCols * TextScreen::kRows,
            [&](int i) { DescribeTextCell(s.textCells[static_cast<size_t>(i - 1)], v); });
  });
  v.Part("TextPalette", kNotShown, [&] { levels(s.textPalette, 0); });
  v.Part("TextCursor", kNotShown, [&] {
    v.Number("Column", s.textCol, {0, TextScreen::kCols - 1});
    v.Number("Row", s.textRow, {0, TextScreen::kRows - 1});
    v.Number("Attr", s.textAttr, kAny<uint8_t>);
  });
  v.List("KeysWaiting", s.keys, Count<uint8_t>{KeyboardBuffer::kCapacity}, [&](auto& key) { DescribeKey(key, v); });
  v.Part("UnpaidDrawing", kNotShown, [&] { v.Number("", s.unpaidDrawing, {0, pacing::kMaxDrawingDebtPixels}); });
}

MachineState SaveMachineState(const Machine& m);
void WriteMachineState(const MachineState& state, StateWriter& out);
// StateError for what cannot be read; the values are bounded by
// CheckMachineState.
MachineState ReadMachineState(StateReader& in);
// StateError naming the first value no machine holds.
void CheckMachineState(const MachineState& state);
void RestoreMachineState(Machine& m, const MachineState& state);

}  // namespace vr
