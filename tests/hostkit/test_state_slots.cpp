// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The save-state keys' files: names and their order, whatever the clock
// does; the newest of a slot, the three kept and never the one just
// written; the folder opened without following a link; leftovers of
// interrupted saves; a state handed in, kept only once it is taken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "hostkit/state_slots.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/state_bytes.h"
#include "machine/state_file.h"
#include "test_folder.h"

namespace vr {
namespace {

namespace fs = std::filesystem;

// 2026-12-25 08:30:05 UTC.
constexpr std::time_t kChristmas = 1798187405;

std::vector<std::string> Listed(const fs::path& dir, int slot) { return StatesDir::Open(dir, false).States(slot); }

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  lstat(p.c_str(), &st);
  return st.st_mode & 07777;
}

// Sets TZ for the scope, as a player's travel or the end of summer time
// would change the local time.
class LocalZone {
 public:
  explicit LocalZone(const char* zone) {
    if (const char* was = std::getenv("TZ")) was_ = was;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~LocalZone() {
    if (was_) setenv("TZ", was_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> was_;
};

TEST(StateSlots, ANameSaysTheSlotTheNumberTheUtcTimeAndTheMap) {
  struct Case {
    int slot;
    uint64_t number;
    std::time_t utc;
    const char* map;
    const char* name;
  } cases[] = {
      {0, 1, kChristmas, "Town1", "quick_000001_2026-12-25_083005Z_Town1.vrstate"},
      {kStateSlots, 42, kChristmas + 15 * 3600 + 29 * 60 + 54, "Field-1",
       "slot4_000042_2026-12-25_235959Z_Field-1.vrstate"},
      {1, 999999, kChristmas, "../a b", "slot1_999999_2026-12-25_083005Z____a_b.vrstate"},
      {1, 1000000, kChristmas, "", "slot1_1000000_2026-12-25_083005Z_nomap.vrstate"},
      // Each end of each range of letters and digits is kept, the character just past it replaced.
      {2, 7, kChristmas, "@AZ[`az{/09:-_", "slot2_000007_2026-12-25_083005Z__AZ__az__09_-_.vrstate"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StateFileName(c.slot, c.number, c.utc, c.map), c.name);
    EXPECT_EQ(StateNumber(c.name), c.number) << c.name;
  }
  // The local time zone plays no part.
  for (const char* zone : {"Etc/GMT-10", "UTC", "America/Los_Angeles"}) {
    LocalZone in(zone);
    EXPECT_EQ(StateFileName(0, 7, kChristmas, "Town1"), "quick_000007_2026-12-25_083005Z_Town1.vrstate") << zone;
  }
}

TEST(StateSlots, NumberedStatesAreOrderedByTheirNumberAfterEveryStateOfTheOlderForm) {
  struct Case {
    const char* name;
    std::optional<uint64_t> number;
  } numbers[] = {
      {"quick_2026-12-25_083000_Town1.vrstate", std::nullopt},  // the older form: local time, no number
      {"quick__2026_Town1.vrstate", std::nullopt},
      {"quick_12a_Town1.vrstate", std::nullopt},
      {"quick_9999999999999999999_x.vrstate", 9999999999999999999ull},
      {"quick_99999999999999999999_x.vrstate", std::nullopt},  // too long to be ours
      {"quick_7.vrstate", std::nullopt},
  };
  for (const Case& c : numbers) EXPECT_EQ(StateNumber(c.name), c.number) << c.name;

  // Each before the next.
  const char* const order[] = {
      "quick_2026-12-24_235959_Town1.vrstate",
      "quick_2099-01-01_000000_Town1.vrstate",  // an older name from a clock far ahead
      "quick_000001_2030-01-01_000000Z_Town1.vrstate",
      "quick_000002_2020-01-01_000000Z_Town1.vrstate",  // saved after the clock went back
      "quick_000002_2020-01-01_000000Z_Town2.vrstate",  "quick_999999_2020-01-01_000000Z_Town1.vrstate",
      "quick_1000000_2020-01-01_000000Z_Town1.vrstate",  // longer, not sorted as text
  };
  for (size_t i = 0; i + 1 < std::size(order); ++i) {
    EXPECT_TRUE(StateBefore(order[i], order[i + 1])) << order[i] << " before " << order[i + 1];
    EXPECT_FALSE(StateBefore(order[i + 1], order[i])) << order[i + 1] << " not before " << order[i];
  }
  EXPECT_FALSE(StateBefore(order[2], order[2]));
}

struct StatesFixture : ::testing::Test {
  test::TestFolder folder;
  fs::path dir = folder.Path() / "states";

  std::string Write(int slot, std::time_t utc, const std::string& bytes = "x") {
    return StatesDir::Open(dir, true).Write(slot, utc, "Town1", bytes);
  }
};

// Three saves with the clock ten hours ahead (a player east of UTC whose
// clock then went to UTC, or the end of summer time, or a correction),
// then saves with the clock back: each new one is the newest, the prune
// right after it never takes it, and the three kept are the last three.
TEST_F(StatesFixture, AClockGoingBackNeverMakesANewSaveLookOlder) {
  std::vector<std::string> written;
  for (int i = 0; i < 3; ++i) written.push_back(Write(0, kChristmas + 10 * 3600 + i));
  for (std::time_t utc : {kChristmas, kChristmas - 86400, std::time_t{0}}) {
    written.push_back(Write(0, utc, "state at " + std::to_string(utc)));
    EXPECT_EQ(StatesDir::Open(dir, false).Newest(0), written.back());
    EXPECT_TRUE(fs::exists(dir / written.back()));
    EXPECT_EQ(folder.Read("states/" + written.back()), "state at " + std::to_string(utc));
  }
  EXPECT_EQ(Listed(dir, 0), std::vector<std::string>(written.end() - 3, written.end()));
}

TEST_F(StatesFixture, TwoSavesInOneSecondAreTwoFiles) {
  const std::string a = Write(0, kChristmas, "a"), b = Write(0, kChristmas, "b");
  EXPECT_NE(a, b);
  EXPECT_EQ(Listed(dir, 0), (std::vector<std::string>{a, b}));
  EXPECT_EQ(folder.Read("states/" + a), "a");
  EXPECT_EQ(folder.Read("states/" + b), "b");
}

// Players have files of the older form: they list, load and prune, older
// than every new save, even those whose local time looks later.
TEST_F(StatesFixture, StatesOfTheOlderFormListLoadAndPrune) {
  const char* const older[] = {"quick_2026-12-25_083000_Town1.vrstate", "quick_2099-01-01_000000_Town1.vrstate"};
  for (const char* name : older) folder.Write(std::string("states/") + name, name);
  EXPECT_EQ(StatesDir::Open(dir, false).Newest(0), older[1]);
  EXPECT_EQ(StatesDir::Open(dir, false).Read(older[1]), older[1]);
  const std::string a = Write(0, kChristmas), b = Write(0, kChristmas);
  EXPECT_EQ(StateNumber(a), 1u);
  EXPECT_EQ(Listed(dir, 0), (std::vector<std::string>{older[1], a, b}));
  EXPECT_FALSE(fs::exists(dir / older[0]));
}

TEST_F(StatesFixture, TheNewestOfASlotIsLoadedAndThreeAreKept) {
  std::vector<std::string> quick;
  for (int i = 0; i < 5; ++i) quick.push_back(Write(0, kChristmas + i));
  const std::string other = Write(1, kChristmas);                           // a later save in another slot
  folder.Write("states/quick_notes.txt", "x");                              // not a state
  fs::create_directory(dir / "quick_999999_2027-01-01_000000Z_X.vrstate");  // not a file
  fs::create_symlink(dir / quick[4], dir / "quick_999998_2027-01-01_000000Z_X.vrstate");
  EXPECT_EQ(StatesDir::Open(dir, false).Newest(0), quick[4]);
  EXPECT_EQ(Listed(dir, 0), std::vector<std::string>(quick.begin() + 2, quick.end()));
  EXPECT_EQ(Listed(dir, 1), std::vector<std::string>{other});
  EXPECT_TRUE(fs::exists(dir / "quick_notes.txt"));
  // Numbered after every state of the folder, of every slot.
  EXPECT_EQ(StateNumber(other), 6u);
}

TEST_F(StatesFixture, AFolderLinkIsNeverFollowedAndOnlyANewFolderGetsItsMode) {
  const fs::path elsewhere = folder.Path() / "elsewhere";
  fs::create_directory(elsewhere);
  chmod(elsewhere.c_str(), 0755);
  fs::create_symlink(elsewhere, dir);
  for (bool make : {true, false}) {
    try {
      StatesDir::Open(dir, make);
      ADD_FAILURE() << "a link was opened";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("is a symbolic link, which is never followed"), std::string::npos)
          << e.what();
    }
  }
  EXPECT_EQ(ModeOf(elsewhere), 0755u);
  EXPECT_TRUE(fs::is_empty(elsewhere));

  fs::remove(dir);
  fs::create_directory(dir);
  chmod(dir.c_str(), 0750);
  Write(0, kChristmas);
  EXPECT_EQ(ModeOf(dir), 0750u);
  const fs::path fresh = folder.Path() / "new/deeper/states";
  StatesDir::Open(fresh, true).Write(0, kChristmas, "Town1", "x");
  EXPECT_EQ(ModeOf(fresh), 0700u);
}

// An interrupted save leaves its temporary file under a name no later save
// uses: any save sweeps those of every slot, and only those.
TEST_F(StatesFixture, TheTemporaryFilesOfInterruptedSavesAreSweptAway) {
  Write(0, kChristmas);
  struct Case {
    const char* name;
    int ageSeconds;
    bool removed;
  } cases[] = {
      {".quick_000005_2026-12-25_083005Z_Town1.vrstate.00000000000000aa.tmp", 3600, true},
      {".slot4_2026-12-25_083005_Town1.vrstate.00000000000000bb.tmp", 3600, true},         // of an older save
      {".quick_000006_2026-12-25_083005Z_Town1.vrstate.00000000000000cc.tmp", 60, false},  // may still be written
      {".SPrefs.DAT.00000000000000dd.tmp", 3600, false},                                   // not a state's
      {".quick_000007_x.vrstate.tmp", 3600, false},                                        // not our pattern
  };
  for (const Case& c : cases) {
    folder.Write(std::string("states/") + c.name, "left over");
    test::MakeOlderBy(dir / c.name, c.ageSeconds);
  }
  const fs::path link = dir / ".quick_000008_2026-12-25_083005Z_Town1.vrstate.00000000000000ee.tmp";
  fs::create_symlink("nowhere", link);
  test::MakeOlderBy(link, 3600);
  Write(1, kChristmas);
  for (const Case& c : cases) EXPECT_EQ(!fs::exists(dir / c.name), c.removed) << c.name;
  EXPECT_TRUE(fs::is_symlink(link));
}

struct InPlay : StatesFixture {
  HeadlessHost host;
  Machine m{host, GameFolder(folder.Path())};
  std::ostringstream log;
  std::string told, loaded;
  std::function<void(const std::string&)> tell = [this](const std::string& s) { told = s; };
  int saves = 0;

  void SetUp() override {
    m.saveState = [this] {
      const StateLabel label{"game", "Town1"};
      return SavedState{SealState(label, "save " + std::to_string(++saves)), label};
    };
    m.restoreState = [this](std::string_view file) {
      const OpenedState opened = OpenState(file);
      if (opened.rest == "refuse me") throw StateError("the party is in the trees");
      loaded = opened.rest;
      return opened.label;
    };
    m.SafePoints().EnterPlay();
  }
  void AtRest() { m.SafePoints().Reached(); }
};

// Four quick saves with the clock going back by an hour each time, then a
// quick load: the last save comes back.
TEST_F(InPlay, TheLastSaveIsLoadedWhateverTheClockSaid) {
  std::time_t now = kChristmas;
  for (int i = 0; i < 4; ++i) {
    SaveToSlot(m, dir, 0, log, tell, [&now] { return now; });
    AtRest();
    now -= 3600;
  }
  EXPECT_EQ(told, "Saved quick (Town1)");
  EXPECT_EQ(Listed(dir, 0).size(), 3u);
  LoadFromSlot(m, dir, 0, log, tell);
  AtRest();
  EXPECT_EQ(loaded, "save 4");
  EXPECT_EQ(told, "Loaded quick (Town1)");
  EXPECT_NE(log.str().find("veltorune: quick state saved as " + (dir / Listed(dir, 0).back()).string()),
            std::string::npos)
      << log.str();
}

TEST_F(InPlay, ALinkedFolderIsRefusedWithTheReason) {
  const fs::path elsewhere = folder.Path() / "elsewhere";
  fs::create_directory(elsewhere);
  folder.Write("elsewhere/" + StateFileName(0, 1, kChristmas, "Town1"), SealState({"game", "Town1"}, "planted"));
  fs::create_symlink(elsewhere, dir);
  SaveToSlot(m, dir, 0, log, tell);
  AtRest();
  EXPECT_NE(told.find("Not saved: the states folder " + dir.string() + " is a symbolic link"), std::string::npos)
      << told;
  LoadFromSlot(m, dir, 0, log, tell);
  AtRest();
  EXPECT_NE(told.find("Not loaded: the states folder " + dir.string() + " is a symbolic link"), std::string::npos)
      << told;
  EXPECT_EQ(loaded, "");
  EXPECT_EQ(fs::directory_iterator(elsewhere)->path().filename(), StateFileName(0, 1, kChristmas, "Town1"));
}

// The page's "Load state": the file handed in is the one loaded (not the
// newest quick save), kept as the newest only once the game has taken it,
// byte for byte, and gone from where it was handed either way.
TEST_F(InPlay, AHandedStateIsKeptOnlyOnceTheGameHasTakenIt) {
  SaveToSlot(m, dir, 0, log, tell);
  AtRest();
  const std::string before = *StatesDir::Open(dir, false).Newest(0);
  const fs::path handed = folder.Path() / "handed.vrstate";
  int kept = 0;
  struct Case {
    std::string rest;
    bool taken;
    std::string told;
  } cases[] = {
      {"refuse me", false, "Not loaded: the party is in the trees"},
      {"from the file", true, "Loaded the file (Town1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    const std::string bytes = SealState({"game", "Town1"}, c.rest);
    std::ofstream(handed, std::ios::binary) << bytes;
    loaded.clear();
    LoadHandedState(
        m, handed, dir, log, tell, [&kept] { ++kept; }, [] { return std::time_t{0}; });
    EXPECT_EQ(StatesDir::Open(dir, false).Newest(0), before) << "kept before it was taken";
    AtRest();
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(loaded, c.taken ? c.rest : "");
    EXPECT_FALSE(fs::exists(handed));
    const std::string newest = *StatesDir::Open(dir, false).Newest(0);
    EXPECT_EQ(newest != before, c.taken);
    EXPECT_EQ(kept, c.taken ? 1 : 0);
    if (c.taken) {
      EXPECT_EQ(folder.Read("states/" + newest), bytes);
    }
  }
  EXPECT_EQ(Listed(dir, 0).size(), 2u);
}

// The menu's Continue loads the slot written last, whatever the slot; its
// Load row says what each slot holds, the time in the local zone.
TEST_F(StatesFixture, TheNewestSlotAndWhatEachSlotHolds) {
  fs::create_directory(dir);
  EXPECT_EQ(NewestSlot(dir), std::nullopt);
  EXPECT_EQ(SlotSummary(dir, 0), "empty");
  folder.Write("states/quick_2026-12-25_083000_Town1.vrstate", "x");  // the older form
  folder.Write("states/slot4_2026-12-25_070000_Field1.vrstate", "x");
  EXPECT_EQ(NewestSlot(dir), 0);
  EXPECT_EQ(SlotSummary(dir, 0), "Town1 12-25 08:30");
  EXPECT_EQ(SlotSummary(dir, 4), "Field1 12-25 07:00");
  Write(4, kChristmas - 3600);  // later, though its clock says earlier
  EXPECT_EQ(NewestSlot(dir), 4);
  Write(2, kChristmas);
  EXPECT_EQ(NewestSlot(dir), 2);
  LocalZone east("Etc/GMT-10");
  EXPECT_EQ(SlotSummary(dir, 2), "Town1 12-25 18:30");
}

TEST(StateSlotsFolder, TheFolderIsUnderTheSaveFolderOrThePlayersData) {
  UserEnvironment env;
  env.home = "/home/p";
  EXPECT_EQ(StatesFolder(env, ""), fs::path("/home/p/.local/share/veltorune/states"));
  EXPECT_EQ(StatesFolder(env, "/saves"), fs::path("/saves/states"));
  EXPECT_EQ(StatesFolder(UserEnvironment{}, ""), std::nullopt);
}

TEST(StateSlotsFolder, OutOfPlayTheKeysSayWhyNothingHappenedOrWaitForTheTitle) {
  test::TestFolder folder;
  HeadlessHost host;
  Machine m(host, GameFolder(folder.Path()));
  std::ostringstream log;
  std::string told;
  auto tell = [&](const std::string& s) { told = s; };
  LoadFromSlot(m, folder.Path(), 2, log, tell);
  EXPECT_EQ(told, "No slot2 state to load");
  LoadFromSlot(m, folder.Path() / "missing", 2, log, tell);
  EXPECT_EQ(told, "No slot2 state to load");
  std::ofstream(folder.Path() / StateFileName(2, 1, kChristmas, "Town1")) << "x";
  // A load waits for the title to hand over to it; with no game to put
  // back (none runs here) it is refused then.
  LoadFromSlot(m, folder.Path(), 2, log, tell);
  EXPECT_EQ(told, "No slot2 state to load");
  EXPECT_TRUE(m.SafePoints().TitleWorkWaiting());
  EXPECT_FALSE(m.SafePoints().RunTitleWork());
  EXPECT_EQ(told, "Not loaded: a state can be loaded only during play: start a game first");
  SaveToSlot(m, folder.Path() / "new", 0, log, tell);
  EXPECT_EQ(told, "Not saved: a state can be saved only during play, not on the title or in its menu");
  EXPECT_FALSE(fs::exists(folder.Path() / "new"));
  EXPECT_NE(log.str().find("veltorune: no state saved: a state can be saved only during play"), std::string::npos);
}

}  // namespace
}  // namespace vr
