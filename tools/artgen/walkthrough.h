// The demo's walk, computed once from the maps: the title, a new game, the
// shortest ways to the old man and the barrel, into House1, to Mother and
// the chest, out again, to the guard, down to Field1 and to the stone
// circle, then the status and debug screens. Every script that plays the
// walk is written from it: the golden replay (and its copy in the fuzz
// corpus), the benchmarks' whole playthrough and the preview's walk.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gamemap.h"

namespace artgen {

// One step of the walk: a key, or a point where the replay captures the
// screen (and, where state is set, the game's state too).
struct WalkStep {
  int wait = 0;         // milliseconds after the step before
  std::string key;      // a script key name, empty at a capture point
  std::string capture;  // the capture point's name, e.g. "town-start"
  bool state = false;
};

std::vector<WalkStep> DemoWalk(const GameMap& town, const GameMap& house, const GameMap& field);

// The replay: relative times, numbered captures ("02-town-start.png") in
// shotDir (empty: beside the script), ending with quit.
std::string ReplayScript(const std::vector<WalkStep>& walk, const std::string& shotDir = "");
// The playthrough for the host figures: absolute times and no captures, a
// state capture that tells whether the walk still reaches Field1, then back
// to the title through the status menu's Exit and on to the credits.
std::string PlaythroughScript(const std::vector<WalkStep>& walk);

// Writes the scripts kept in the repository below root:
// tests/replays/demo_walkthrough.script, its copy
// fuzz/corpus/script/demo_walkthrough.script and bench/playthrough.script.
void WriteWalkScripts(const std::vector<WalkStep>& walk, const std::filesystem::path& root);

}  // namespace artgen
