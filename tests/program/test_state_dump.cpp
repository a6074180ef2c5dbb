// The state capture: its keys, and every field of the records under its own
// name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distinct_records.h"
#include "program/state_dump.h"
#include "world_fixture.h"

namespace vr::test {
namespace {

// The keys of the dump's outermost object, in order.
std::vector<std::string> TopLevelKeys(const std::string& json) {
  std::vector<std::string> keys;
  int depth = 0;
  bool inString = false;
  std::string text;
  for (size_t i = 0; i < json.size(); ++i) {
    char c = json[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
        if (depth == 1 && json.find_first_not_of(" \n", i + 1) != std::string::npos &&
            json[json.find_first_not_of(" \n", i + 1)] == ':')
          keys.push_back(text);
      } else {
        text += c;
      }
    } else if (c == '"') {
      inString = true;
      text.clear();
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return keys;
}

TEST(StateDump, HoldsTheGamesOwnNamesInOrder) {
  WorldGame w;
  EXPECT_EQ(TopLevelKeys(DumpState(w.game)),
            (std::vector<std::string>{"Mode", "PartyPos", "MapName", "EventFileName", "TilesetIndex", "DefaultTileId",
                                      "EncountersOn", "MapAnimValue", "TileFlags", "Warp", "ItemSlot", "NextItemSlot",
                                      "PartyMember", "Prefs", "XmsHandles", "Dac"}));
}

std::string Key(const char* name, int value) { return "\"" + std::string(name) + "\":" + std::to_string(value); }
std::string Key(const char* name, const std::string& text) {
  return "\"" + std::string(name) + "\":\"" + text + "\"";
}

// The structured bindings name every field of each record: a field added to
// a record stops this test compiling until it is looked for in the dump too.
TEST(StateDump, ShowsEveryFieldOfTheMapStateWarpsItemSlotsAndSettings) {
  WorldGame w;
  ApplyMapFile(w.game, "Distinct", DistinctMap(), -1);
  for (int s = 1; s <= 60; ++s) w.game.ItemSlot(s) = DistinctItemSlot(s);
  w.game.prefs = DistinctPrefs();
  const std::string dump = DumpState(w.game);
  auto expect = [&](const std::string& part) { EXPECT_NE(dump.find(part), std::string::npos) << part; };

  const MapFileData map = DistinctMap();
  // The header values are read and not kept; the cells fill MapGrid, which
  // the dump leaves out.
  const auto& [header1, header2, tileset, encounters, defaultTile, startX, startY, animValue, eventFile, columns,
               attributes, warps] = map;
  (void)header1, (void)header2, (void)columns;
  expect("\"PartyPos\":[{" + Key("X", startX) + "," + Key("Y", startY) + ",");
  expect(Key("MapName", "Distinct"));
  expect(Key("EventFileName", eventFile));
  expect(Key("TilesetIndex", tileset) + ",");
  expect(Key("DefaultTileId", defaultTile) + ",");
  expect(Key("EncountersOn", encounters) + ",");
  expect(Key("MapAnimValue", animValue) + ",");
  std::string flags = "\"TileFlags\":[";
  for (size_t t = 0; t < 144; ++t) flags += std::to_string(FlagFromChar(attributes[t])) + (t < 143 ? "," : "]");
  expect(flags);
  for (const WarpRecord& warp : warps) {
    const auto& [X1, Y1, X2, Y2, DestX, DestY, DestMap] = warp;
    expect("{" + Key("X1", X1) + "," + Key("Y1", Y1) + "," + Key("X2", X2) + "," + Key("Y2", Y2) + "," +
           Key("DestX", DestX) + "," + Key("DestY", DestY) + "," + Key("DestMap", DestMap) + "}");
  }
  for (int s = 1; s <= 60; ++s) {
    const auto& [ItemNo, Uses, DupKey] = DistinctItemSlot(s);
    expect("{" + Key("ItemNo", ItemNo) + "," + Key("Uses", Uses) + "," + Key("DupKey", DupKey) + "}");
  }
  const auto& [PixelSkip, VSync, KeyBufferClearing, AudioEnabled, ControlSetting] = DistinctPrefs();
  expect("\"Prefs\":{" + Key("PixelSkip", PixelSkip) + "," + Key("VSync", VSync) + "," +
         Key("KeyBufferClearing", KeyBufferClearing) + "," + Key("AudioEnabled", AudioEnabled) + "," +
         Key("ControlSetting", ControlSetting) + "}");
}

}  // namespace
}  // namespace vr::test
