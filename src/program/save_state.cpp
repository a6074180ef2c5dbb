// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "program/save_state.h"

#include <utility>

#include "base/game.h"
#include "machine/machine_state.h"
#include "machine/state_file.h"
#include "program/game_state.h"

namespace vr {

std::string StateFolderName(const Game& g) { return g.m.Folder().Identity(); }

SavedState SaveState(Game& g) {
  // The clock is read first: reading it pays for the drawing that the
  // machine's part keeps as unpaid.
  const GameState game = TakeGameState(g, g.m.ClockSeconds());
  const MachineState machine = SaveMachineState(g.m);
  // A state is written only when it can be read back.
  CheckMachineState(machine);
  CheckGameState(game);
  StateWriter w;
  WriteMachineState(machine, w);
  StateFieldWriter writer(w);
  DescribeGameState(game, writer);
  StateLabel label{StateFolderName(g), TrimRight(g.MapName)};
  return {SealState(label, w.Bytes()), label};
}

StateLabel RestoreState(Game& g, std::string_view file) {
  OpenedState opened = OpenState(file);
  CheckStateFolder(opened.label, StateFolderName(g));
  StateReader r(opened.rest);
  MachineState machine = ReadMachineState(r);
  GameState game;
  StateFieldReader reader(r);
  DescribeGameState(game, reader);
  r.ExpectEnd();
  CheckMachineState(machine);
  CheckGameState(game);
  // Read before the machine's unpaid drawing is put back (reading the
  // clock pays for drawing).
  const float clock = g.m.ClockSeconds();
  RestoreMachineState(g.m, machine);
  PutBackGameState(g, std::move(game), clock);
  return opened.label;
}

}  // namespace vr
