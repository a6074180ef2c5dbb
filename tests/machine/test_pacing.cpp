// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The machine's timing through the real headless host: the refresh and its
// retrace, what drawing costs, and delay units.
#include <gtest/gtest.h>

#include <sstream>

#include "game_fixture.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/pacing.h"
#include "test_folder.h"

namespace vr {
namespace {

using namespace pacing;

TEST(Pacing, RefreshesStartOnTheFirstWholeMicrosecondSeventyTimesASecond) {
  struct Case {
    int64_t t, refresh;
    bool inRetrace;
  } cases[] = {
      {0, 0, true},      {599, 0, true},      {600, 0, false},     {14285, 0, false},
      {14286, 1, true},  {14885, 1, true},    {14886, 1, false},   {99999, 6, false},
      {100000, 7, true}, {999999, 69, false}, {1000000, 70, true}, {600000000, 42000, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefreshIndex(c.t), c.refresh) << c.t;
    EXPECT_EQ(InRetraceAt(c.t), c.inRetrace) << c.t;
  }
  EXPECT_EQ(RefreshStart(1), 14286);
  EXPECT_EQ(RefreshStart(7), 100000);
  EXPECT_EQ(NextRefreshStart(0), 14286);
  EXPECT_EQ(NextRefreshStart(14285), 14286);
  EXPECT_EQ(NextRefreshStart(14286), 28572);
}

class MachineTiming : public ::testing::Test {
 protected:
  test::TestFolder folder;
  HeadlessHost host;
  Machine machine{host, GameFolder(folder.Path())};
};

// Fast-forward runs the game's delays, retraces and clock N times faster
// on the host's time; back at normal speed the game's time goes on from
// where it stood.
TEST_F(MachineTiming, AtFourTimesTheSpeedTheGamesTimeRunsFourTimesAsFast) {
  host.Advance(1000);
  machine.SetGameSpeed(4);
  machine.DelayUnit();
  EXPECT_EQ(host.Now(), 1000 + kDelayUnitMicros / 4);
  EXPECT_EQ(machine.Micros(), 1000 + kDelayUnitMicros);
  machine.WaitForRetrace();  // the game's next refresh, at 14286: the first host microsecond there
  EXPECT_EQ(host.Now(), 4000 + (14286 - 13000 + 3) / 4);
  // The wait lasted exactly its time on the game's clock, as it does at
  // normal speed and headless, though the host's microsecond took the
  // faster clock two microseconds past it.
  const int64_t gameBefore = machine.Micros();
  EXPECT_EQ(gameBefore, 14286);
  EXPECT_TRUE(machine.InRetrace());
  const int64_t hostBefore = host.Now();
  machine.SetGameSpeed(1);
  machine.DelayUnit();
  EXPECT_EQ(host.Now(), hostBefore + kDelayUnitMicros);
  EXPECT_EQ(machine.Micros(), gameBefore + kDelayUnitMicros);
}

// A paused game's clock stands still; a wait asked for meanwhile runs at
// normal speed rather than forever.
TEST_F(MachineTiming, APausedClockStandsStill) {
  host.Advance(5000);
  machine.SetGameSpeed(pacing::GameClock::kPaused);
  host.Advance(100000);
  EXPECT_EQ(machine.Micros(), 5000);
  EXPECT_EQ(machine.ClockSeconds(), 12 * 60 * 60 + 0.0f);
  machine.DelayUnit();
  EXPECT_EQ(machine.Micros(), 5000 + kDelayUnitMicros);
  EXPECT_EQ(machine.GameSpeed(), 1);
}

// Drawing takes the adapter's time before the display is looked at: a
// retrace that is under way when the drawing is done is met at once, one
// that ended meanwhile is waited for again.
TEST_F(MachineTiming, WaitRetraceMeetsTheRetraceUnderWayAfterTheDrawing) {
  struct Case {
    const char* what;
    int64_t start, pixels, end;
  } cases[] = {
      {"in a retrace, nothing drawn", 300, 0, 300},
      {"at a retrace's last microsecond", 599, 0, 599},
      {"just after a retrace", 600, 0, 14286},
      {"drawing that ends in the retrace", 0, 500 * kPixelsPerMicro, 500},
      {"drawing that outlasts the retrace", 0, 600 * kPixelsPerMicro, 14286},
      {"a whole screen", 0, 64000, 14286},
      {"drawing into the next retrace", 14000, 400 * kPixelsPerMicro, 14400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessHost h;
    Machine m(h, GameFolder(folder.Path()));
    h.Advance(c.start);
    m.ChargeFramePixels(c.pixels);
    m.WaitForRetrace();
    EXPECT_EQ(h.Now(), c.end);
    EXPECT_TRUE(m.InRetrace());
  }
}

TEST_F(MachineTiming, EveryLookAtTheClockKeyboardOrDisplayComesAfterTheDrawing) {
  struct Look {
    const char* what;
    void (*look)(Machine&);
  } looks[] = {
      {"PollKey", [](Machine& m) { m.PollKey(); }},
      {"Micros", [](Machine& m) { m.Micros(); }},
      {"ClockSeconds", [](Machine& m) { m.ClockSeconds(); }},
      {"InRetrace", [](Machine& m) { m.InRetrace(); }},
  };
  for (const auto& l : looks) {
    SCOPED_TRACE(l.what);
    const int64_t start = host.Now();
    machine.ChargeFramePixels(64000);
    EXPECT_EQ(host.Now(), start) << "drawing alone moves no clock";
    l.look(machine);
    EXPECT_GE(host.Now() - start, 64000 / kPixelsPerMicro);
    EXPECT_LE(host.Now() - start, 64000 / kPixelsPerMicro + HeadlessHost::kIdleStepMicros);
  }
}

TEST_F(MachineTiming, DrawingLongerThanARefreshPaysAsItGoes) {
  machine.ChargeFramePixels(kMaxDrawingDebtPixels - 1);
  EXPECT_EQ(host.Now(), 0);
  machine.ChargeFramePixels(1);
  EXPECT_EQ(host.Now(), kMaxDrawingDebtPixels / kPixelsPerMicro);
  // Part of a microsecond stays owed until it adds up.
  for (int i = 0; i < kPixelsPerMicro - 1; ++i) machine.ChargeFramePixels(1);
  const int64_t t = machine.Micros();
  EXPECT_EQ(t, kMaxDrawingDebtPixels / kPixelsPerMicro);
  machine.ChargeFramePixels(1);
  EXPECT_EQ(machine.Micros(), t + 1);
}

// Each unit blocks 12 ms from its own call, whatever came before it: work
// between units lengthens a fade, it never shortens a unit.
TEST_F(MachineTiming, ADelayUnitBlocksTwelveMillisecondsFromItsCall) {
  struct Case {
    const char* what;
    int64_t work, pixels;
  } cases[] = {
      {"right after the last unit", 0, 0},
      {"after 5 ms of work", 5000, 0},
      {"after 11.999 ms of work", 11999, 0},
      {"after 13 ms of work", 13000, 0},
      {"after 5 ms of drawing", 0, 5000 * kPixelsPerMicro},
  };
  machine.DelayUnit();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.Advance(c.work);
    const int64_t call = host.Now();
    machine.ChargeFramePixels(c.pixels);
    machine.DelayUnit();
    EXPECT_EQ(host.Now() - call, c.pixels / kPixelsPerMicro + kDelayUnitMicros);
  }
}

// Through the whole program: queued steps follow each other with nothing
// between them that costs a refresh. The keys come at 6 s, as refresh 420
// begins; with PixelSkip 2 step k ends as refresh 420 + 10 k begins.
TEST(ProgramPacing, QueuedStepsWithPixelSkipTwoLastTenRefreshesEach) {
  test::TestFolder folder;
  test::FullGameOptions options;
  options.prefs = Prefs{2, -1, 0, -1, 1};
  test::WriteFullGame(folder, options);
  constexpr int kSteps = 6;
  std::ostringstream script;
  script << "1000 key Enter\n3000 key Enter\n";
  for (int i = 0; i < kSteps; ++i) script << "6000 key Right\n";
  const auto endMs = [](int k) { return (RefreshStart(420 + 10 * k) + 500) / 1000; };
  for (int k = 1; k <= kSteps; ++k) {
    script << endMs(k) - 3 << " state " << (folder.Path() / ("before" + std::to_string(k) + ".json")).string() << "\n";
    script << endMs(k) + 3 << " state " << (folder.Path() / ("after" + std::to_string(k) + ".json")).string() << "\n";
  }
  script << endMs(kSteps) + 100 << " quit\n";
  test::HeadlessGame hg(folder.Path(), script.str());
  ASSERT_EQ(test::RunHeadless(hg), 0);
  const auto leadAt = [](int x) { return "\"PartyPos\":[{\"X\":" + std::to_string(x) + ","; };
  for (int k = 1; k <= kSteps; ++k) {
    SCOPED_TRACE("step " + std::to_string(k) + ", ending at " + std::to_string(endMs(k)) + " ms");
    const std::string n = std::to_string(k);
    EXPECT_NE(folder.Read("before" + n + ".json").find(leadAt(options.startX + k - 1)), std::string::npos);
    EXPECT_NE(folder.Read("after" + n + ".json").find(leadAt(options.startX + k)), std::string::npos);
  }
}

}  // namespace
}  // namespace vr

namespace vr {
namespace {

TEST(GameClock, RunsFasterStopsAndGoesOnWithoutAJump) {
  pacing::GameClock clock;
  EXPECT_EQ(clock.At(1000), 1000);
  clock.SetRate(1000, 4);  // fast-forward from 1 ms
  EXPECT_EQ(clock.At(1000), 1000);
  EXPECT_EQ(clock.At(1500), 3000);
  EXPECT_EQ(clock.RealWhen(3000), 1500);
  EXPECT_EQ(clock.RealWhen(3001), 1501);  // never before the clock gets there
  EXPECT_EQ(clock.RealWhen(2999), 1500);
  EXPECT_EQ(clock.RealWhen(500), 1000);  // passed already: at once
  clock.SetRate(2000, pacing::GameClock::kPaused);
  EXPECT_EQ(clock.At(2000), 5000);
  EXPECT_EQ(clock.At(900000), 5000);
  EXPECT_EQ(clock.RealWhen(5000), 2000);
  EXPECT_EQ(clock.RealWhen(5001), INT64_MAX);
  clock.SetRate(3000, 1);  // released: normal speed at once
  EXPECT_EQ(clock.At(3500), 5500);
  EXPECT_EQ(clock.RealWhen(5600), 3600);
}

}  // namespace
}  // namespace vr
