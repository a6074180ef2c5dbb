// The demo's items and settings file.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct ItemDef {
  int number;
  std::string name;
  int uses;
  int unique;  // -1: the party may hold only one
};

const std::vector<ItemDef>& Items();
std::string ItemFileText(const ItemDef& item);
std::string SettingsFileText();

}  // namespace artgen
