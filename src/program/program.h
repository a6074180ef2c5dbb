// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The program's entry, start-up sequence, outer loop and game loop.
#pragma once

#include <optional>
#include <string>

#include "program/start_anywhere.h"

namespace vr {

struct Game;

// Runs the whole program on the game's machine: start-up, the title and
// game loops, and the error report for any run-time error. Returns the exit
// code (0 for every way the game itself ends). With a start point the title
// and its menu are skipped once (a testing aid, see start_anywhere.h).
int RunProgram(Game& g, const std::optional<StartPoint>& start = std::nullopt);

// The start-up steps up to the title's fade to black.
void StartUp(Game& g);
// The 320x200 mode on a cleared frame.
void EnterGraphics(Game& g);
// Title menu, new-game set-up and play, for as long as the program runs.
void OuterLoop(Game& g);
// A game once its sheets are loaded, until the status menu's exit: the
// walking frame reset, the map view faded in, the map timer started, the
// generator seeded, then GameLoop. Play begins with the fade-in, so that a
// save state asked for during it waits for the loop's first rest.
void PlayGame(Game& g);

// True when the command tail asks for the report to stay on screen.
bool IsDscrnOption(const std::string& commandTail);

}  // namespace vr
