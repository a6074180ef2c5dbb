// The lead's walk with collision and smooth scrolling.
#pragma once

#include <cstdint>

namespace vr {

struct Game;

int16_t IsBlocked(Game& g, int16_t x, int16_t y);
void MovePlayer(Game& g, int16_t direction);
// Scroll frames between two changes of the walking frame.
int16_t WalkPeriod(int16_t pixelSkip);

}  // namespace vr
