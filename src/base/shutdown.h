// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The three ways the program ends. None returns: each ends by throwing
// ProgramEnd, which unwinds to main.
#pragma once

#include <cstdint>

namespace vr {

struct Game;

[[noreturn]] void ErrorReport(Game& g, int16_t errorNumber);
[[noreturn]] void FatalError(Game& g, int16_t code);
[[noreturn]] void ExitGame(Game& g);

// Frees the tile and sprite store's three extended-memory blocks: -1 when
// the kit freed all three, else 0.
int16_t ReleaseXmsHandles(Game& g);

// 80 x 25 text, grey on black, cleared, default text palette.
void ResetTextScreen(Game& g);

}  // namespace vr
