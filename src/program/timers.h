// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The three polled interval timers.
#pragma once

#include <cstdint>

namespace vr {

struct Game;

void StartTimer(Game& g, int16_t slot, float interval);
// Slots 1, 2, 3 in order: a slot whose DueTime has come is rescheduled one
// interval after now and ticks.
void ServiceTimers(Game& g);
void TimerTick(Game& g, int16_t slot);

}  // namespace vr
