// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Taking in changed files while the game runs: done at a safe point of the
// game loop, the lead kept on its cell, the view redrawn, and a file that
// fails leaves everything as it was.
#include <gtest/gtest.h>

#include <functional>

#include "game_fixture.h"
#include "machine/errors.h"
#include "program/live_reload.h"
#include "program/program.h"
#include "test_folder.h"
#include "world/map_file.h"
#include "world/tile_store.h"
#include "world_fixture.h"

namespace vr {
namespace {

// A headless host that, once the game is in play, asks for one piece of
// work at the game's next rest.
class AtRestHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  // The script's quit at 4000 still ends the run if this condition is not met first, so a request
  // that comes too late shows up as work left undone.
  void IdlePoll(Machine& m) override {
    if (work && m.SafePoints().InPlay() && Now() > 2'000'000) {
      m.SafePoints().Request([w = std::move(work)](bool atRest) {
        // A failed ASSERT returns from this lambda alone, so the work is skipped and Play reports
        // it as never done.
        ASSERT_TRUE(atRest);
        w();
      });
      // A moved-from std::function may still hold something; clearing it makes sure that later
      // polls ask for nothing more.
      work = nullptr;
    }
    HeadlessHost::IdlePoll(m);
  }
  std::function<void()> work;
};

class LiveReload : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFullGame(folder);
    // Tileset 2 and start (30, 40) differ from Town1's tileset and its start (10, 7), so a switch
    // that kept either old value would be seen.
    MapFileData cellar = test::PatternMap(2);
    cellar.startX = 30;
    cellar.startY = 40;
    test::WriteMap(folder, "Cellar", cellar);
  }

  // Plays Town1 from its start (10, 7) and does work at rest.
  void Play(std::function<void(Game&)> work) {
    AtRestHost host(ScriptPlayer(ParseScript("4000 quit\n")));
    Machine machine(host, GameFolder(folder.Path()));
    Game game(machine);
    bool done = false;
    // Set only now because the work needs the game, which needs the machine and host first. The
    // captures by reference hold because the work runs inside RunProgram, while these locals live.
    host.work = [&] {
      work(game);
      done = true;
    };
    EXPECT_EQ(RunProgram(game, StartPoint{"Town1", {}, {}}), 0);
    EXPECT_TRUE(done) << "the work was never done";
  }

  // Compares the whole frame with a view worked out from the game's present state, then samples
  // the DAC at both ends and around the middle, so new map data without a redraw fails.
  static void ExpectShowsTheMap(const Game& g) {
    EXPECT_EQ(test::FirstDifference(g.m.Frame(), test::ExpectedView(g, g.TilesetIndex, 0, 0)), "");
    for (int i : {0, 1, 128, 255}) {
      const std::array<int, 3> entry = test::GamePaletteEntry(i);
      const Rgb dac = g.m.ReadDac(static_cast<uint8_t>(i));
      EXPECT_EQ((std::array<int, 3>{dac[0], dac[1], dac[2]}), entry) << "colour " << i;
    }
  }

  test::TestFolder folder;
};

TEST_F(LiveReload, TheMapInPlayIsReadAnewWithTheLeadKeptOnItsCell) {
  Play([&](Game& g) {
    MapFileData town = test::PatternMap(1);
    town.startX = 50;  // a new start does not move the lead
    town.encounters = -1;
    town.SetCell(11, 7, 5, 0);
    test::WriteMap(folder, "Town1", town);
    ReloadMapInPlay(g);
    EXPECT_EQ(g.PartyPos(1).X, 10);
    EXPECT_EQ(g.PartyPos(1).Y, 7);
    EXPECT_EQ(g.EncountersOn, -1);
    EXPECT_EQ(g.MapGrid(11, 7, 1), 5);
    ExpectShowsTheMap(g);
  });
}

// The store can hold another tileset than the map's own (a new game cuts
// Tiles1 whatever Town1 names): reading the same map anew cuts the map's.
TEST_F(LiveReload, TheMapInPlayIsShownWithItsOwnTilesetWhateverTheStoreHeld) {
  Play([&](Game& g) {
    ASSERT_EQ(g.TilesetIndex, 1);
    LoadSheets(g, "Tiles2");
    ReloadMapInPlay(g);
    ExpectShowsTheMap(g);
  });
}

TEST_F(LiveReload, TheLeadGoesWhereAskedInsideTheMapAndElseToTheStart) {
  struct Case {
    std::optional<MapCell> cell;
    MapCell lead;
  } cases[] = {
      {MapCell{1, 1}, {1, 1}},     {MapCell{75, 60}, {75, 60}}, {MapCell{0, 1}, {30, 40}},
      {MapCell{76, 60}, {30, 40}}, {MapCell{75, 61}, {30, 40}}, {std::nullopt, {30, 40}},
  };
  for (const Case& c : cases) {
    Play([&](Game& g) {
      SwitchMap(g, "Cellar", c.cell);
      EXPECT_EQ(TrimRight(g.MapName), "Cellar");
      EXPECT_EQ(g.TilesetIndex, 2);
      EXPECT_EQ((MapCell{g.PartyPos(1).X, g.PartyPos(1).Y}), c.lead);
      ExpectShowsTheMap(g);
    });
  }
}

// What stands before a failed load: the map state and the picture.
struct Before {
  // Takes copies, not references, so the values stay put while the load under test works on the
  // game.
  explicit Before(const Game& g)
      : name(g.MapName), lead{g.PartyPos(1).X, g.PartyPos(1).Y}, grid(g.MapGrid), frame(g.m.Frame()), dac(g.m.Dac()) {}
  void ExpectSame(const Game& g) const {
    EXPECT_EQ(g.MapName, name);
    EXPECT_EQ((MapCell{g.PartyPos(1).X, g.PartyPos(1).Y}), lead);
    EXPECT_TRUE(g.MapGrid == grid);
    EXPECT_EQ(test::FirstDifference(g.m.Frame(), frame), "");
    EXPECT_TRUE(g.m.Dac() == dac);
  }
  std::string name;
  MapCell lead;
  MapGridTable grid;
  std::array<uint8_t, Machine::kFrameBytes> frame;
  DacTable dac;
};

TEST_F(LiveReload, AFileThatFailsLeavesTheOldContentShown) {
  struct Case {
    const char* what;
    std::function<void(const test::TestFolder&)> spoil;
    const char* map;
    int16_t code;
  } cases[] = {
      {"a number out of range",
       [](const test::TestFolder& f) {
         std::string text = f.Read("Maps/Town1.MAP");
         text.replace(text.find("\r\n1\r\n") + 2, 1, "99999");  // the tileset field
         f.Write("Maps/Town1.MAP", text);
       },
       "Town1", err::Overflow},
      {"a map cut short",
       [](const test::TestFolder& f) {
         std::string text = f.Read("Maps/Town1.MAP");
         f.Write("Maps/Town1.MAP", text.substr(0, text.size() / 2));
       },
       "Town1", err::InputPastEnd},
      {"no tile sheet", [](const test::TestFolder& f) { std::filesystem::remove(f.Path() / "Images/Tiles2.GPX"); },
       "Cellar", err::FileNotFound},
      {"no game palette", [](const test::TestFolder& f) { std::filesystem::remove(f.Path() / "Palettes/Game.PAL"); },
       "Cellar", err::FileNotFound},
  };
  for (const Case& c : cases) {
    test::WriteFullGame(folder);
    test::WriteSheets(folder, {1, 2});
    Play([&](Game& g) {
      const Before before(g);
      c.spoil(folder);
      EXPECT_EQ(test::ErrorOf([&] { SwitchMap(g, c.map, std::nullopt); }), c.code) << c.what;
      before.ExpectSame(g);
    });
  }
}

TEST(LiveReloadFiles, TheFilesOfTheMapInPlay) {
  test::TestFolder folder;
  test::HeadlessGame hg(folder.Path());
  Game& g = hg.game;
  g.MapName = "Town1   ";
  g.TilesetIndex = 2;
  g.EventFileName = "Town1   ";
  struct Case {
    const char* path;
    bool used;
  } cases[] = {
      {"Maps/Town1.MAP", true},     {"maps/TOWN1.map", true},     {"Events/Town1.EVT", true},
      {"Images/Tiles2.GPX", true},  {"Images/Player1.GPX", true}, {"Palettes/Game.PAL", true},
      {"Items/Item6.ITM", true},    {"Maps/House1.MAP", false},   {"Images/Tiles1.GPX", false},
      {"Palettes/Menu.PAL", false}, {"Events/House1.EVT", false}, {"Maps/Town1.MAP.bak", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UsedByMapInPlay(g, c.path), c.used) << c.path;
  g.EventFileName = "NULL    ";
  EXPECT_FALSE(UsedByMapInPlay(g, "Events/NULL.EVT"));
}

}  // namespace
}  // namespace vr
