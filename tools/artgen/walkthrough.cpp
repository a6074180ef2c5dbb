/*
 * Turns three maps into one list of timed steps, then renders that list as two script texts.
 * DemoWalk tracks the player's cell itself: Route finds the keys between two cells, and each warp
 * resets the cell to the warp's destination. The renderers keep the same pace but write it
 * differently, one as waits between lines, the other as a running total. A blocked or missing
 * target throws while the list is built, before any script is written.
 */
#include "walkthrough.h"

#include <cstdio>
#include <map>
#include <queue>
#include <stdexcept>
#include <vector>

#include "base/keyboard.h"
#include "output.h"
#include "machine/keys.h"
#include "world/movement.h"

namespace artgen {

namespace {

using Cell = std::pair<int, int>;

// Both corners belong to the warp, so one with x1 == x2 and y1 == y2 still covers a single cell.
bool InWarp(const GameMap& m, int x, int y) {
  for (const WarpDef& w : m.warps)
    if (x >= w.x1 && x <= w.x2 && y >= w.y1 && y <= w.y2) return true;
  return false;
}

// Arrow keys from a to b, never stepping into a warp except at b; the
// neighbours are tried in the arrow keys' order.
std::vector<std::string> Route(const GameMap& m, Cell a, Cell b) {
  struct Came {
    Cell from;
    uint8_t scanCode;
  };
  // Serves both as the set of visited cells and as the trail back: each cell keeps the neighbour
  // it was first reached from and the key that led there.
  std::map<Cell, Came> came;
  std::queue<Cell> q;
  q.push(a);
  // The start is its own origin, which keeps the search from re-entering it. Its scan code 0 is
  // not read, as the way back stops at a.
  came[a] = {a, 0};
  while (!q.empty()) {
    Cell c = q.front();
    q.pop();
    if (c == b) break;
    for (const vr::ArrowKey& arrow : vr::kArrowKeys) {
      vr::MapStep step = vr::StepOf(arrow.direction);
      Cell n{c.first + step.dx, c.second + step.dy};
      // The target gets no exemption here: an event or warp on a blocked cell makes the route
      // fail.
      if (!m.In(n.first, n.second) || m.Blocked(n.first, n.second) || came.count(n)) continue;
      // Only neighbours are tested, so a walk may start inside a warp, as it can after arriving
      // through one.
      if (n != b && InWarp(m, n.first, n.second)) continue;
      came[n] = {c, arrow.scanCode};
      q.push(n);
    }
  }
  if (!came.count(b)) throw std::runtime_error(m.name + ": no way for the walkthrough");
  std::vector<std::string> keys;
  // Collects the keys from b back to a, last key first, hence the reversed return. When a equals b
  // the list is empty.
  for (Cell c = b; c != a; c = came[c].from) keys.push_back(vr::KeyName(vr::ExtendedKey(came[c].scanCode)));
  return {keys.rbegin(), keys.rend()};
}

// The walk as it is built: keys 320 ms apart, and a talk to an event.
struct Walk {
  std::vector<WalkStep> steps;
  void Key(int wait, const std::string& key) { steps.push_back({wait, key, "", false}); }
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) Key(320, k);
  }
  void Capture(const std::string& name, int wait = 600, bool state = false) {
    steps.push_back({wait, "", name, state});
  }
  // Four steps taking 2400 ms in all; the capture falls 1200 ms after Space, before the first
  // Enter.
  void Talk(const std::string& name, bool state = false) {
    Key(400, "Space");
    Capture(name, 1200, state);
    Key(200, "Enter");
    Key(600, "Enter");
  }
};

Cell EventCell(const GameMap& m, const std::string& name) {
  for (const EventDef& e : m.events)
    if (e.name == name) return {e.x, e.y};
  throw std::runtime_error("walkthrough: no event " + name);
}

// Matches the warp's own index, not its place in the list, and aims at its (x1, y1) corner. Route
// avoids the warp's other cells, so the last key of the walk is the one that enters it.
Cell WarpCell(const GameMap& m, int index) {
  for (const WarpDef& w : m.warps)
    if (w.index == index) return {w.x1, w.y1};
  throw std::runtime_error("walkthrough: no warp");
}

// The replay's quit, and the playthrough's last capture, after the walk.
constexpr int kEndWait = 1000;

}  // namespace

std::vector<WalkStep> DemoWalk(const GameMap& town, const GameMap& house, const GameMap& field) {
  Walk s;
  s.Capture("title", 2500);
  s.Key(200, "Enter");
  s.Capture("menu", 2600);
  s.Key(200, "Enter");
  s.Capture("town-start", 3600, true);
  Cell pos{town.startX, town.startY};
  // Each walk starts where the last one ended, so the calls must stay in playing order.
  auto walk = [&](const GameMap& m, Cell to) {
    s.Keys(Route(m, pos, to));
    pos = to;
  };
  walk(town, EventCell(town, "Old man"));
  s.Talk("old-man");
  walk(town, EventCell(town, "Barrel (Potion)"));
  s.Talk("barrel");
  walk(town, WarpCell(town, 1));
  // The destination is taken by list position while WarpCell searches by index: warp 1 has to be
  // the first in the town's list, and warp 2 the second.
  pos = {town.warps[0].destX, town.warps[0].destY};
  s.Capture("house1", 2600, true);
  walk(house, EventCell(house, "Mother"));
  s.Talk("mother");
  walk(house, EventCell(house, "Chest (Old Key)"));
  s.Talk("chest", true);
  walk(house, WarpCell(house, 1));
  pos = {house.warps[0].destX, house.warps[0].destY};
  s.Capture("town-again", 2600);
  walk(town, EventCell(town, "Guard"));
  s.Talk("guard");
  walk(town, WarpCell(town, 2));
  pos = {town.warps[1].destX, town.warps[1].destY};
  s.Capture("field1", 2600, true);
  walk(field, EventCell(field, "Stone circle (Rune Stone)"));
  s.Talk("stone-circle");
  s.Key(300, "Esc");
  s.Capture("status", 3500);
  s.Key(200, "Esc");
  s.Key(2500, "F9");
  s.Capture("debug", 1500, true);
  s.Key(200, "Enter");
  return s.steps;
}

std::string ReplayScript(const std::vector<WalkStep>& walk, const std::string& shotDir) {
  std::string text =
      "# data: demo\n"
      "# The demo's walk: title, menu, the town, the old man, the barrel, House1,\n"
      "# Mother, the chest, the guard, Field1, the stone circle, status and debug.\n"
      "# Written by veltorune-artgen --scripts from the demo's maps.\n";
  std::string prefix = shotDir.empty() ? "" : shotDir + "/";
  int shots = 0;
  for (size_t i = 0; i < walk.size(); ++i) {
    const WalkStep& step = walk[i];
    // The first time stands without a plus, the later ones count from the line before: "2500 shot
    // 00-title.png", then "+200 key Enter".
    std::string time = (i == 0 ? "" : "+") + std::to_string(step.wait);
    if (!step.key.empty()) {
      text += time + " key " + step.key + "\n";
      continue;
    }
    char number[16];
    // Only captures advance the number, so adding keys leaves the file names alone, while a new
    // capture renumbers those after it.
    std::snprintf(number, sizeof number, "%02d", shots++);
    std::string name = prefix + number + "-" + step.capture;
    text += time + " shot " + name + ".png\n";
    if (step.state) text += "+0 state " + name + ".json\n";
  }
  return text + "+" + std::to_string(kEndWait) + " quit\n";
}

std::string PlaythroughScript(const std::vector<WalkStep>& walk) {
  std::string text =
      "# A whole playthrough of the demo, for the memory and replay-speed figures\n"
      "# of scripts/measure-host.sh: the title, a new game, the town and its old\n"
      "# man and barrel, House1 and its chest, the town again, the guard, Field1 and\n"
      "# its stone circle, the status and debug screens, then back to the title\n"
      "# through the status menu's Exit, and the title menu's Quit to the credits.\n"
      "# Written by veltorune-artgen --scripts from the demo's maps, the same walk\n"
      "# as the demo's replay; the capture of field1.json tells whether it still\n"
      "# reaches Field1.\n";
  int time = 0;
  for (const WalkStep& step : walk) {
    // Captures add their wait too, though they become mere comments, so that later keys keep their
    // pace: title 2500, Enter at 2700, menu 5300, Enter at 5500.
    time += step.wait;
    if (step.key.empty()) text += "# " + step.capture + "\n";
    else text += std::to_string(time) + " key " + step.key + "\n";
  }
  text += std::to_string(time + kEndWait) + " state field1.json\n";
  text +=
      "# leave: status menu, Exit, title menu, Quit, the credits\n"
      "+300 key Esc\n"
      "+3500 key Up\n"
      "+300 key Enter\n"
      "+4000 key Up\n"
      "+300 key Enter\n"
      "+2500 text credits.txt\n"
      "+300 key Enter\n"
      "# the program has ended by now; this only stops a run that went astray\n"
      "+5000 quit\n";
  return text;
}

void WriteWalkScripts(const std::vector<WalkStep>& walk, const std::filesystem::path& root) {
  std::string replay = ReplayScript(walk);
  WriteFile(root / "tests" / "replays" / "demo_walkthrough.script", replay);
  WriteFile(root / "fuzz" / "corpus" / "script" / "demo_walkthrough.script", replay);
  WriteFile(root / "bench" / "playthrough.script", PlaythroughScript(walk));
}

}  // namespace artgen
