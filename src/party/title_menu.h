// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The title menu: four entries painted in the "Menu" picture, each in its own
// palette index, the selected one pulsing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vr {

struct Game;

struct TitleEntry {
  int16_t index;                  // palette index of the entry's pixels
  std::array<int16_t, 3> colour;  // base red, green, blue
  std::string_view words;         // what the picture shows there, for speech
};

// Entries 1..4: start, two without action in this build, leave.
inline constexpr std::array<TitleEntry, 4> kTitleEntries{{
    {159, {63, 0, 0}, "New Game"},
    {95, {0, 63, 0}, "Load Game"},
    {187, {63, 0, 63}, "Options"},
    {192, {63, 63, 0}, "Quit"},
}};

// How the title menu ended: the player started a new game, or the host
// asked for a saved game to be put back (machine/safe_point.h).
enum class TitleChoice : uint8_t { NewGame, Continue };

// Returns when the player starts a game, with the screen faded to black;
// the leave entry ends the program through ExitGame.
TitleChoice TitleMenu(Game& g);

}  // namespace vr
