#include "content.h"

namespace artgen {

const std::vector<ItemDef>& Items() {
  static const std::vector<ItemDef> items = {
      {1, "Potion", 1, 0}, {2, "Ether", 1, 0},      {3, "Antidote", 1, 0},
      {4, "Herb", 1, 0},   {5, "Old Key", 1, -1},   {6, "Rune Stone", 1, -1},
  };
  return items;
}

std::string ItemFileText(const ItemDef& item) {
  return item.name + "\r\n" + std::to_string(item.uses) + "\r\n" + std::to_string(item.unique) + "\r\n";
}

// Scroll step 2, wait for the retrace (so the walk is seen), clear the key
// buffer after each step, audio on, keyboard.
std::string SettingsFileText() { return "0001:2\r\n0002:-1\r\n0003:-1\r\n0004:-1\r\n0005:1\r\n"; }

}  // namespace artgen
