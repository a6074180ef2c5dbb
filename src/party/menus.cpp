// Placeholder until this module is written.
#include "party/menus.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

void TitleMenu(Game&) { NotBuilt("TitleMenu"); }
int16_t StatusMenu(Game&) { NotBuilt("StatusMenu"); }
void DrawCharacterSheet(Game&, int16_t) { NotBuilt("DrawCharacterSheet"); }
void DebugMenu(Game&) { NotBuilt("DebugMenu"); }

}  // namespace vr
