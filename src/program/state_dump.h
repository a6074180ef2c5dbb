// The game's state as one JSON object, for script "state" captures.
#pragma once

#include <string>

namespace vr {

struct Game;

std::string DumpState(const Game& g);

}  // namespace vr
