// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The item table and item files "Items\Item<n>.ITM".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vr {

struct Game;
class FieldReader;

// An item file: the name, the uses value and the Unique flag (-1: only one
// of this item may be held), in that order; nothing after them is read.
struct ItemRecord {
  std::string name;
  int16_t uses = 0;
  int16_t unique = 0;
  bool operator==(const ItemRecord&) const = default;
};

// The item numbers an item table takes, and the slot at which it is full:
// items go in while NextItemSlot is below it, so the last slot stays empty.
inline constexpr int16_t kFirstItemNo = 1;
inline constexpr int16_t kLastItemNo = 59;
inline constexpr int16_t kItemTableFullAt = 60;

// "Items\Item" + the number in decimal (minus sign kept) + ".ITM".
std::string ItemPath(int16_t itemNo);
ItemRecord ReadItemFields(FieldReader& reader);
// The text of an item file that ReadItemFields reads back as the record:
// one field a line, the name quoted when the reader would otherwise split
// or trim it. Throws std::invalid_argument for a name no item file can
// hold (a quote in a name that needs quoting, NUL or Ctrl-Z).
std::string EncodeItem(const ItemRecord& item);

// The messages GetItm shows around an item's name: the item got, and the
// item not got because the table is full.
std::string GotItemMessage(const std::string& prefix, const std::string& name);
std::string NotGotItemMessage(const std::string& name);

void ClearItems(Game& g);
// Reads the item's file, adds the item if it may be got and tells the
// player in a dialogue box.
void GetItm(Game& g, const std::string& prefix, int16_t itemNo);
// GetItm without the dialogue box: does everything else and returns the
// message to show, or nothing when a unique item already held is refused
// silently.
std::optional<std::string> TakeItem(Game& g, const std::string& prefix, int16_t itemNo);

}  // namespace vr
