// Placeholder until this module is written.
#include "party/items.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

std::string ItemPath(int16_t) { NotBuilt("ItemPath"); }
ItemRecord ReadItemFields(FieldReader&) { NotBuilt("ReadItemFields"); }
std::string EncodeItem(const ItemRecord&) { NotBuilt("EncodeItem"); }
void ClearItems(Game&) { NotBuilt("ClearItems"); }
void GetItm(Game&, const std::string&, int16_t) { NotBuilt("GetItm"); }

}  // namespace vr
