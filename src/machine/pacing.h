// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// How long things take on the machine the game runs on: the display's
// refresh and retrace, the delay unit, and the adapter's drawing speed.
//
// Every host runs the game on these rules (the Machine applies them), so a
// scroll or a fade lasts as long headless as in a window. The window host
// also uses the refresh arithmetic to present once a refresh.
#pragma once

#include <cstdint>

namespace vr::pacing {

// The display refreshes 70 times a second; the vertical retrace is the
// first 600 us of each refresh.
inline constexpr int64_t kRefreshesPerSecond = 70;
inline constexpr double kRefreshMicros = 1e6 / kRefreshesPerSecond;
inline constexpr int64_t kRetraceMicros = 600;

// Empty key polls in a row, with no wait in between, before a host lets
// each further empty poll rest until input or the next refresh: a short
// flush of the keyboard stays fast, a screen waiting for a key does not
// burn a core.
inline constexpr int kBusyPolls = 50;

// One delay unit blocks this long from its own call.
inline constexpr int64_t kDelayUnitMicros = 12000;

// The adapter moves 20 pixels a microsecond to or from the frame (a fast
// local-bus VGA): a whole map view of some 66,000 pixels takes 3.3 ms, far
// longer than a retrace and far less than a refresh.
inline constexpr int64_t kPixelsPerMicro = 20;
// Drawing runs at most one refresh ahead of the clock: a longer stretch of
// drawing without a look at the clock, the keyboard or the display pays
// for itself as it goes, so that the display still sees it in progress.
inline constexpr int64_t kMaxDrawingDebtPixels = static_cast<int64_t>(kRefreshMicros) * kPixelsPerMicro;

// Times are microseconds since the program started (never negative).
// The refresh under way at time t, counted from 0 at time 0.
int64_t RefreshIndex(int64_t t);
// The first microsecond of refresh n.
int64_t RefreshStart(int64_t n);
// The start of the first refresh after time t.
int64_t NextRefreshStart(int64_t t);
// Whether time t lies in a vertical retrace.
bool InRetraceAt(int64_t t);

// Pixels moved to or from the frame that the clock has not yet paid for.
class DrawingDebt {
 public:
  void Add(int64_t pixels) { pixels_ += pixels; }
  int64_t Pixels() const { return pixels_; }
  void Set(int64_t pixels) { pixels_ = pixels; }
  bool Overdue() const { return pixels_ >= kMaxDrawingDebtPixels; }
  // The whole microseconds owed, which are taken off the debt; a remainder
  // below a microsecond stays for the next drawing.
  int64_t TakeMicros();

 private:
  int64_t pixels_ = 0;
};

// The game's clock in a real-time host: real time as it passes, N times
// faster while fast-forward is on, stopped while the game is paused. Both
// are microseconds; a headless host has no use for it (its time is the
// game's already). Changing speed never makes the game's clock jump.
class GameClock {
 public:
  static constexpr int kPaused = 0;

  // The game's time at real time `real` (never before the last change).
  int64_t At(int64_t real) const { return game_ + (real - real_) * rate_; }
  // The first real time at which the game's clock reaches t: at once when
  // it has, never (INT64_MAX) while paused.
  int64_t RealWhen(int64_t t) const;
  // From real time `real` on, the game's clock runs `rate` times as fast
  // as real time (kPaused: stopped).
  void SetRate(int64_t real, int rate);
  // From real time `real` on, the game's clock reads t there (a replay
  // that starts from a state loaded at t).
  void SetAt(int64_t real, int64_t t) {
    game_ = t;
    real_ = real;
  }
  int Rate() const { return rate_; }
  // A wait to t that ended at real time `real`, when the clock passed t only
  // because a faster clock moves by several microseconds in one of real
  // time: from then on it reads t, so that the wait lasted exactly its
  // time, as headless. A wait that ended late by the host stays late.
  void EndWaitAt(int64_t real, int64_t t);

 private:
  int64_t game_ = 0, real_ = 0;
  int rate_ = 1;
};

}  // namespace vr::pacing
