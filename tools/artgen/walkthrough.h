// A scripted walk through the demo for the game's --script option: the
// shortest way from the start into House1, to its chest, out again, down to
// Field1 and to the stone circle, with screenshots on the way. Used only to
// look at the maps in the running game.
#pragma once

#include <string>

#include "gamemap.h"

namespace artgen {

std::string WalkthroughScript(const GameMap& town, const GameMap& house, const GameMap& field,
                              const std::string& shotDir);

}  // namespace artgen
