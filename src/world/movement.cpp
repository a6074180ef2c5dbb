// Placeholder until this module is written.
#include "world/movement.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

int16_t IsBlocked(Game&, int16_t, int16_t) { NotBuilt("IsBlocked"); }
void MovePlayer(Game&, int16_t) { NotBuilt("MovePlayer"); }
int16_t WalkPeriod(int16_t) { NotBuilt("WalkPeriod"); }

}  // namespace vr
