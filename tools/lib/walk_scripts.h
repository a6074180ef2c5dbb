// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The demo's walk, computed from a built game folder through the game's own
// loaders: the title, a new game, the shortest ways to the old man and the
// barrel, into House1, to Mother and the chest, out again, to the guard,
// down to Field1 and to the stone circle, then the status and debug
// screens. Every script that plays the walk is written from it: the golden
// replay (and its copy in the fuzz corpus) and the benchmarks' playthrough.
#pragma once

#include <string>
#include <vector>

#include "commands.h"

namespace vr::tool {

// One step of the walk: a key, or a point where the replay captures the
// screen (and, where state is set, the game's state too).
struct WalkStep {
  int wait = 0;         // milliseconds after the step before
  std::string key;      // a script key name, empty at a capture point
  std::string capture;  // the capture point's name, e.g. "town-start"
  bool state = false;
  // At a state capture: what the replay expects of the state there, as the
  // script's "PATH VALUE" (the map, the lead's cell, the items).
  std::vector<std::string> expects;
};

// A ToolError naming the map, the event or the warp the walk cannot reach.
std::vector<WalkStep> DemoWalk(const std::string& gameDir);

// The replay: relative times, numbered captures ("02-town-start.png"),
// ending with quit.
std::string ReplayScript(const std::vector<WalkStep>& walk);
// The playthrough for the host figures: absolute times and no captures, a
// state capture that tells whether the walk still reaches Field1, then back
// to the title through the status menu's Exit and on to the credits.
std::string PlaythroughScript(const std::vector<WalkStep>& walk);

// The scripts below root, as the repository keeps them.
struct WalkScript {
  const char* path;
  std::string (*text)(const std::vector<WalkStep>&);
};
inline constexpr WalkScript kWalkScripts[] = {
    {"tests/replays/demo_walkthrough.script", ReplayScript},
    {"fuzz/corpus/script/demo_walkthrough.script", ReplayScript},
    {"bench/playthrough.script", PlaythroughScript},
};
void WriteWalkScripts(const Console& c, const std::string& gameDir, const std::string& root);

}  // namespace vr::tool
