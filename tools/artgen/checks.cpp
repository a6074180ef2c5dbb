/*
 * Looks for faults in the finished maps and returns them as messages instead of stopping at the
 * first. CheckMaps first collects the entry cells of every map, then checks each map's warps
 * against their destinations, and finally walks the map from its entries to see whether warps and
 * events can be reached. Event texts are split as the dialogue box would split them before their
 * lines are measured.
 */
#include "checks.h"

#include <algorithm>
#include <map>
#include <queue>
#include <set>

#include "content.h"

namespace artgen {

std::vector<std::string> DialogueLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == '|') {
      // Once four lines exist a further bar is dropped and the text runs on: "a|b|c|d|e" gives a,
      // b, c and "de".
      if (lines.size() < 4) lines.emplace_back();
    } else {
      lines.back() += ch == '`' ? ',' : ch;
    }
  }
  for (std::string& l : lines) {
    size_t a = l.find_first_not_of(' ');
    size_t b = l.find_last_not_of(' ');
    // A line of blanks only has no first character; without this case substr would throw.
    l = a == std::string::npos ? "" : l.substr(a, b - a + 1);
  }
  return lines;
}

namespace {

std::string At(const GameMap& m, int x, int y) { return m.name + " (" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// Both corners belong to the warp, so x1 == x2 and y1 == y2 is a single cell.
bool InRect(const WarpDef& w, int x, int y) { return x >= w.x1 && x <= w.x2 && y >= w.y1 && y <= w.y2; }

const GameMap* Find(const std::vector<const GameMap*>& maps, const std::string& name) {
  for (const GameMap* m : maps)
    if (m->name == name) return m;
  return nullptr;
}

void CheckText(const std::string& where, const std::string& text, std::vector<std::string>& out) {
  if (text.find(',') != std::string::npos) out.push_back(where + ": text holds a comma (write ` instead)");
  if (text.find('"') != std::string::npos) out.push_back(where + ": text holds a double quote");
  // Four lines need three bars, so a fourth bar is the first one too many.
  if (std::count(text.begin(), text.end(), '|') > 3) out.push_back(where + ": more than four lines");
  for (const std::string& l : DialogueLines(text))
    // 32 characters would fill the box edge to edge; 30 leave a margin.
    if (l.size() > 30) out.push_back(where + ": line longer than 30 characters: " + l);
}

// Cells reachable on foot from the given cells.
std::set<std::pair<int, int>> Reach(const GameMap& m, const std::vector<std::pair<int, int>>& from) {
  std::set<std::pair<int, int>> seen;
  std::queue<std::pair<int, int>> q;
  for (auto p : from)
    if (m.In(p.first, p.second) && !m.Blocked(p.first, p.second) && seen.insert(p).second) q.push(p);
  while (!q.empty()) {
    auto [x, y] = q.front();
    q.pop();
    // A warp carries the lead away; it does not lead on within the map.
    bool warp = false;
    for (const WarpDef& w : m.warps) warp = warp || InRect(w, x, y);
    // The warp cell stays in seen although its neighbours are not explored; the warp check in
    // CheckMaps relies on that.
    if (warp) continue;
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      int nx = x + dx, ny = y + dy;
      if (!m.In(nx, ny) || m.Blocked(nx, ny)) continue;
      if (seen.insert({nx, ny}).second) q.push({nx, ny});
    }
  }
  return seen;
}

}  // namespace

std::vector<std::string> CheckMaps(const std::vector<const GameMap*>& maps) {
  std::vector<std::string> out;
  std::map<std::string, std::vector<std::pair<int, int>>> entries;
  // This pass must finish before the checks begin, since a map later in the list may hold the warp
  // that leads into an earlier one.
  for (const GameMap* m : maps) {
    if (m->name.size() > 8) out.push_back(m->name + ": map name longer than 8 characters");
    if (m->eventFile.size() > 8) out.push_back(m->name + ": event file name longer than 8 characters");
    // Only Town1 counts its start cell as an entry. Any other map needs an incoming warp, or all
    // its warps and events are reported as unreachable.
    if (m->name == "Town1") entries[m->name].push_back({m->startX, m->startY});
    for (const WarpDef& w : m->warps) entries[w.destMap].push_back({w.destX, w.destY});
  }
  for (const GameMap* m : maps) {
    if (m->name == "Town1" && m->Blocked(m->startX, m->startY)) out.push_back(At(*m, m->startX, m->startY) + ": start cell blocks");
    std::set<int> indices;
    for (const WarpDef& w : m->warps) {
      std::string where = m->name + " warp " + std::to_string(w.index);
      // The index is inserted only after passing the range test, so the set holds valid indices
      // and a failed insert means a repeat.
      if (w.index < 1 || w.index > 15 || !indices.insert(w.index).second) out.push_back(where + ": bad or repeated index");
      const GameMap* d = Find(maps, w.destMap);
      if (!d) {
        out.push_back(where + ": no map " + w.destMap);
        // Without a destination map the remaining checks would dereference null.
        continue;
      }
      if (d->Blocked(w.destX, w.destY)) out.push_back(where + ": lands on a blocking cell of " + d->name);
      for (const WarpDef& back : d->warps)
        if (InRect(back, w.destX, w.destY)) out.push_back(where + ": lands inside warp " + std::to_string(back.index) + " of " + d->name);
      // After a warp the game goes on scanning the new map's later warps
      // with the old position; none of them may hold it.
      for (const WarpDef& later : d->warps) {
        // Only higher indices count: for warp 2, the destination's warps 3 and up are compared,
        // one message for each shared cell.
        if (later.index <= w.index) continue;
        for (int y = w.y1; y <= w.y2; ++y)
          for (int x = w.x1; x <= w.x2; ++x)
            if (InRect(later, x, y)) out.push_back(where + ": its cells lie in warp " + std::to_string(later.index) + " of " + d->name);
      }
    }
    auto reach = Reach(*m, entries[m->name]);
    for (const WarpDef& w : m->warps) {
      // One reachable cell is enough, because the walk stops at a warp's edge and may never see
      // the cells behind it.
      bool ok = false;
      for (int y = w.y1; y <= w.y2; ++y)
        for (int x = w.x1; x <= w.x2; ++x) ok = ok || reach.count({x, y});
      if (!ok) out.push_back(m->name + " warp " + std::to_string(w.index) + ": cannot be reached");
    }
    for (const EventDef& e : m->events) {
      std::string where = At(*m, e.x, e.y) + " event " + e.name;
      if (!reach.count({e.x, e.y})) out.push_back(where + ": cell cannot be reached");
      std::string text = e.text;
      // "NoGetItm" marks an event that gives no item. Anything else must equal an item number in
      // plain decimal, so "05" would not find item 5.
      if (e.item != "NoGetItm") {
        const ItemDef* item = nullptr;
        for (const ItemDef& it : Items())
          if (std::to_string(it.number) == e.item) item = &it;
        if (!item) {
          out.push_back(where + ": no item " + e.item);
          continue;
        }
        CheckText(where, e.text, out);
        // The item name lengthens the last line, so the joined text is checked as well: " Rune
        // Stone!" adds 12 characters and leaves 18 of the 30 for the event's own words. A fault in
        // the event's own text can thus be reported twice.
        text = e.text + " " + item->name + "!";
      }
      CheckText(where, text, out);
    }
  }
  return out;
}

}  // namespace artgen
