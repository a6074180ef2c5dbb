// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "walk_scripts.h"

#include <cstdio>
#include <filesystem>

#include "base/game.h"
#include "game_files.h"
#include "host_files.h"
#include "machine/game_folder.h"
#include "map_walk.h"
#include "program/events.h"
#include "replace_guard.h"
#include "tool_error.h"

namespace vr::tool {

namespace {

// A map of the game folder with its events, as the game loads them.
struct WalkMap {
  std::string name;
  MapFileData map;
  std::vector<EventRecord> events;
};

WalkMap LoadWalkMap(const GameFolder& folder, const std::string& name) {
  WalkMap m{name, {}, {}};
  const std::string mapPath = MapPath(name);
  m.map =
      ReadFields(ShownPath(mapPath), ReadGameFile(folder, mapPath), [](FieldReader& r) { return ReadMapFields(r); });
  // A head that names NULL, in any letter case, has no event file, and the events stay empty.
  if (UpperCase(Trim(m.map.eventFile)) != "NULL") {
    const std::string eventPath = EventPath(m.map.eventFile);
    m.events = ReadFields(ShownPath(eventPath), ReadGameFile(folder, eventPath),
                          [](FieldReader& r) { return ReadEventRecords(r); });
  }
  return m;
}

// The cell of the event with that record number (from 1).
MapCell EventCell(const WalkMap& m, size_t record) {
  if (record < 1 || record > m.events.size())
    throw ToolError(m.name + ": the walk talks to event record " + std::to_string(record) + ", but the map has " +
                    std::to_string(m.events.size()));
  const EventRecord& e = m.events[record - 1];
  std::optional<int> column = EventColumn(e);
  if (!column) throw ToolError(m.name + ": event record " + std::to_string(record) + " has no column number");
  return {*column, e.row};
}

// The index counts from 1, and at() throws std::out_of_range for a number outside the list. The
// reference points into m, which must outlive it.
const WarpRecord& Warp(const WalkMap& m, int index) {
  const WarpRecord& w = m.map.warps.at(static_cast<size_t>(index - 1));
  if (!IsLiveWarp(w)) throw ToolError(m.name + ": the walk takes warp " + std::to_string(index) + ", which is unused");
  return w;
}

// The walk as it is built: keys 320 ms apart, and a talk to an event.
class Walk {
 public:
  // The walk plays nothing: it keeps the map, cell and items that the game should have reached,
  // and writes down the keys on the way.
  Walk(MapCell start, std::string map) : pos_(start), map_(std::move(map)) {}

  // wait is the time since the step before, in milliseconds. A step holds either a key or a
  // capture, and the scripts tell them apart by the empty key.
  void Key(int wait, const std::string& key) { steps_.push_back({wait, key, "", false, {}}); }
  // A state capture checks where the walk is: the map, the lead's cell and
  // the items picked up so far.
  void Capture(const std::string& name, int wait, bool state = false) {
    steps_.push_back({wait, "", name, state, {}});
    if (state) steps_.back().expects = Checkpoint();
  }
  // An event's item is the party's from the moment it is talked to.
  void Talk(const std::string& name, bool state = false, int16_t item = 0) {
    Key(400, "Space");
    // Must come before Capture, which takes the checkpoint: the chest's state capture would
    // otherwise expect one item too few. Item 0 means that nothing is given.
    if (item) items_.push_back(item);
    Capture(name, 1200, state);
    Key(200, "Enter");
    Key(600, "Enter");
  }

  // Finds the way on m, so the caller must pass the map the walk has reached. pos_ then moves to
  // the goal, where the next path starts.
  void WalkTo(const WalkMap& m, MapCell to, const std::string& what) {
    auto keys = ArrowKeysFromTo(m.map, pos_, to);
    if (!keys)
      throw ToolError(m.name + ": no way for the walk from column " + std::to_string(pos_.first) + ", row " +
                      std::to_string(pos_.second) + " to " + what + " (column " + std::to_string(to.first) + ", row " +
                      std::to_string(to.second) + ")");
    for (const std::string& k : *keys) Key(320, k);
    pos_ = to;
  }
  void TalkTo(const WalkMap& m, size_t record, const std::string& name, bool state = false) {
    WalkTo(m, EventCell(m, record), "event record " + std::to_string(record));
    const EventRecord& e = m.events[record - 1];
    // The item field is text. kTextEvent marks an event without an item and becomes 0; otherwise
    // the field is read as the item's number.
    Talk(name, state, e.item == kTextEvent ? int16_t{0} : NumberFromText(e.item));
  }
  // Onto the warp's first cell; the party arrives at its destination.
  void TakeWarp(const WalkMap& m, int index) {
    const WarpRecord& w = Warp(m, index);
    WalkTo(m, {w.X1, w.Y1}, "warp " + std::to_string(index));
    // From here on the walk is on the destination map, so the next call has to be given that map.
    pos_ = {w.DestX, w.DestY};
    map_ = TrimRight(w.DestMap);
  }
  // Moves the steps out, so it can be called only on a walk that is given up, as in
  // std::move(s).Steps().
  std::vector<WalkStep> Steps() && { return std::move(steps_); }

 private:
  std::vector<std::string> Checkpoint() const {
    // NextItemSlot is one past the items picked up: with two of them it is 3, and ItemSlot.1 and
    // ItemSlot.2 list them in the order they were taken. This holds for a party that starts with
    // nothing.
    std::vector<std::string> e{"MapName " + map_, "PartyPos.1.X " + std::to_string(pos_.first),
                               "PartyPos.1.Y " + std::to_string(pos_.second),
                               "NextItemSlot " + std::to_string(items_.size() + 1)};
    for (size_t i = 0; i < items_.size(); ++i)
      e.push_back("ItemSlot." + std::to_string(i + 1) + ".ItemNo " + std::to_string(items_[i]));
    return e;
  }

  MapCell pos_;
  std::string map_;
  std::vector<int16_t> items_;
  std::vector<WalkStep> steps_;
};

// The replay's quit, and the playthrough's last capture, after the walk.
constexpr int kEndWait = 1000;

}  // namespace

// The events talked to are named by their record numbers in the event
// files (the "order" of the Tiled maps' event objects).
std::vector<WalkStep> DemoWalk(const std::string& gameDir) {
  RequireGameFolder(gameDir);
  const GameFolder folder(gameDir);
  const WalkMap town = LoadWalkMap(folder, "Town1"), house = LoadWalkMap(folder, "House1"),
                field = LoadWalkMap(folder, "Field1");
  // The starting cell is read from the town's map file, so the walk follows when it is moved
  // there.
  Walk s({town.map.startX, town.map.startY}, town.name);
  s.Capture("title", 2500);
  s.Key(200, "Enter");
  s.Capture("menu", 2600);
  s.Key(200, "Enter");
  s.Capture("town-start", 3600, true);
  // The order of these calls matters: each path starts where the one before ended, and the map
  // passed is the one the last warp should have led to.
  s.TalkTo(town, 1, "old-man");
  s.TalkTo(town, 16, "barrel");
  s.TakeWarp(town, 1);
  s.Capture("house1", 2600, true);
  s.TalkTo(house, 1, "mother");
  s.TalkTo(house, 11, "chest", true);
  s.TakeWarp(house, 1);
  s.Capture("town-again", 2600);
  s.TalkTo(town, 14, "guard");
  s.TakeWarp(town, 2);
  s.Capture("field1", 2600, true);
  s.TalkTo(field, 2, "stone-circle");
  s.Key(300, "Esc");
  s.Capture("status", 3500);
  s.Key(200, "Esc");
  s.Key(2500, "F9");
  // No arrow key has been pressed since the stone circle, so this checks that the party is still
  // on that cell.
  s.Capture("debug", 1500, true);
  s.Key(200, "Enter");
  return std::move(s).Steps();
}

std::string ReplayScript(const std::vector<WalkStep>& walk) {
  std::string text =
      "# data: demo\n"
      "# The demo's walk: title, menu, the town, the old man, the barrel, House1,\n"
      "# Mother, the chest, the guard, Field1, the stone circle, status and debug.\n"
      "# Written by veltorune-tool walk-scripts from the demo's game folder.\n";
  int shots = 0;
  for (size_t i = 0; i < walk.size(); ++i) {
    const WalkStep& step = walk[i];
    // The first time has no plus sign; the others count from the line before. The walk's first
    // waits, 2500 and 200, become "2500 shot 00-title.png" and "+200 key Enter".
    std::string time = (i == 0 ? "" : "+") + std::to_string(step.wait);
    if (!step.key.empty()) {
      text += time + " key " + step.key + "\n";
      continue;
    }
    char number[16];
    // Counts captures, not steps, and pads to two digits so that the pictures sort in the order
    // taken: 00-title, 01-menu.
    std::snprintf(number, sizeof number, "%02d", shots++);
    // The brackets make a std::string first; number and "-" alone are two pointers, which cannot
    // be added.
    std::string name = number + ("-" + step.capture);
    text += time + " shot " + name + ".png\n";
    // The +0 puts the state and its checks at the same moment as the picture.
    if (step.state) text += "+0 state " + name + ".json\n";
    for (const std::string& expect : step.expects) text += "+0 expect " + expect + "\n";
  }
  // The words handed over on the way, read aloud in a window.
  return text + "+" + std::to_string(kEndWait) + " spoken spoken.txt\n+0 quit\n";
}

std::string PlaythroughScript(const std::vector<WalkStep>& walk) {
  std::string text =
      "# A whole playthrough of the demo, for the memory and replay-speed figures\n"
      "# of scripts/measure-host.sh: the title, a new game, the town and its old\n"
      "# man and barrel, House1 and its chest, the town again, the guard, Field1 and\n"
      "# its stone circle, the status and debug screens, then back to the title\n"
      "# through the status menu's Exit, and the title menu's Quit to the credits.\n"
      "# Written by veltorune-tool walk-scripts from the demo's game folder, the\n"
      "# same walk as the demo's replay; the capture of field1.json tells whether\n"
      "# it still reaches Field1.\n";
  int time = 0;
  for (const WalkStep& step : walk) {
    time += step.wait;
    // A capture becomes a mere comment, but its wait is in the sum already, so the keys fall at
    // the same times as in the replay: 2500 for the title and 200 more give "2700 key Enter".
    if (step.key.empty()) text += "# " + step.capture + "\n";
    else text += std::to_string(time) + " key " + step.key + "\n";
  }
  // The last absolute time; the lines after it count from the line before.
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

void WriteWalkScripts(const Console& c, const std::string& gameDir, const std::string& root) {
  // One walk feeds all the scripts, so they cannot disagree about the route.
  const std::vector<WalkStep> walk = DemoWalk(gameDir);
  OutputSet out;
  for (const WalkScript& script : kWalkScripts)
    AddOutput(c, out, std::filesystem::path(root) / script.path, script.text(walk));
  out.Commit();
  // A loop of its own, so that the paths are listed after Commit and not when it fails.
  for (const WalkScript& script : kWalkScripts) c.out << (std::filesystem::path(root) / script.path).string() << "\n";
}

}  // namespace vr::tool
