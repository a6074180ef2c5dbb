// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Fills every value of a game's state through the state's description
// (program/game_state.h, machine/machine_state.h), so that a value added
// there is filled too: each value a value of its own, or every value at
// the lowest or at the highest a game holds. The store's handles are then
// given blocks, so that the state is one a game can hold.
#pragma once

#include "base/game.h"

namespace vr::test {

enum class StateFill { Distinct, Lowest, Highest };

void FillEveryValue(Game& g, StateFill fill);

}  // namespace vr::test
