// The item table and item files "Items\Item<n>.ITM".
#pragma once

#include <cstdint>
#include <string>

namespace vr {

struct Game;
class FieldReader;

struct ItemRecord {
  std::string name;
  int16_t uses = 0;
  int16_t unique = 0;
};

std::string ItemPath(int16_t itemNo);
ItemRecord ReadItemFields(FieldReader& reader);
std::string EncodeItem(const ItemRecord& item);

void ClearItems(Game& g);
void GetItm(Game& g, const std::string& prefix, int16_t itemNo);

}  // namespace vr
