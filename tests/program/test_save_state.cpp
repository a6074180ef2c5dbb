// Save states: a restore followed by the same script lines gives the same
// captures; a state is taken only with the party at rest; every state that
// cannot be taken in is refused with its reason and the game left as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/game.h"
#include "game_fixture.h"
#include "machine/state_file.h"
#include "program/save_state.h"
#include "test_folder.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Past the title picture and the title menu, in play from 5000 ms.
constexpr const char* kIntoPlay = "1000 key Enter\n3000 key Enter\n";

struct SaveStateFixture : ::testing::Test {
  TestFolder folder;
  void SetUp() override { test::WriteFullGame(folder); }
  std::string In(const std::string& name) const { return (folder.Path() / name).string(); }

  // Runs a script to its quit; returns the exit code.
  int Run(const std::string& script) {
    HeadlessGame hg(folder.Path(), script);
    return test::RunHeadless(hg);
  }

  // The lines played after the save in one run and after the restore in
  // the other: a walk, a dialogue and a look at everything captures show.
  std::string After(const std::string& tag) const {
    return "7000 key Down\n7050 key Down\n7600 shot " + In(tag + "1.png") + "\n7601 state " + In(tag + "1.json") +
           "\n8000 key a\n8500 shot " + In(tag + "2.png") + "\n9000 key Enter\n9700 key Right\n9750 shot " +
           In(tag + "3.png") + "\n10400 state " + In(tag + "3.json") + "\n10500 quit\n";
  }
};

TEST_F(SaveStateFixture, ARestoreFollowedByTheSameLinesGivesTheSameCaptures) {
  ASSERT_EQ(Run(std::string(kIntoPlay) + "5000 key Right\n5400 key Right\n5990 state " + In("a0.json") +
                "\n6000 savestate " + In("s.vrstate") + "\n" + After("a")),
            0);
  // Elsewhere on the map, having spoken, when the state comes back.
  ASSERT_EQ(Run(std::string(kIntoPlay) + "5000 key Left\n5300 key Up\n5600 key a\n5800 key Enter\n5990 state " +
                In("b0.json") + "\n6000 loadstate " + In("s.vrstate") + "\n" + After("b")),
            0);
  EXPECT_NE(Slurp(In("a0.json")), Slurp(In("b0.json")));
  for (const char* name : {"1.png", "1.json", "2.png", "3.png", "3.json"})
    EXPECT_EQ(Slurp(In(std::string("a") + name)), Slurp(In(std::string("b") + name))) << name;
}

TEST_F(SaveStateFixture, AStateAskedForMidStepIsTakenWithThePartyAtRest) {
  // The step right begins at 5000 and scrolls for some 300 ms.
  ASSERT_EQ(Run(std::string(kIntoPlay) + "5000 key Right\n5010 savestate " + In("s.vrstate") + "\n6000 quit\n"), 0);
  HeadlessGame hg(folder.Path(), std::string(kIntoPlay) + "5500 loadstate " + In("s.vrstate") + "\n6000 quit\n");
  ASSERT_EQ(test::RunHeadless(hg), 0);
  HeadlessGame walked(folder.Path(), std::string(kIntoPlay) + "5000 key Right\n6000 quit\n");
  ASSERT_EQ(test::RunHeadless(walked), 0);
  EXPECT_EQ(hg.game.PartyPos, walked.game.PartyPos);
  EXPECT_EQ(hg.machine.Frame(), walked.machine.Frame());
}

// "New Game" is chosen at 3000 ms; the menu fades out (until some 3780 ms),
// then the "Game" palette fades in (until some 4580 ms) before the loop
// first looks at the keyboard.
TEST_F(SaveStateFixture, AStateAskedForDuringTheFadeInOfANewGameWaitsForTheLoop) {
  for (const char* at : {"3800", "4200", "4550"}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(std::string(kIntoPlay) + at + " savestate " + In("s.vrstate") + "\n6000 quit\n"), 0) << at;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("a state can be"), std::string::npos) << at << ": " << err;
    HeadlessGame hg(folder.Path(), std::string(kIntoPlay) + "5500 loadstate " + In("s.vrstate") + "\n6000 quit\n");
    ASSERT_EQ(test::RunHeadless(hg), 0) << at;
    HeadlessGame atRest(folder.Path(), std::string(kIntoPlay) + "6000 quit\n");
    ASSERT_EQ(test::RunHeadless(atRest), 0);
    EXPECT_EQ(hg.machine.Frame(), atRest.machine.Frame()) << at;
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(hg.machine.ReadDac(static_cast<uint8_t>(i)), atRest.machine.ReadDac(static_cast<uint8_t>(i)))
          << at << ": colour " << i;
  }
}

TEST_F(SaveStateFixture, OnTheTitleAStateLineStopsTheRunAndWritesNothing) {
  for (const std::string& line : {"savestate " + In("s.vrstate"), "loadstate " + In("s.vrstate")}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run("1500 " + line + "\n2000 quit\n"), 2) << line;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script line 1: " + line + ": a state can be"), std::string::npos) << err;
    EXPECT_NE(err.find("only during play"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(In("s.vrstate")));
  }
}

// Two games in play that differ in every part a state holds.
struct TwoGames : SaveStateFixture {
  std::unique_ptr<HeadlessGame> a, b;
  void SetUp() override {
    SaveStateFixture::SetUp();
    a = std::make_unique<HeadlessGame>(folder.Path(),
                                       std::string(kIntoPlay) + "5000 key Right\n5500 key a\n6000 quit\n");
    b = std::make_unique<HeadlessGame>(folder.Path(),
                                       std::string(kIntoPlay) + "5000 key Down\n5400 key Left\n6000 quit\n");
    ASSERT_EQ(test::RunHeadless(*a), 0);
    ASSERT_EQ(test::RunHeadless(*b), 0);
    a->game.rng.discard(3);
    a->machine.Keyboard().Push({'x', 0});
  }
};

TEST_F(TwoGames, AStatePutBackMakesTheSameGameAndSavesToTheSameBytes) {
  SavedState saved = SaveState(a->game);
  EXPECT_EQ(saved.label.map, "Town1");
  EXPECT_EQ(RestoreState(b->game, saved.bytes).map, "Town1");
  EXPECT_EQ(b->game.PartyPos, a->game.PartyPos);
  EXPECT_EQ(b->game.rng, a->game.rng);
  EXPECT_EQ(b->game.kit.Saved(), a->game.kit.Saved());
  EXPECT_EQ(b->machine.Frame(), a->machine.Frame());
  EXPECT_EQ(b->machine.Dac(), a->machine.Dac());
  EXPECT_EQ(b->machine.Keyboard().Waiting(), a->machine.Keyboard().Waiting());
  EXPECT_EQ(b->machine.Text().Saved(), a->machine.Text().Saved());
  EXPECT_EQ(SaveState(b->game).bytes, saved.bytes);
}

TEST_F(TwoGames, TheTimersGoOnWithTheTimeTheyHadLeft) {
  const float dueIn = a->game.TimerSlot(1).DueTime - a->machine.ClockSeconds();
  SavedState saved = SaveState(a->game);
  b->host.Advance(250 * 1000);
  RestoreState(b->game, saved.bytes);
  EXPECT_NEAR(b->game.TimerSlot(1).DueTime - b->machine.ClockSeconds(), dueIn, 1e-3);
}

// A state's body resealed with a valid checksum, for damage the checksum
// cannot see.
std::string Resealed(const std::string& file, const std::function<void(StateLabel&, std::string&)>& change) {
  OpenedState opened = OpenState(file);
  change(opened.label, opened.rest);
  return SealState(opened.label, opened.rest);
}

TEST_F(TwoGames, AStateThatCannotBeTakenInIsRefusedAndTheGameGoesOnUntouched) {
  const std::string good = SaveState(a->game).bytes;
  auto with = [&](size_t at, char c) {
    std::string s = good;
    s[at] = c;
    return s;
  };
  struct Case {
    const char* what;
    std::string file;
    const char* reason;
  } cases[] = {
      {"not a state", "VELTORUNE SETTINGS", "not a Veltorune save state"},
      {"empty", "", "not a Veltorune save state"},
      {"another version", with(16, '\x02'), "format version 2; this Veltorune reads version 1"},
      {"head only", good.substr(0, 24), "ends early"},
      {"cut short", good.substr(0, good.size() - 1), "where its head says"},
      {"one byte longer", good + "x", "where its head says"},
      {"first body byte changed", with(28, static_cast<char>(good[28] ^ 1)), "checksum does not match"},
      {"last byte changed", with(good.size() - 1, static_cast<char>(good.back() ^ 0x40)), "checksum"},
      {"another folder", Resealed(good, [](StateLabel& l, std::string&) { l.folder = "/elsewhere"; }),
       "saved from the game folder /elsewhere"},
      {"a byte left over", Resealed(good, [](StateLabel&, std::string& rest) { rest += '\0'; }), "left over"},
      {"a byte missing", Resealed(good, [](StateLabel&, std::string& rest) { rest.pop_back(); }), "ends early"},
      {"a DAC level of 64", Resealed(good, [](StateLabel&, std::string& rest) { rest[1 + Machine::kFrameBytes] = 64; }),
       "Dac.0.1 is 64"},
      {"a DAC level of 63 is one",
       Resealed(good, [](StateLabel&, std::string& rest) { rest[1 + Machine::kFrameBytes] = 63; }), nullptr},
      {"a display mode of 2", Resealed(good, [](StateLabel&, std::string& rest) { rest[0] = 2; }), "Mode reads 2"},
  };
  for (const Case& c : cases) {
    const std::string before = SaveState(b->game).bytes;
    try {
      RestoreState(b->game, c.file);
      EXPECT_EQ(c.reason, nullptr) << c.what << ": taken in";
      RestoreState(b->game, before);
    } catch (const StateError& e) {
      ASSERT_NE(c.reason, nullptr) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
      EXPECT_EQ(SaveState(b->game).bytes, before) << c.what;
    }
  }
}

}  // namespace
}  // namespace vr
