// Placeholder until this module is written.
#include "party/party.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

void InitParty(Game&) { NotBuilt("InitParty"); }
int32_t NextThreshold(Game&, int16_t, int32_t) { NotBuilt("NextThreshold"); }

}  // namespace vr
