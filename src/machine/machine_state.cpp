// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/machine_state.h"

namespace vr {

// Copies a machine's state into a plain value and back, and carries that value to and from bytes.
// Writing, reading and checking each pass a different visitor to DescribeMachineState, so the
// three share one field list and order. ReadMachineState does not run the bounds check and
// RestoreMachineState does not either, so CheckMachineState belongs between them.
MachineState SaveMachineState(const Machine& m) {
  MachineState s;
  s.mode = m.Mode();
  s.frame = m.Frame();
  s.dac = m.Dac();
  const TextScreen::State text = m.Text().Saved();
  s.textCells = text.cells;
  s.textPalette = text.palette;
  s.textCol = static_cast<uint8_t>(text.col);
  s.textRow = static_cast<uint8_t>(text.row);
  s.textAttr = text.attr;
  s.keys = m.Keyboard().Waiting();
  s.unpaidDrawing = m.UnpaidDrawing();
  return s;
}

void WriteMachineState(const MachineState& s, StateWriter& out) {
  StateFieldWriter writer(out);
  DescribeMachineState(s, writer);
}

MachineState ReadMachineState(StateReader& in) {
  MachineState s;
  StateFieldReader reader(in);
  DescribeMachineState(s, reader);
  return s;
}

void CheckMachineState(const MachineState& s) {
  StateBoundsCheck check;
  DescribeMachineState(s, check);
}

void RestoreMachineState(Machine& m, const MachineState& s) {
  m.SetMode(s.mode);
  m.Frame() = s.frame;
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = s.dac[static_cast<size_t>(i)];
    m.WriteDac(static_cast<uint8_t>(i), c[0], c[1], c[2]);
  }
  m.Text().Restore({s.textCells, s.textPalette, s.textCol, s.textRow, s.textAttr});
  // Without this, keys already waiting in the target machine would stay mixed in with the saved
  // ones.
  m.Keyboard().Clear();
  for (const BiosKey& k : s.keys) m.Keyboard().Push(k);
  m.SetUnpaidDrawing(s.unpaidDrawing);
}

}  // namespace vr
