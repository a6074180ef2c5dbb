// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The status menu opened with Escape on the map, and the character sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vr {

struct Game;
struct PartyMemberRecord;

// What StatusMenu hands back to the game loop.
inline constexpr int16_t kStatusBackToMap = -1;
inline constexpr int16_t kStatusExitGame = 7;

// Returns kStatusBackToMap (Escape) or kStatusExitGame (Enter on "Exit",
// after InitParty), with the palette black and the frame cleared.
int16_t StatusMenu(Game& g);
void DrawCharacterSheet(Game& g, int16_t member);

// One line of the sheet: its text, the y of its shadow copy (the top copy
// goes one up and one right) and the colour of its top copy.
struct SheetLine {
  std::string text;
  int16_t y = 0;
  int16_t colour = 0;
  bool operator==(const SheetLine&) const = default;
};
std::vector<SheetLine> CharacterSheetLines(const PartyMemberRecord& member);

}  // namespace vr
