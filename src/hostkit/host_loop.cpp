// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/host_loop.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "machine/machine.h"
#include "machine/pacing.h"

namespace vr {

namespace {

template <typename T>
std::string_view BytesOf(const T& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

uint64_t PictureHash(std::string_view bytes, uint64_t seed) {
  return std::hash<std::string_view>{}(bytes) ^ (seed * 0x9E3779B97F4A7C15ull);
}

uint64_t ScreenHash(const Machine& m) {
  if (m.Mode() == Machine::DisplayMode::Graphics)
    return PictureHash(BytesOf(m.Frame()), PictureHash(BytesOf(m.Dac()), 1));
  return PictureHash(BytesOf(m.Text().AllCells()), PictureHash(BytesOf(m.Text().Palette()), 0));
}

}  // namespace

HostLoop::HostLoop(ScriptPlayer script, Timing timing)
    : script_(std::move(script)), timing_(timing), cost_(timing.firstPresentCostMicros) {}

void HostLoop::Deliver(Machine& m, BiosKey key) {
  m.TypeKey(key);
  if (presentLog_) *presentLog_ << "key " << Now() << "\n" << std::flush;
  emptyPolls_ = 0;
}

// What every host call does first: look at the input, and run the script
// lines that are due on the game's clock, which pauses and runs faster
// with the play controls.
void HostLoop::Keep(Machine& m, int64_t now) {
  Pump(m, now);
  RunScript(m);
}

void HostLoop::KeepDuringWait(Machine& m, int64_t now, int64_t t) {
  if (t - now > timing_.pumpRoomMicros) Pump(m, now);
  RunScript(m);
}

void HostLoop::RunScript(Machine& m) {
  gameClockSeen_ = m.ClockNow();
  script_.RunDue(m, gameClockSeen_);
  session_.Look(m, gameClockSeen_);
}

void HostLoop::KeyTyped(Machine&, int64_t gameMicros, BiosKey key) { session_.Key(gameMicros, key); }

void HostLoop::StateRestored(Machine& m, std::string_view stateFile) {
  session_.Restarted(std::string(stateFile), m.ClockNow());
}

void HostLoop::ShowDuringWait(Machine& m, int64_t now, int64_t t) {
  const double room = static_cast<double>(cost_.Estimate()) * timing_.presentCostFactor +
                      static_cast<double>(timing_.presentRoomMicros);
  if (static_cast<double>(t - now) > room) ShowIfDue(m, now, true);
}

// A wait ends early for the script's next line, which happens at its time
// on the game's clock (never while the game is paused).
int64_t HostLoop::WakeForScript(const Machine& m, int64_t t) const {
  return script_.Finished() ? t : std::min(t, m.HostTimeAt(script_.NextTimeUs()));
}

// A changed picture that has to wait for the next refresh, because this
// one has shown a picture already.
bool HostLoop::PresentPending(const Machine& m, int64_t now) const {
  return !timing_.displayTakesNewest && pacing::RefreshIndex(now) <= shownPeriod_ && shown_.Differs(m);
}

// At most one present a refresh (unless the display takes the newest
// itself), and none for an unchanged picture: a
// refresh in which nothing changed stays free for the picture that comes
// later in it. The game draws before it waits (drawing takes the machine's
// time), so a wait always looks; a poll looks once a refresh, which keeps
// polling cheap.
void HostLoop::ShowIfDue(Machine& m, int64_t now, bool waiting) {
  const int64_t period = pacing::RefreshIndex(now);
  if ((period <= shownPeriod_ && !timing_.displayTakesNewest) || (!waiting && period == checkedPeriod_)) return;
  if (shown_.Differs(m)) Present(m, now);
  else checkedPeriod_ = period;
}

void HostLoop::Present(Machine& m, int64_t now) {
  shownPeriod_ = pacing::RefreshIndex(now);
  // A picture drawn over a picture of its kind costs what the next one
  // will; a whole display drawn anew after it lost its picture (a resize, a
  // fullscreen switch, a mode switch) happens once and teaches nothing.
  const bool repaint = !shown_.Comparable(m);
  const Drawn drawn = Draw(m, shown_.RowsToDraw(m));
  if (drawn == Drawn::Nothing) return;
  shown_.Take(m);
  if (drawn == Drawn::Same) return;
  const int64_t cost = Now() - now;
  ++presents_;
  if (!repaint) cost_.Measured(cost);
  LogPresent(m, now, cost);
}

void HostLoop::LogPresent(const Machine& m, int64_t start, int64_t cost) {
  if (!presentLog_) return;
  *presentLog_ << "present " << start << " " << cost << " " << std::hex << ScreenHash(m) << std::dec << "\n"
               << std::flush;
}

void HostLoop::Service(Machine& m) {
  const int64_t now = Now();
  Keep(m, now);
  if (m.Keyboard().Size() > 0) emptyPolls_ = 0;
  ShowIfDue(m, now, false);
}

// After pacing::kBusyPolls empty polls each further one rests until input,
// the next refresh or the script's next line, whichever comes first, so a
// key is seen as soon as it is pressed and a screen waiting for a key does
// not burn a core. What the game's own timers (the map's animation) draw
// meanwhile shows at the next refresh, as on the original display. With
// the picture shown and the game's timed work noted as later, the rest
// lasts until that work: a still screen does not wake every refresh.
void HostLoop::IdlePoll(Machine& m) {
  if (++emptyPolls_ <= pacing::kBusyPolls) return;
  const int64_t now = Now();
  int64_t wake = pacing::NextRefreshStart(now);
  if (wake - now < timing_.shortestNapMicros) wake = pacing::NextRefreshStart(wake);
  if (m.NextTimedWork() > wake && !shown_.Differs(m)) wake = m.NextTimedWork();
  IdleWait(m, WakeForScript(m, wake));
  Service(m);
}

void HostLoop::WaitUntil(Machine& m, int64_t t) {
  emptyPolls_ = 0;
  int64_t now = Now();
  KeepDuringWait(m, now, t);
  // The game draws nothing while it waits, so what the wait has to show is
  // known now: this refresh's picture at once, if there is room for it, or
  // the next refresh's at that refresh.
  ShowDuringWait(m, now, t);
  while (now < t) {
    const int64_t nextRefresh = pacing::RefreshStart(shownPeriod_ + 1);
    if (PresentPending(m, now) && nextRefresh < t - timing_.presentRoomMicros) Doze(WakeForScript(m, nextRefresh));
    else SleepUntil(WakeForScript(m, t));
    now = Now();
    KeepDuringWait(m, now, t);
    // Fast-forward taken during the wait brings its end closer.
    if (const int64_t end = m.WaitEndOnHost(); end >= 0) t = std::min(t, end);
    ShowDuringWait(m, now, t);
  }
}

}  // namespace vr
