// Checks on the finished maps that the game itself would not report: a warp
// that lands in a wall or straight back in a warp, an event out of reach,
// a dialogue line too long for the box.
#pragma once

#include <string>
#include <vector>

#include "gamemap.h"

namespace artgen {

// Returns one message per problem; empty when all is well.
std::vector<std::string> CheckMaps(const std::vector<const GameMap*>& maps);

// The lines ShowDlg would show for a text: "|" breaks (at most 4 lines, the
// rest joins line 4), "`" shows as a comma, blanks at the ends trimmed.
std::vector<std::string> DialogueLines(const std::string& text);

}  // namespace artgen
