// The deadline sleeper: it never returns before its deadline, and what it
// counts of its waits. It sleeps on the real clock, so these waits are a few
// milliseconds long and nothing is judged by how late they end.
#include <gtest/gtest.h>

#include "hostkit/deadline_sleep.h"

namespace vr {
namespace {

constexpr int64_t kWait = 3000;  // microseconds: longer than the sleeper's spin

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

TEST(DeadlineSleep, ADeadlineCloserThanTheMarginIsSpunOutWhole) {
  DeadlineSleeper sleeper;
  const int64_t deadline = MonotonicMicros() + DeadlineSleeper::kMinSpinMicros;
  sleeper.SleepUntil(deadline);
  EXPECT_GE(MonotonicMicros(), deadline);
  EXPECT_EQ(sleeper.Measured().waits, 1);
  EXPECT_LE(sleeper.Measured().spunMicros, DeadlineSleeper::kMinSpinMicros);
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
