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

// The state is written through a safe write (machine/safe_file.h).
void RequestSave(Machine& m, StatePathFor where, StateDone done);
// The state file is read and put back; a file that cannot be is refused
// and the game goes on untouched.
void RequestRestore(Machine& m, std::filesystem::path from, StateDone done);

}  // namespace vr
