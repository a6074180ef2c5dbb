// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The checker's look at event files and the item files they name.
#include <cctype>
#include <map>
#include <set>

#include "base/game.h"
#include "check_context.h"
#include "party/items.h"
#include "program/events.h"
#include "world/map_file.h"

namespace vr::tool {

namespace {

// Reads each event file the maps name, once per name whatever its letter case, and judges its
// records one by one. Records that give an item enter its number in a shared table, so the item
// files are checked after all event files, each number once and on behalf of the first record that
// named it. The records read are returned even for a file whose reading failed partway, so later
// checks can still use them.
constexpr int kFirstItem = 1, kLastItem = 59;

// Blanks around the number and one leading sign are allowed: " -12 " passes, while "", "+" and
// "1.5" fail. The size of the number is not looked at.
bool IsPlainNumber(const std::string& text) {
  std::string t = Trim(text);
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  return true;
}

// Filled by reference while the file is being read, so the records survive a run-time error. The
// other members mean something only when the reading completed.
struct EventFileRead {
  std::vector<PlacedRecord> records;
  bool endMark = false;
  bool moreAfterEnd = false;
  int endLine = 0;
};

const char* const kOutOfStep =
    ": the records are out of step (an unquoted comma in an earlier text, or a missing field, shifts every field after "
    "it)";

class EventChecker {
 public:
  explicit EventChecker(CheckContext& ctx) : ctx_(ctx) {}

  EventsRead Run(const WorldUse& use) {
    for (const auto& [name, mapPath] : use.eventFiles)
      if (!read_.count(UpperCase(name))) read_[UpperCase(name)] = CheckFile(name, mapPath);
    for (const auto& [itemNo, source] : items_) CheckItem(itemNo, source);
    // Moves the table out, so a checker serves for a single run.
    return std::move(read_);
  }

 private:
  std::vector<PlacedRecord> CheckFile(const std::string& name, const std::string& mapPath) {
    const std::string path = EventPath(name);
    // The records read before a failure are checked all the same: a comma
    // that split a text is often what made the file end inside a record.
    EventFileRead f;
    // Only whether there is a value matters: it is empty when the file is missing, has a bad line
    // ending or made the loader fail, all of which Fields handles itself.
    auto complete =
        ctx_.Fields(path, "named by " + ShownPath(mapPath) + " and read when the space bar is pressed there",
                    [&f](FieldReader& r, const std::vector<uint8_t>& bytes) {
                      // The game's own loop over the records.
                      PlacedRecord p;
                      while (ReadEventRecord(r, p.record)) {
                        p.line = r.FieldLine();
                        f.records.push_back(p);
                        // A file that stops right after a whole record leaves the loop here
                        // instead of starting another record.
                        if (r.AtEnd()) break;
                      }
                      f.endLine = r.FieldLine();
                      // Looks at the byte where the last field began; the bound is tested first
                      // because that offset may be the end of the file.
                      f.endMark = r.FieldOffset() < bytes.size() && bytes[r.FieldOffset()] == '^';
                      f.moreAfterEnd = !r.AtEnd();
                      return true;
                    });
    bool outOfStep = false;
    // The |= does not short-circuit, so every record is checked even after one is found out of
    // step.
    for (size_t i = 0; i < f.records.size(); ++i) outOfStep |= CheckRecord(path, i + 1, f.records[i]);
    if (!complete) return f.records;
    // Shifted fields can swallow the end mark, so its absence is reported only when no record was
    // out of step.
    if (!f.endMark && !outOfStep)
      ctx_.Warning(path, "line " + std::to_string(f.endLine), "the records end without the end mark \"^\"");
    if (f.endMark && f.moreAfterEnd)
      ctx_.Warning(path, "line " + std::to_string(f.endLine),
                   "there are fields after the end mark \"^\"; the game never reads them");
    return f.records;
  }

  // True when the record shows that the fields are out of step.
  bool CheckRecord(const std::string& path, size_t number, const PlacedRecord& p) {
    const EventRecord& e = p.record;
    const std::string where = "record " + std::to_string(number) + ", line " + std::to_string(p.line);
    // Tested first: once the fields have shifted, the rest of the record would only produce
    // misleading findings, so the check stops at the first sign.
    if (!IsPlainNumber(e.column)) {
      ctx_.Error(path, where, "the column field holds \"" + e.column + "\", not a number" + kOutOfStep);
      return true;
    }
    for (size_t k = 0; k < e.unused.size(); ++k)
      if (e.unused[k] == kEndOfEvents) {
        // The unused fields start at the fifth, so k = 0 is shown as field 5.
        ctx_.Error(path, where, "field " + std::to_string(k + 5) + " holds the end mark \"^\"" + kOutOfStep);
        return true;
      }
    const bool textEvent = e.item == kTextEvent;
    if (!textEvent && !IsPlainNumber(e.item)) {
      if (UpperCase(Trim(e.item)) == UpperCase(kTextEvent))
        ctx_.Error(path, where,
                   "the item field \"" + e.item + "\" is not NoGetItm (letter case counts): the game gives item 0");
      else
        ctx_.Error(path, where,
                   "the item field holds \"" + e.item + "\", neither NoGetItm nor an item number" + kOutOfStep);
      return true;
    }
    const int16_t column = NumberFromText(e.column);
    if (column < 1 || column > kMapCols || e.row < 1 || e.row > kMapRows)
      ctx_.Error(path, where,
                 "the event's cell (column " + std::to_string(column) + ", row " + std::to_string(e.row) +
                     ") lies outside the 75x60 map, so it can never run");
    if (textEvent) {
      CheckDialogueText(ctx_, path, where, "the text", e.text);
      return false;
    }
    const int16_t itemNo = NumberFromText(e.item);
    if (itemNo < kFirstItem || itemNo > kLastItem)
      ctx_.Error(path, where,
                 "item " + std::to_string(itemNo) + " is outside 1..59: the game shows \"Bad Call to GetItm.\"" +
                     (ctx_.Exists(ItemPath(itemNo)) ? "" : ", or ends when its item file is missing"));
    // Keeps the first record that names the item. Numbers outside the range are entered too, so
    // their files are also looked at.
    items_.try_emplace(itemNo, ItemSource{path, where, e.text});
    return false;
  }

  // The record to blame for an item, with its text, which becomes the start of the message shown
  // when the item is given.
  struct ItemSource {
    std::string path, where, prefix;
  };

  void CheckItem(int16_t itemNo, const ItemSource& source) {
    const std::string path = ItemPath(itemNo);
    // Tested before reading so that the error lands on the event record that names the item, not
    // on the absent file.
    if (!ctx_.Exists(path)) {
      ctx_.Error(source.path, source.where,
                 "the item file " + ShownPath(path) + " does not exist: the game ends when the event runs");
      return;
    }
    struct ItemRead {
      ItemRecord item;
      std::string more;  // where a field after the third begins
    };
    auto read = ctx_.Fields(path, "", [](FieldReader& r, const std::vector<uint8_t>& bytes) {
      ItemRead i{ReadItemFields(r), ""};
      if (!r.AtEnd()) {
        try {
          // Tries for a fourth field. The inner catch keeps a failure here from reaching Fields,
          // which would report it as a fault of the file.
          r.ReadStr();
          i.more = FieldPosition(bytes, r);
        } catch (const RuntimeError&) {
          // Only blanks follow: nothing the game could mistake for a field.
        }
      }
      return i;
    });
    if (!read) return;
    if (!read->more.empty())
      ctx_.Warning(path, read->more,
                   "the file holds more than the three fields of an item (name, uses, unique); an unquoted comma in "
                   "the name splits it like this");
    // The name is known only now, so the whole line can be measured: the prefix "Found" and the
    // item "Potion" give "Found Potion!". Any finding is placed at the event record, where the
    // prefix stands.
    if (itemNo >= kFirstItem && itemNo <= kLastItem)
      CheckDialogueText(ctx_, source.path, source.where,
                        "the message \"" + source.prefix + " " + read->item.name + "!\"",
                        source.prefix + " " + read->item.name + "!");
  }

  CheckContext& ctx_;
  EventsRead read_;
  std::map<int16_t, ItemSource> items_;
};

}  // namespace

EventsRead CheckEventFiles(CheckContext& ctx, const WorldUse& use) { return EventChecker(ctx).Run(use); }

}  // namespace vr::tool
