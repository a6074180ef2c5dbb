// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Save states of the whole game, taken and put back outside the game's own
// flow at a safe point (machine/safe_point.h): the tables, the map state as
// loaded, the settings, the timers, the random generator, the kit's
// extended-memory blocks and the machine (machine/machine_state.h).
//
// Time is not part of a state: the timers keep how long each had still to
// run, so that after a restore they fall due as they would have.
#pragma once

#include <string>
#include <string_view>

#include "machine/state_file.h"

namespace vr {

struct Game;

// The state file's bytes (machine/state_file.h) for the game as it stands;
// a StateError naming the value when the game holds one that no state is
// taken in with, so that a state written can always be loaded.
SavedState SaveState(Game& g);

// Puts the state back, or throws a StateError saying why it cannot be (not
// a state, another format version, damaged, another game folder, values no
// game holds) and leaves the game exactly as it was.
// Returns the state's label.
StateLabel RestoreState(Game& g, std::string_view file);

// How states name the game folder they belong to.
std::string StateFolderName(const Game& g);

}  // namespace vr
