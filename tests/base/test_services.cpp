// Keyboard, delays, timers and the sound-card check.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "base/game.h"
#include "base/keyboard.h"
#include "base/sound_card.h"
#include "program/timers.h"
#include "test_folder.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

TEST(Keyboard, ExtendedKeysAndTheFifteenKeyBuffer) {
  TestFolder folder;
  HeadlessGame hg(folder.Path());
  for (int i = 0; i < 17; ++i) hg.machine.Keyboard().Push({static_cast<uint8_t>('a' + i), 0});
  EXPECT_EQ(hg.machine.Keyboard().Size(), 15u);
  EXPECT_EQ(PollKey(hg.game), "a");
  FlushKeys(hg.game);
  EXPECT_EQ(PollKey(hg.game), "");
  hg.machine.Keyboard().Push({0, 72});
  EXPECT_EQ(PollKey(hg.game), std::string({'\0', 'H'}));
  EXPECT_EQ(FoldKey(std::string({'\0', 'h'})), std::string({'\0', 'H'}));
  EXPECT_EQ(FoldKey("a"), "A");
  EXPECT_EQ(FoldKey("{"), "{");
}

TEST(Keyboard, WaitKeyWithAndWithoutFlush) {
  TestFolder folder;
  HeadlessGame hg(folder.Path(), "500 key z\n");
  hg.machine.Keyboard().Push({'x', 0});
  hg.machine.Keyboard().Push({'y', 0});
  WaitKey(hg.game, 0);  // consumes x at once
  EXPECT_LT(hg.host.Now(), 1000);
  EXPECT_EQ(hg.machine.Keyboard().Size(), 1u);
  WaitKey(hg.game, -1);  // drops y, then waits for z
  EXPECT_GE(hg.host.Now(), 500000);
  EXPECT_EQ(hg.machine.Keyboard().Size(), 0u);
}

TEST(Delay, UnitsOfTwelveMilliseconds) {
  TestFolder folder;
  HeadlessGame hg(folder.Path());
  Delay(hg.game, 0);
  Delay(hg.game, -5);
  EXPECT_EQ(hg.host.Now(), 0);
  Delay(hg.game, 64);
  EXPECT_EQ(hg.host.Now(), 64 * 12000);
}

TEST(Timers, SlotOneTicksEveryIntervalAndUnstartedSlotsEveryPass) {
  TestFolder folder;
  HeadlessGame hg(folder.Path());
  StartTimer(hg.game, 1, 0.1f);
  float due = hg.game.TimerSlot(1).DueTime;
  EXPECT_FLOAT_EQ(due, hg.machine.ClockSeconds() + 0.1f);
  ServiceTimers(hg.game);
  EXPECT_EQ(hg.game.TimerSlot(1).DueTime, due);  // not due yet
  EXPECT_EQ(hg.game.TimerSlot(2).DueTime, hg.machine.ClockSeconds());  // due every pass
  hg.host.Advance(100000);
  ServiceTimers(hg.game);
  EXPECT_FLOAT_EQ(hg.game.TimerSlot(1).DueTime, hg.machine.ClockSeconds() + 0.1f);
}

TEST(Timers, ASlotDueBeforeMidnightFallsDueAfterIt) {
  TestFolder folder;
  test::HeadlessGame hg(folder.Path());
  // The clock reads 23:59:59.95; a tick is due at 24:00:00.05, which the
  // clock never shows.
  HeadlessHost host(ScriptPlayer{}, 24 * 60 * 60 * 100 - 5);
  Machine m(host, GameFolder(folder.Path()));
  Game g(m);
  StartTimer(g, 1, 0.1f);
  host.Advance(100000);
  EXPECT_LT(m.ClockSeconds(), 1.0f);
  ServiceTimers(g);
  EXPECT_LT(g.TimerSlot(1).DueTime, 1.0f);
}

struct SoundCase {
  std::vector<std::string> env;
  int16_t port;
};

TEST(SoundCard, FindsTheBlasterLine) {
  SoundCase cases[] = {
      {{"PATH=/bin", "BLASTER=A220 I5 D1 T3"}, 544},
      {{"blaster=a240 i7"}, 576},
      {{"BLASTER=I5 A220 D1"}, -1},
      {{"BLASTER=A22"}, 34},
      {{"BLASTER=AXYZ"}, 0},
      {{"BLASTER=A220", "OTHER=1", "BLASTER=A330"}, 816},  // the last match
      {{"X=1,BLASTER=A220"}, 544},                       // a comma splits the line into fields
      {{"PATH=/bin"}, -1},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    HeadlessGame hg(folder.Path());
    hg.machine.SetEnvironment(c.env);
    EXPECT_EQ(DetectSoundCard(hg.game), c.port) << c.env.back();
    EXPECT_EQ(hg.game.SoundCardFound, c.port == -1 ? 0 : -1);
    EXPECT_FALSE(folder.Exists("SBData.TMP"));
  }
}

TEST(SoundCard, AnEmptyListingEndsWithErrorSixtyTwoAndLeavesNoFile) {
  TestFolder folder;
  HeadlessGame hg(folder.Path());
  hg.machine.SetEnvironment({});
  try {
    DetectSoundCard(hg.game);
    ADD_FAILURE() << "an empty listing was read";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 62);
  }
  EXPECT_FALSE(folder.Exists("SBData.TMP"));
}

// The listing is read in memory: an entry planted at the listing's old
// name (a FIFO would block an open) is neither opened nor removed, and a
// folder that takes no file is no obstacle.
TEST(SoundCard, TheCheckTouchesNoFile) {
  TestFolder folder;
  ASSERT_EQ(mkfifo((folder.Path() / "SBData.TMP").c_str(), 0600), 0);
  chmod(folder.Path().c_str(), 0555);
  HeadlessGame hg(folder.Path());
  hg.machine.SetEnvironment({"BLASTER=A220"});
  EXPECT_EQ(DetectSoundCard(hg.game), 544);
  chmod(folder.Path().c_str(), 0755);
  EXPECT_EQ(std::filesystem::symlink_status(folder.Path() / "SBData.TMP").type(), std::filesystem::file_type::fifo);
}

}  // namespace
}  // namespace vr
