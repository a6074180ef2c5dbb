// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The state capture: its keys, and every field of the records under its own
// name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "distinct_records.h"
#include "machine/expectation.h"
#include "machine/script.h"
#include "program/state_dump.h"
#include "state_fill.h"
#include "state_spots.h"
#include "world/map_fields.h"
#include "world_fixture.h"

namespace vr::test {
namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> TopLevelKeys(const Json& j) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : j.items()) keys.push_back(key);
  return keys;
}

TEST(StateDump, HoldsTheGamesOwnNamesInOrder) {
  WorldGame w;
  EXPECT_EQ(TopLevelKeys(Json::parse(DumpState(w.game))),
            (std::vector<std::string>{"Mode", "PartyPos", "MapName", "TilesetIndex", "EncountersOn", "DefaultTileId",
                                      "MapAnimValue", "EventFileName", "TileFlags", "Warp", "ItemSlot", "NextItemSlot",
                                      "PartyMember", "Prefs", "XmsHandles", "Dac"}));
}

// The game's 8-bit texts come out as their Latin-1 code points, control
// bytes escaped, so that the dump stays JSON whatever a map file holds.
TEST(StateDump, ShowsEveryByteOfATextAsItsLatin1CodePoint) {
  WorldGame w;
  w.game.MapName = std::string("A\\\"\t\x7f\xe9\xff", 7) + "x";
  const std::string dump = DumpState(w.game);
  EXPECT_NE(dump.find(R"("MapName":"A\\\"\t\u007f\u00e9\u00ffx")"), std::string::npos) << dump.substr(0, 300);
  EXPECT_EQ(Json::parse(dump)["MapName"], "A\\\"\t\x7f\u00e9\u00ffx");
}

// The structured bindings name every field of each record: a field added to
// a record stops this test compiling until it is looked for in the dump too.
// The map's head fields are found under the names their table gives.
TEST(StateDump, ShowsEveryFieldOfTheMapStateWarpsItemSlotsAndSettings) {
  WorldGame w;
  const MapFileData map = DistinctMap();
  ApplyMapFile(w.game, "Distinct", map, -1);
  for (int s = 1; s <= 60; ++s) w.game.ItemSlot(s) = DistinctItemSlot(s);
  w.game.prefs = DistinctPrefs();
  const Json dump = Json::parse(DumpState(w.game));

  EXPECT_EQ(dump["PartyPos"][0]["X"], map.startX);
  EXPECT_EQ(dump["PartyPos"][0]["Y"], map.startY);
  EXPECT_EQ(dump["MapName"], "Distinct");
  int kept = 0;
  for (const MapHeadField& field : kMapHeadFields) {
    if (field.stateName.empty()) continue;
    ++kept;
    const Json& value = dump[std::string(field.stateName)];
    if (field.number) EXPECT_EQ(value, map.*field.number) << field.property;
    else EXPECT_EQ(value, map.*field.name) << field.property;
  }
  EXPECT_EQ(kept, 5);
  for (size_t t = 0; t < 144; ++t) EXPECT_EQ(dump["TileFlags"][t], FlagFromChar(map.attributes[t])) << "tile " << t + 1;
  for (size_t i = 0; i < map.warps.size(); ++i) {
    const auto& [X1, Y1, X2, Y2, DestX, DestY, DestMap] = map.warps[i];
    EXPECT_EQ(
        dump["Warp"][i],
        (Json{
            {"X1", X1}, {"Y1", Y1}, {"X2", X2}, {"Y2", Y2}, {"DestX", DestX}, {"DestY", DestY}, {"DestMap", DestMap}}))
        << "warp " << i + 1;
  }
  for (int s = 1; s <= 60; ++s) {
    const auto& [ItemNo, Uses, DupKey] = DistinctItemSlot(s);
    EXPECT_EQ(dump["ItemSlot"][s - 1], (Json{{"ItemNo", ItemNo}, {"Uses", Uses}, {"DupKey", DupKey}})) << "slot " << s;
  }
  const auto& [PixelSkip, VSync, KeyBufferClearing, AudioEnabled, ControlSetting] = DistinctPrefs();
  EXPECT_EQ(dump["Prefs"], (Json{{"PixelSkip", PixelSkip},
                                 {"VSync", VSync},
                                 {"KeyBufferClearing", KeyBufferClearing},
                                 {"AudioEnabled", AudioEnabled},
                                 {"ControlSetting", ControlSetting}}));
}

// Every value the state's description shows is in the dump where its path
// says, as an expect line names it: a path that the shape refuses, or a
// value seen elsewhere, fails here. The values filled are each their own.
TEST(StateDump, ShowsEveryValueTheDescriptionShowsWhereAnExpectLineLooks) {
  WorldGame w;
  FillEveryValue(w.game, StateFill::Distinct);
  w.machine.stateDump = [&w] { return DumpState(w.game); };
  std::vector<ScriptLine> lines;
  std::set<int> parts;
  for (const fuzz::StateSpot& spot : fuzz::StateSpots(w.game)) {
    if (spot.shownAt == kNotShown) continue;
    parts.insert(spot.shownAt);
    ScriptLine line;
    line.action = ScriptLine::Action::Expect;
    line.expect = ExpectKind::State;
    line.path = spot.path;
    line.value = spot.value;
    line.lineNumber = static_cast<int>(lines.size()) + 1;
    EXPECT_EQ(ExpectationFailure(w.machine, line), std::nullopt) << spot.path;
    lines.push_back(line);
  }
  EXPECT_NO_THROW(CheckExpectPaths(lines, StateShape()));
  EXPECT_EQ(parts.size(), Json::parse(DumpState(w.game)).size());
}

}  // namespace
}  // namespace vr::test
