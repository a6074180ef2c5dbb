// The save-state keys' files: names, the newest of a slot, the three kept,
// and the folder chosen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "hostkit/state_slots.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "test_folder.h"

namespace vr {
namespace {

namespace fs = std::filesystem;

std::tm At(int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 25;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(StateSlots, ANameSaysTheSlotTheTimeAndTheMap) {
  EXPECT_EQ(StateFileName(0, At(8, 30, 5), "Town1"), "quick_2026-12-25_083005_Town1.vrstate");
  EXPECT_EQ(StateFileName(kStateSlots, At(23, 59, 59), "Field-1"), "slot4_2026-12-25_235959_Field-1.vrstate");
  EXPECT_EQ(StateFileName(1, At(0, 0, 0), "../a b"), "slot1_2026-12-25_000000____a_b.vrstate");
  EXPECT_EQ(StateFileName(1, At(0, 0, 0), ""), "slot1_2026-12-25_000000_nomap.vrstate");
}

TEST(StateSlots, TheNewestOfASlotIsLoadedAndThreeAreKept) {
  test::TestFolder folder;
  const fs::path dir = folder.Path();
  EXPECT_EQ(NewestState(dir, 0), std::nullopt);
  for (int s = 1; s <= 5; ++s) std::ofstream(dir / StateFileName(0, At(8, 0, s), "Town1")) << "x";
  std::ofstream(dir / StateFileName(1, At(9, 0, 0), "Town1")) << "x";  // a later save in another slot
  std::ofstream(dir / "quick_notes.txt") << "x";                       // not a state
  fs::create_directory(dir / "quick_2027-01-01_000000_X.vrstate");     // not a file
  EXPECT_EQ(NewestState(dir, 0), dir / StateFileName(0, At(8, 0, 5), "Town1"));
  PruneStates(dir, 0);
  EXPECT_FALSE(fs::exists(dir / StateFileName(0, At(8, 0, 2), "Town1")));
  EXPECT_TRUE(fs::exists(dir / StateFileName(0, At(8, 0, 3), "Town1")));
  EXPECT_TRUE(fs::exists(dir / StateFileName(1, At(9, 0, 0), "Town1")));
  EXPECT_TRUE(fs::exists(dir / "quick_notes.txt"));
}

// The menu's Continue loads the slot written last, whatever its number;
// its Load row says what each slot holds.
TEST(StateSlots, TheNewestSlotAndWhatEachSlotHolds) {
  test::TestFolder folder;
  const fs::path dir = folder.Path();
  EXPECT_EQ(NewestSlot(dir), std::nullopt);
  EXPECT_EQ(SlotSummary(dir, 0), "empty");
  const fs::path quick = dir / StateFileName(0, At(8, 30, 0), "Town1");
  const fs::path four = dir / StateFileName(4, At(7, 0, 0), "Field1");
  std::ofstream(quick) << "x";
  std::ofstream(four) << "x";
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(quick, now - std::chrono::hours(1));
  fs::last_write_time(four, now);
  EXPECT_EQ(NewestSlot(dir), 4);
  fs::last_write_time(quick, now + std::chrono::seconds(1));
  EXPECT_EQ(NewestSlot(dir), 0);
  EXPECT_EQ(SlotSummary(dir, 0), "Town1 12-25 08:30");
  EXPECT_EQ(SlotSummary(dir, 4), "Field1 12-25 07:00");
}

TEST(StateSlots, TheFolderIsUnderTheSaveFolderOrThePlayersData) {
  UserEnvironment env;
  env.home = "/home/p";
  EXPECT_EQ(StatesFolder(env, ""), fs::path("/home/p/.local/share/veltorune/states"));
  EXPECT_EQ(StatesFolder(env, "/saves"), fs::path("/saves/states"));
  EXPECT_EQ(StatesFolder(UserEnvironment{}, ""), std::nullopt);
}

TEST(StateSlots, OutOfPlayTheKeysSayWhyNothingHappened) {
  test::TestFolder folder;
  HeadlessHost host;
  Machine m(host, GameFolder(folder.Path()));
  std::ostringstream log;
  std::string told;
  auto tell = [&](const std::string& s) { told = s; };
  LoadFromSlot(m, folder.Path(), 2, log, tell);
  EXPECT_EQ(told, "No slot2 state to load");
  std::ofstream(folder.Path() / StateFileName(2, At(8, 0, 0), "Town1")) << "x";
  LoadFromSlot(m, folder.Path(), 2, log, tell);
  EXPECT_EQ(told, "Not loaded: a state can be loaded only during play: start a game first");
  SaveToSlot(m, folder.Path() / "new", 0, log, tell);
  EXPECT_EQ(told, "Not saved: a state can be saved only during play, not on the title or in its menu");
  EXPECT_FALSE(fs::exists(folder.Path() / "new"));
  EXPECT_NE(log.str().find("veltorune: no state saved: a state can be saved only during play"), std::string::npos);
}

}  // namespace
}  // namespace vr
