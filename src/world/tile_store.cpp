// Placeholder until this module is written.
#include "world/tile_store.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

void SetUpXMSHand(Game&, int16_t, int16_t) { NotBuilt("SetUpXMSHand"); }
void LoadSpriteSheet(Game&, const std::string&) { NotBuilt("LoadSpriteSheet"); }
void LoadSheets(Game&, const std::string&) { NotBuilt("LoadSheets"); }
void FetchSlot(Game&, int16_t, int32_t, TransferBuffer&) { NotBuilt("FetchSlot"); }
int16_t ReleaseXmsHandles(Game&) { NotBuilt("ReleaseXmsHandles"); }

}  // namespace vr
