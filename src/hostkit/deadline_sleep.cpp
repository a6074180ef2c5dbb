// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/deadline_sleep.h"

#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vr {

namespace {

// Waits in two stages: a kernel sleep to an absolute time, then a busy loop on the same clock up
// to the deadline. SleepUntil takes its margin from SpinMargin and stores how late each of its
// sleeps woke in the ring that the next SpinMargin reads, so the margin follows the machine's
// load. Doze shares SleepTo but neither reads nor feeds that ring.
constexpr int64_t kLateMicros = 100;

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#endif
}

}  // namespace

int64_t MonotonicMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

DeadlineSleeper::DeadlineSleeper() {
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  // The margin stays at its maximum at least until 29 of the 32 slots hold smaller measured
  // values.
  lateness_.fill(static_cast<int32_t>(kMaxSpinMicros));
}

int64_t DeadlineSleeper::SpinMargin() const {
  // Seven in eight of the recent wake-ups came this early or earlier.
  std::array<int32_t, 32> sorted = lateness_;
  // Index 28 of 32, so the three largest values do not count: 110 there gives a margin of 120.
  auto at = sorted.begin() + sorted.size() * 7 / 8;
  std::nth_element(sorted.begin(), at, sorted.end());
  return std::clamp(static_cast<int64_t>(*at) + 10, kMinSpinMicros, kMaxSpinMicros);
}

void DeadlineSleeper::SleepTo(int64_t wake) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(wake / 1000000);
  ts.tv_nsec = static_cast<long>(wake % 1000000) * 1000;
  // The time is absolute, so sleeping again after a signal does not lengthen the wait.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

void DeadlineSleeper::Doze(int64_t deadline) {
  if (MonotonicMicros() < deadline) SleepTo(deadline);
}

void DeadlineSleeper::SleepUntil(int64_t deadline) {
  int64_t now = MonotonicMicros();
  if (now >= deadline) return;
  ++figures_.waits;
  const int64_t wake = deadline - SpinMargin();
  if (now < wake) {
    SleepTo(wake);
    now = MonotonicMicros();
    lateness_[next_] = static_cast<int32_t>(std::min<int64_t>(now - wake, 1000000));
    next_ = (next_ + 1) % lateness_.size();
  }
  const int64_t spinStart = now;
  while (now < deadline) {
    CpuRelax();
    now = MonotonicMicros();
  }
  // A sleep that overran the deadline leaves this difference negative; it counts as no spinning.
  const int64_t spun = std::max<int64_t>(deadline - spinStart, 0);
  figures_.spunMicros += spun;
  figures_.maxSpinMicros = std::max(figures_.maxSpinMicros, spun);
  if (now - deadline > kLateMicros) ++figures_.lateWaits;
  figures_.lateMicros += now - deadline;
}

}  // namespace vr
