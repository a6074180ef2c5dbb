// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Saving the game to a state file and restoring it from one, asked for by a
// host key or a script line and done at the next safe point
// (machine/safe_point.h), through the states the game registers with the
// machine. Out of play (the title, its menu) both are refused.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace vr {

class Machine;
struct StateLabel;

struct StateOutcome {
  bool done = false;
  std::filesystem::path path;  // the file written or read
  std::string map;             // the map of the state, trailing blanks dropped
  std::string problem;         // why it was not done, for the player
  double micros = 0;           // how long the work took, host time
};
using StateDone = std::function<void(const StateOutcome&)>;

// Chooses the file a save is written to once the state is taken, from what
// the state's label says (the map, for a name).
using StatePathFor = std::function<std::filesystem::path(const StateLabel&)>;

// Puts a save's bytes into their file; the default is a safe write
// (machine/safe_file.h) there and then. A host may hand the bytes on to be
// written beside the game, so that the game waits only for the state to be
// taken; the outcome then tells of the taking, and the host of the writing.
using StateWrite = std::function<void(const std::filesystem::path&, std::string bytes)>;

void RequestSave(Machine& m, StatePathFor where, StateDone done, StateWrite write = {});
// The state file is read and put back; a file that cannot be is refused
// and the game goes on untouched.
void RequestRestore(Machine& m, std::filesystem::path from, StateDone done);
// The same with the file's bytes from read (which throws to refuse); from
// names the file in the outcome.
using StateRead = std::function<std::string()>;
void RequestRestore(Machine& m, std::filesystem::path from, StateRead read, StateDone done);
// As RequestRestore, but asked out of play it waits for the title, which
// then hands over to the game put back (the host's load keys and its
// menu's Continue).
void RequestRestoreFromTitle(Machine& m, std::filesystem::path from, StateRead read, StateDone done);

}  // namespace vr
