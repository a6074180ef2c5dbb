// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The debug information screen opened with F9 on the map.
#pragma once

#include <array>
#include <string>

namespace vr {

struct Game;

// Shows the screen, waits for a key, then puts the map view back under the
// "Game" palette.
void DebugMenu(Game& g);

// The seven information lines, top to bottom.
std::array<std::string, 7> DebugInfoLines(const Game& g);

}  // namespace vr
