// Placeholder until this module is written.
#include "world/map_view.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

void DrawMapView(Game&, int16_t, int16_t) { NotBuilt("DrawMapView"); }
void AnimateMap(Game&, int16_t) {}

}  // namespace vr
