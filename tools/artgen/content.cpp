#include "content.h"

#include "base/prefs.h"
#include "party/items.h"

namespace artgen {

const std::vector<ItemDef>& Items() {
  static const std::vector<ItemDef> items = {
      {1, "Potion", 1, 0}, {2, "Ether", 1, 0},      {3, "Antidote", 1, 0},
      {4, "Herb", 1, 0},   {5, "Old Key", 1, -1},   {6, "Rune Stone", 1, -1},
  };
  return items;
}

std::string ItemFileText(const ItemDef& item) {
  return vr::EncodeItem({item.name, static_cast<int16_t>(item.uses), static_cast<int16_t>(item.unique)});
}

// Scroll step 2, wait for the retrace (so the walk is seen), clear the key
// buffer after each step, audio on, keyboard.
std::string SettingsFileText() { return vr::EncodePrefs({2, -1, -1, -1, 1}); }

}  // namespace artgen
