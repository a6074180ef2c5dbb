// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// --start-map and --start-pos: a new game straight on a chosen map, past the
// title and its menu, with the map's own tileset.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "base/field_reader.h"
#include "base/game.h"
#include "machine/png_image.h"
#include "program/program.h"
#include "test_folder.h"
#include "video/picture.h"
#include "world/map_file.h"

namespace vr {
namespace {
namespace fs = std::filesystem;

const fs::path kDemo = fs::path(VELTORUNE_BINARY_DIR) / "game";
const fs::path kGolden = fs::path(VELTORUNE_SOURCE_DIR) / "tests/golden/demo_walkthrough";
using test::ReadHostText;

struct StartRun {
  test::TestFolder game, captures;
  int code = -1;
  std::string State() const { return ReadHostText(captures.Path() / "start.json"); }
  IndexedImage Shot() const { return ReadPng((captures.Path() / "start.png").string()); }
};

// The demo, started on the point; captures 3 s in, when the fade is done.
void Start(StartRun& r, const StartPoint& start) {
  fs::copy(kDemo, r.game.Path(), fs::copy_options::recursive);
  const std::string at = r.captures.Path().string();
  test::HeadlessGame hg(r.game.Path(), "3000 state " + at + "/start.json\n+0 shot " + at + "/start.png\n+0 quit\n");
  r.code = RunProgram(hg.game, start);
}

TEST(StartAnywhere, StartMapTown1IsTheNewGameTheTitleMenuStarts) {
  if (!fs::exists(kDemo / "Maps")) GTEST_SKIP() << "the demo game folder has not been built";
  StartRun r;
  Start(r, {"Town1", {}, {}});
  EXPECT_EQ(r.code, 0);
  // The demo walk's capture just after "New Game": same map, cell, facing,
  // tiles, timers' effects and faded-in palette.
  EXPECT_EQ(nlohmann::json::parse(r.State()), nlohmann::json::parse(ReadHostText(kGolden / "02-town-start.json")));
}

TEST(StartAnywhere, AnotherMapComesWithItsOwnTilesetAtTheGivenCell) {
  if (!fs::exists(kDemo / "Maps")) GTEST_SKIP() << "the demo game folder has not been built";
  StartRun r;
  Start(r, {"House1", int16_t{30}, int16_t{33}});
  EXPECT_EQ(r.code, 0);
  const std::string state = r.State();
  EXPECT_NE(state.find("\"MapName\":\"House1  \""), std::string::npos) << state.substr(0, 400);
  EXPECT_NE(state.find("\"TilesetIndex\":2"), std::string::npos);
  EXPECT_NE(state.find("\"PartyPos\":[{\"X\":30,\"Y\":33,\"Facing\":2"), std::string::npos);

  // The view's top-left cell at rest is map cell (30 - 7, 33 - 4): its
  // ground tile as the Tiles2 sheet draws it.
  const std::string mapText = ReadHostText(kDemo / "Maps/House1.MAP");
  FieldReader reader(std::vector<uint8_t>(mapText.begin(), mapText.end()));
  MapFileData map = ReadMapFields(reader);
  const int tile = map.Ground(23, 29) - 1;
  const std::string gpx = ReadHostText(kDemo / "Images/Tiles2.GPX");
  GpxImage sheet = ParseGpx(std::vector<uint8_t>(gpx.begin(), gpx.end()));
  IndexedImage shot = r.Shot();
  const int sx = 20 * (tile / 9), sy = 20 * (tile % 9);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(shot.pixels[static_cast<size_t>(y * 320 + x)], sheet.data[static_cast<size_t>((sy + y) * 320 + sx + x)])
          << "pixel (" << x << ", " << y << ") of tile " << tile + 1;
}

TEST(StartAnywhere, StartCellsAndNamesOutsideTheRulesAreRefused) {
  EXPECT_EQ(ParseStartCell("1,1"), std::make_pair(int16_t{1}, int16_t{1}));
  EXPECT_EQ(ParseStartCell("75,60"), std::make_pair(int16_t{75}, int16_t{60}));
  for (const char* bad : {"0,1", "76,1", "1,61", "1", "1,", ",1", "1;1", "a,b", "1,1,1", " 1,1", "1, 1"})
    EXPECT_FALSE(ParseStartCell(bad)) << bad;
  EXPECT_EQ(BadStartMapReason("Field1"), nullptr);
  EXPECT_EQ(BadStartMapReason("My_map-2"), nullptr);
  for (const char* bad : {"", "TooLongName", "../Town1", "Town 1", "Town1.MAP"})
    EXPECT_NE(BadStartMapReason(bad), nullptr) << bad;
}

}  // namespace
}  // namespace vr
