// The state capture: its keys, and every field of the records under its own
// name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distinct_records.h"
#include "frame/state_dump.h"
#include "world_fixture.h"

namespace vr::test {
namespace {

// The keys of the dump's outermost object, in order.
std::vector<std::string> TopLevelKeys(const std::string& json) {
  // A small scanner is enough here, as only nesting and strings matter. For
  // {"Mode":1,"Warp":[{"X1":2}]} it returns Mode and Warp, while X1 sits at depth 3 and is passed
  // over.
  std::vector<std::string> keys;
  int depth = 0;
  bool inString = false;
  std::string text;
  for (size_t i = 0; i < json.size(); ++i) {
    char c = json[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      // It is also left out of the collected text.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
        // Only a string followed by a colon is a key; a value such as a map name at the same depth
        // is followed by a comma or brace. The npos test comes first because the index would
        // otherwise run past the end.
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

// The vectors are compared whole, so a missing, extra or reordered key fails the test.
TEST(StateDump, HoldsTheGamesOwnNamesInOrder) {
  WorldGame w;
  EXPECT_EQ(TopLevelKeys(DumpState(w.game)),
            (std::vector<std::string>{"Mode", "PartyPos", "MapName", "EventFileName", "TilesetIndex", "DefaultTileId",
                                      "EncountersOn", "MapAnimValue", "TileFlags", "Warp", "ItemSlot", "NextItemSlot",
                                      "PartyMember", "Prefs", "XmsHandles", "Dac"}));
}

TEST(StateDump, ShowsEveryFieldOfTheMapStateWarpsItemSlotsAndSettings) {
  WorldGame w;
  ApplyMapFile(w.game, "Distinct", DistinctMap(), -1);
  // Slots are numbered from 1, as are the warps and tile flags below.
  for (int s = 1; s <= 60; ++s) w.game.ItemSlot(s) = DistinctItemSlot(s);
  w.game.prefs = DistinctPrefs();
  std::string dump = DumpState(w.game);

  const MapFileData map = DistinctMap();
  // All 144 flags are joined into one string with its closing bracket, so a wrong order or an
  // extra flag cannot match.
  std::string flags = "\"TileFlags\":[";
  for (int t = 1; t <= 144; ++t) flags += std::to_string(map.Flag(t)) + (t < 144 ? "," : "]");
  // Fragments that end in a comma pin the number down: "TilesetIndex":2 alone would also be found
  // in a dump that says 20.
  const std::string expected[] = {
      "\"PartyPos\":[{\"X\":16,\"Y\":17,",
      "\"MapName\":\"Distinct\"",
      "\"EventFileName\":\"Distinct\"",
      "\"TilesetIndex\":2,",
      "\"DefaultTileId\":15,",
      "\"EncountersOn\":-14,",
      "\"MapAnimValue\":18,",
      flags,
      "\"Prefs\":{\"PixelSkip\":3,\"VSync\":-5,\"KeyBufferClearing\":7,\"AudioEnabled\":-9,\"ControlSetting\":11}",
  };
  for (const std::string& e : expected) EXPECT_NE(dump.find(e), std::string::npos) << e;
  for (int i = 1; i <= 15; ++i) {
    // The record is sought as a complete object, brace to brace, so a field under another's name
    // shows wherever the two values differ. Its position in the array is not checked.
    WarpRecord wr = DistinctWarp(i);
    std::string warp = "{\"X1\":" + std::to_string(wr.X1) + ",\"Y1\":" + std::to_string(wr.Y1) +
                       ",\"X2\":" + std::to_string(wr.X2) + ",\"Y2\":" + std::to_string(wr.Y2) +
                       ",\"DestX\":" + std::to_string(wr.DestX) + ",\"DestY\":" + std::to_string(wr.DestY) +
                       ",\"DestMap\":\"" + wr.DestMap + "\"}";
    EXPECT_NE(dump.find(warp), std::string::npos) << warp;
  }
  for (int s = 1; s <= 60; ++s) {
    ItemSlotRecord r = DistinctItemSlot(s);
    std::string slot = "{\"ItemNo\":" + std::to_string(r.ItemNo) + ",\"Uses\":" + std::to_string(r.Uses) +
                       ",\"DupKey\":" + std::to_string(r.DupKey) + "}";
    EXPECT_NE(dump.find(slot), std::string::npos) << slot;
  }
}

}  // namespace
}  // namespace vr::test
