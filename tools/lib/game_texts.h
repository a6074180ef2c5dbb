// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Every text of a game folder that a player reads: the dialogue and item
// messages of the event files and the names of the items. Each has an id
// that stays the same while the folder is edited elsewhere: the event
// file, the event's cell and its place among the events of that cell, or
// the item file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "party/items.h"
#include "program/events.h"

namespace vr::tool {

struct GameText {
  enum class Kind { Dialogue, ItemMessage, ItemName };
  Kind kind = Kind::Dialogue;
  std::string id;        // "Events/Town1.EVT 32,29", "... 32,29 #2", "Items/Item3.ITM"
  std::string source;    // the text as the file holds it (bytes)
  std::string gamePath;  // Events\Town1.EVT, Items\Item3.ITM
  int line = 0;          // where it stands in that file
  size_t file = 0;       // index into eventFiles or items
  size_t record = 0;     // index into that event file's records
  int16_t itemNo = 0;    // the item an item message gives, or the item named
};

struct EventFileTexts {
  std::string gamePath;
  std::vector<uint8_t> bytes;
  std::vector<EventRecord> records;
};

struct ItemFileTexts {
  std::string gamePath;
  std::vector<uint8_t> bytes;
  int16_t itemNo = 0;
  ItemRecord item;
};

struct GameTexts {
  std::vector<GameText> texts;  // the event files' in file order, then the items' by number
  std::vector<EventFileTexts> eventFiles;
  std::vector<ItemFileTexts> items;
};

// Reads every Events/*.EVT and Items/Item<n>.ITM of the folder with the
// game's loaders; a file that does not read is a ToolError naming it.
GameTexts ReadGameTexts(const std::string& gameDir);

}  // namespace vr::tool
