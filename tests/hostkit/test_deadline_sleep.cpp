// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The deadline sleeper: it never returns before its deadline, and what it
// counts of its waits. It sleeps on the real clock, so these waits are a few
// milliseconds long and nothing is judged by how late they end.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <chrono>

#include "hostkit/deadline_sleep.h"

namespace vr {
namespace {

constexpr int64_t kWait = 3000;  // microseconds: longer than the sleeper's spin

TEST(DeadlineSleep, ItsClockIsTheSystemsMonotonicClockInMicroseconds) {
  using std::chrono::duration_cast;
  using std::chrono::microseconds;
  using std::chrono::steady_clock;
  for (int i = 0; i < 100; ++i) {
    const int64_t before = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    const int64_t micros = MonotonicMicros();
    const int64_t after = duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    ASSERT_GE(micros, before);
    ASSERT_LE(micros, after);
  }
}

TEST(DeadlineSleep, TheSleepingThreadAsksForTheFinestTimerSlack) {
  ASSERT_EQ(prctl(PR_SET_TIMERSLACK, 50000UL, 0UL, 0UL, 0UL), 0);  // the system's default
  DeadlineSleeper sleeper;
  EXPECT_EQ(prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL), 1);
}

TEST(DeadlineSleep, APassedDeadlineReturnsAtOnceAndCountsNoWait) {
  DeadlineSleeper sleeper;
  const int64_t now = MonotonicMicros();
  for (int64_t deadline : {now - 1000000, now - 1, now}) sleeper.SleepUntil(deadline);
  EXPECT_EQ(sleeper.Measured().waits, 0);
  EXPECT_EQ(sleeper.Measured().spunMicros, 0);
}

TEST(DeadlineSleep, EachWaitEndsAtItsDeadlineAfterSleepingMostOfIt) {
  DeadlineSleeper sleeper;
  for (int i = 1; i <= 40; ++i) {  // more waits than the sleeper remembers wake-ups
    const int64_t deadline = MonotonicMicros() + kWait;
    sleeper.SleepUntil(deadline);
    const int64_t ended = MonotonicMicros();
    ASSERT_GE(ended, deadline) << "wait " << i;
    const DeadlineSleeper::Figures& f = sleeper.Measured();
    EXPECT_EQ(f.waits, i);
    // The spin is at most the margin, whatever the machine's load: a sleep
    // that wakes late only shortens it.
    EXPECT_LE(f.maxSpinMicros, DeadlineSleeper::kMaxSpinMicros) << "wait " << i;
    EXPECT_GE(f.maxSpinMicros, 0) << "wait " << i;
    EXPECT_LE(f.spunMicros, i * DeadlineSleeper::kMaxSpinMicros) << "wait " << i;
    EXPECT_GE(f.lateMicros, 0) << "wait " << i;
    EXPECT_LE(f.lateWaits, f.waits);
  }
}

TEST(DeadlineSleep, ADeadlineWithinTheMarginIsSpunOutAndCounted) {
  // A fresh sleeper's margin is the largest; a deadline that close is spun
  // out without a sleep. A preempted call may find it passed and spin
  // nothing, so several are made.
  DeadlineSleeper sleeper;
  constexpr int kCalls = 50;
  for (int i = 0; i < kCalls; ++i) {
    const int64_t deadline = MonotonicMicros() + DeadlineSleeper::kMaxSpinMicros;
    sleeper.SleepUntil(deadline);
    ASSERT_GE(MonotonicMicros(), deadline);
  }
  const DeadlineSleeper::Figures& f = sleeper.Measured();
  EXPECT_LE(f.waits, kCalls);
  EXPECT_GT(f.maxSpinMicros, 0);
  EXPECT_LE(f.maxSpinMicros, DeadlineSleeper::kMaxSpinMicros);
  EXPECT_GE(f.spunMicros, f.maxSpinMicros);
  EXPECT_LE(f.spunMicros, f.waits * DeadlineSleeper::kMaxSpinMicros);
}

TEST(DeadlineSleep, ADozeEndsAtItsDeadlineToo) {
  DeadlineSleeper sleeper;
  const int64_t deadline = MonotonicMicros() + kWait;
  sleeper.Doze(deadline);
  EXPECT_GE(MonotonicMicros(), deadline);
  sleeper.Doze(deadline - 1000000);  // passed: no sleep at all
  EXPECT_EQ(sleeper.Measured().waits, 0);
}

}  // namespace
}  // namespace vr
