// Placeholder until this module is written.
#include "video/screen.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

void SetDac(Game&, int16_t, int16_t, int16_t, int16_t) { NotBuilt("SetDac"); }
std::array<int16_t, 3> GetDac(Game&, int16_t) { NotBuilt("GetDac"); }
void WaitRetrace(Game&) { NotBuilt("WaitRetrace"); }
void ClearScreen(Game&) { NotBuilt("ClearScreen"); }
void DrawLine(Game&, int16_t, int16_t, int16_t, int16_t, int16_t) { NotBuilt("DrawLine"); }
void DrawBox(Game&, int16_t, int16_t, int16_t, int16_t, int16_t) { NotBuilt("DrawBox"); }
void FillBox(Game&, int16_t, int16_t, int16_t, int16_t, int16_t) { NotBuilt("FillBox"); }
void PutPixel(Game&, int, int, int16_t) { NotBuilt("PutPixel"); }

}  // namespace vr
