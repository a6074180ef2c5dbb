// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/pacing.h"

#include <cstdint>

namespace vr::pacing {

namespace {

constexpr int64_t kMicrosPerSecond = 1000000;

}  // namespace

// In whole numbers: a refresh lasts 100000/7 us, which no double holds
// exactly, and a start must never round to the wrong side of a time.
int64_t RefreshIndex(int64_t t) { return t * kRefreshesPerSecond / kMicrosPerSecond; }

int64_t RefreshStart(int64_t n) { return (n * kMicrosPerSecond + kRefreshesPerSecond - 1) / kRefreshesPerSecond; }

int64_t NextRefreshStart(int64_t t) { return RefreshStart(RefreshIndex(t) + 1); }

bool InRetraceAt(int64_t t) { return t - RefreshStart(RefreshIndex(t)) < kRetraceMicros; }

int64_t DrawingDebt::TakeMicros() {
  const int64_t micros = pixels_ / kPixelsPerMicro;
  pixels_ -= micros * kPixelsPerMicro;
  return micros;
}

int64_t GameClock::RealWhen(int64_t t) const {
  if (t <= game_) return real_;
  if (rate_ == kPaused) return INT64_MAX;
  return real_ + (t - game_ + rate_ - 1) / rate_;
}

void GameClock::EndWaitAt(int64_t real, int64_t t) {
  const int64_t over = At(real) - t;
  if (over <= 0 || over >= rate_) return;
  game_ = t;
  real_ = real;
}

void GameClock::SetRate(int64_t real, int rate) {
  game_ = At(real);
  real_ = real;
  rate_ = rate;
}

}  // namespace vr::pacing
