// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Waiting for a moment on the monotonic clock without burning a core: sleep
// to an absolute deadline a little early, then spin the rest.
//
// A sleep on this system wakes 75 to 120 us late, more on a loaded machine;
// the sleeper learns how late its recent sleeps woke, sleeps to that much
// before the deadline (never more than kMaxSpinMicros) and spins what
// remains. The rare wake-up later than that ends the wait a little late
// rather than making every wait spin longer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vr {

// Microseconds on the monotonic clock that deadlines are given in.
int64_t MonotonicMicros();

class DeadlineSleeper {
 public:
  static constexpr int64_t kMinSpinMicros = 20;
  static constexpr int64_t kMaxSpinMicros = 200;

  // Asks the system for the finest timer slack, so that sleeps of the
  // calling thread end when asked.
  DeadlineSleeper();

  // Returns when MonotonicMicros() >= deadline.
  void SleepUntil(int64_t deadline);
  // Sleeps to about the deadline, without spinning: for wake-ups that need
  // no precision.
  void Doze(int64_t deadline);

  struct Figures {
    int64_t waits = 0;       // SleepUntil calls that had to wait
    int64_t spunMicros = 0;  // their busy-waiting, in total
    int64_t maxSpinMicros = 0;
    int64_t lateWaits = 0;   // ended more than 100 us after the deadline
    int64_t lateMicros = 0;  // how far after their deadlines they ended, in total
  };
  const Figures& Measured() const { return figures_; }

 private:
  int64_t SpinMargin() const;
  void SleepTo(int64_t wake);

  // How late the last sleeps woke, in microseconds.
  std::array<int32_t, 32> lateness_{};
  size_t next_ = 0;
  Figures figures_;
};

}  // namespace vr
