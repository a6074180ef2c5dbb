// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The game's state as one JSON object, for script "state" captures.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace vr {

struct Game;

// The members in the order the dump shows them.
nlohmann::ordered_json GameStateJson(const Game& g);
// GameStateJson as text, one member a line.
std::string DumpState(const Game& g);

// The dump of a game that has not started: the same keys and table sizes as
// every other, for checking a script's expect paths before it runs.
std::string StateShape();

}  // namespace vr
