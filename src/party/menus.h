// The title menu, the status menu with the character sheet, and the debug menu.
#pragma once

#include <cstdint>

namespace vr {

struct Game;

void TitleMenu(Game& g);
int16_t StatusMenu(Game& g);
void DrawCharacterSheet(Game& g, int16_t member);
void DebugMenu(Game& g);

}  // namespace vr
