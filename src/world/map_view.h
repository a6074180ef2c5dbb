// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The scrolling map view with the lead on top.
#pragma once

#include <cstdint>

namespace vr {

struct Game;

void DrawMapView(Game& g, int16_t ox, int16_t oy);
// The hook timer 1 calls; it has no visible effect in this build.
void AnimateMap(Game& g, int16_t value);

}  // namespace vr
