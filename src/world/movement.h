// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The lead's walk with collision and smooth scrolling.
#pragma once

#include <cstdint>

namespace vr {

struct Game;

// -1 when the cell (inside the map) cannot be entered, 0 when it can.
// Raises run-time error 9 for a ground tile, or an overlay tile above 0,
// outside 1..144: such a map is corrupt and has no attributes for the cell.
int16_t IsBlocked(Game& g, int16_t x, int16_t y);
// The cell a direction leads to from a cell: facing::Up (0, -1), Down (0, 1),
// Left (-1, 0), Right (1, 0); (0, 0) for any other value.
struct MapStep {
  int16_t dx = 0, dy = 0;
};
MapStep StepOf(int16_t direction);
// Turns the lead to the direction and walks one cell that way, scrolling,
// unless the map's edge or a blocking cell is in the way.
void MovePlayer(Game& g, int16_t direction);
// Scroll frames between two changes of the walking frame.
int16_t WalkPeriod(int16_t pixelSkip);
// The pixel step of the scroll for a PixelSkip setting: the setting itself
// within 1..20, 1 below and 20 above (a step outside that range would never
// end the scroll or would jump past it).
int16_t ScrollStep(int16_t pixelSkip);

}  // namespace vr
