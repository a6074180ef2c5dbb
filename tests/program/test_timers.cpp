// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The timer slots: slot 1 ticks every interval, unstarted slots every pass,
// and a tick due across midnight.
#include <gtest/gtest.h>

#include "base/game.h"
#include "program/timers.h"
#include "test_folder.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

TEST(Timers, SlotOneTicksEveryIntervalAndUnstartedSlotsEveryPass) {
  TestFolder folder;
  HeadlessGame hg(folder.Path());
  StartTimer(hg.game, 1, 0.1f);
  float due = hg.game.TimerSlot(1).DueTime;
  EXPECT_FLOAT_EQ(due, hg.machine.ClockSeconds() + 0.1f);
  ServiceTimers(hg.game);
  EXPECT_EQ(hg.game.TimerSlot(1).DueTime, due);                        // not due yet
  EXPECT_EQ(hg.game.TimerSlot(2).DueTime, hg.machine.ClockSeconds());  // due every pass
  hg.host.Advance(100000);
  ServiceTimers(hg.game);
  EXPECT_FLOAT_EQ(hg.game.TimerSlot(1).DueTime, hg.machine.ClockSeconds() + 0.1f);
}

TEST(Timers, ASlotDueBeforeMidnightFallsDueAfterIt) {
  TestFolder folder;
  HeadlessGame hg(folder.Path());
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

}  // namespace
}  // namespace vr
