// Placeholder until this module is written.
#include "text/dialogue.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

void DrawWin(Game&, int16_t, int16_t, int16_t, int16_t) { NotBuilt("DrawWin"); }
void ShowDlg(Game&, const std::string&) { NotBuilt("ShowDlg"); }

}  // namespace vr
