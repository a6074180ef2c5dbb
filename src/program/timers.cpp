// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "program/timers.h"

#include "base/game.h"
#include "world/map_view.h"

namespace vr {

void StartTimer(Game& g, int16_t slot, float interval) {
  TimerSlotRecord& t = g.TimerSlot(slot);
  t.Interval = interval;
  t.DueTime = g.m.ClockSeconds() + interval;
}

namespace {

// At midnight the clock falls back to 0 while a slot's due time still holds
// a value from the evening; such a slot is due at once instead of waiting
// until the clock climbs back to that value the next evening.
bool IsDue(float clock, const TimerSlotRecord& t) {
  if (clock >= t.DueTime) return true;
  return t.DueTime - clock > t.Interval + 1.0f;
}

// The only slot whose tick draws.
constexpr int16_t kMapAnimationSlot = 1;

// Tells the host when the map's animation ticks next, so that waiting for
// a key on a still map costs nothing until then.
void NoteNextTick(Game& g) {
  const TimerSlotRecord& t = g.TimerSlot(kMapAnimationSlot);
  const float ahead = t.DueTime - g.m.ClockSeconds();
  if (t.Interval <= 0.0f || ahead <= 0.0f || ahead > t.Interval + 1.0f) return;
  g.m.NoteNextTimedWork(g.m.Micros() + static_cast<int64_t>(static_cast<double>(ahead) * 1e6));
}

}  // namespace

void ServiceTimers(Game& g) {
  for (int16_t slot = 1; slot <= 3; ++slot) {
    float clock = g.m.ClockSeconds();
    TimerSlotRecord& t = g.TimerSlot(slot);
    if (!IsDue(clock, t)) continue;
    t.DueTime = clock + t.Interval;
    TimerTick(g, slot);
  }
  NoteNextTick(g);
}

void TimerTick(Game& g, int16_t slot) {
  if (slot == kMapAnimationSlot) AnimateMap(g, g.MapAnimValue);
}

}  // namespace vr
