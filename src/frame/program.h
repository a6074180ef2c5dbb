// The program's entry, start-up sequence, outer loop and game loop.
#pragma once

#include <string>

namespace vr {

struct Game;

// Runs the whole program on the game's machine: start-up, the title and
// game loops, and the error report for any run-time error. Returns the exit
// code (0 for every way the game itself ends).
int RunProgram(Game& g);

// The start-up steps up to the title's fade to black.
void StartUp(Game& g);
// Title menu, new-game set-up and GameLoop, for as long as the program runs.
void OuterLoop(Game& g);
// Runs until the status menu's exit.
void GameLoop(Game& g);

// True when the command tail asks for the report to stay on screen.
bool IsDscrnOption(const std::string& commandTail);

}  // namespace vr
