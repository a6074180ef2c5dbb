// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "party/items.h"

#include <stdexcept>

#include "base/field_reader.h"
#include "base/game.h"
#include "text/dialogue.h"

namespace vr {

namespace {

// Reads and writes item files and fills the table of items held. ReadItemFields and EncodeItem
// share one field order, and NeedsQuotes picks out the names that must be quoted to survive the
// reader. TakeItem loads the file, then checks number, room and duplicate in that order, and
// changes the table only when all three pass. GetItm shows the message TakeItem returns, if there
// is one.
bool NeedsQuotes(const std::string& name) {
  if (name.empty()) return false;
  char first = name.front();
  if (first == ' ' || first == '\t' || first == '\n' || first == '"') return true;
  if (name.back() == ' ') return true;
  return name.find_first_of(",\r\n") != std::string::npos;
}

bool HeldAlready(const Game& g, int16_t itemNo) {
  // Cleared slots hold DupKey 0, which can't match here, because TakeItem has already refused
  // numbers outside 1 to 59.
  for (const ItemSlotRecord& slot : g.ItemSlot)
    if (slot.DupKey == itemNo) return true;
  return false;
}

}  // namespace

std::string ItemPath(int16_t itemNo) { return "Items\\Item" + std::to_string(itemNo) + ".ITM"; }

ItemRecord ReadItemFields(FieldReader& reader) {
  ItemRecord item;
  // Each read moves the reader on, so these three calls must stay in file order.
  item.name = reader.ReadStr();
  item.uses = reader.ReadInt();
  item.unique = reader.ReadInt();
  return item;
}

std::string EncodeItem(const ItemRecord& item) {
  const std::string& name = item.name;
  if (name.find('\0') != std::string::npos || name.find('\x1a') != std::string::npos)
    throw std::invalid_argument("an item name can't hold NUL or Ctrl-Z: " + name);
  std::string field = name;
  if (NeedsQuotes(name)) {
    // A quote is refused only in a name that needs quoting: 5" nail is written as it stands, while
    // a,"b throws.
    if (name.find('"') != std::string::npos)
      throw std::invalid_argument("an item name that needs quotes can't hold a quote: " + name);
    field = '"' + name + '"';
  }
  return field + "\r\n" + std::to_string(item.uses) + "\r\n" + std::to_string(item.unique) + "\r\n";
}

void ClearItems(Game& g) {
  for (ItemSlotRecord& slot : g.ItemSlot) {
    slot.ItemNo = 0;
    slot.DupKey = 0;
  }
  g.NextItemSlot = 1;
}

std::string GotItemMessage(const std::string& prefix, const std::string& name) { return prefix + " " + name + "!"; }

std::string NotGotItemMessage(const std::string& name) { return "Couldn't get " + name + "!"; }

std::optional<std::string> TakeItem(Game& g, const std::string& prefix, int16_t itemNo) {
  // The file is read before the number is checked: an out-of-range number
  // whose file is missing ends the game like any missing file.
  ItemRecord item;
  {
    FieldReader reader = FieldReader::Open(g.m.Folder(), ItemPath(itemNo));
    item = ReadItemFields(reader);
  }

  if (itemNo < kFirstItemNo || itemNo > kLastItemNo) return "Bad Call to GetItm.|Item record out of range.";

  // Fullness is tested before the duplicate test, so a unique item already
  // held is reported as not got when the table is full.
  if (g.NextItemSlot >= kItemTableFullAt) return NotGotItemMessage(item.name);

  // Only -1 means unique; with another value the same item can fill several slots. The empty
  // result makes GetItm show no box.
  if (item.unique == -1 && HeldAlready(g, itemNo)) return std::nullopt;

  ItemSlotRecord& slot = g.ItemSlot(g.NextItemSlot);
  slot.ItemNo = itemNo;
  // HeldAlready compares DupKey and not ItemNo, so a unique item is recognised later only if this
  // is set as well.
  slot.DupKey = itemNo;
  slot.Uses = item.uses;
  ++g.NextItemSlot;
  return GotItemMessage(prefix, item.name);
}

void GetItm(Game& g, const std::string& prefix, int16_t itemNo) {
  if (std::optional<std::string> message = TakeItem(g, prefix, itemNo)) ShowDlg(g, *message);
}

}  // namespace vr
