// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "game_texts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "base/field_reader.h"
#include "base/game.h"
#include "game_files.h"
#include "host_files.h"

namespace vr::tool {
namespace fs = std::filesystem;

namespace {

// The regular files of one of the game's folders, by name.
std::vector<std::string> FilesIn(const std::string& gameDir, const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened sets ec, which skips the loop and leaves the list empty: no
  // texts of that kind, and no error here.
  for (fs::directory_iterator it(FindIgnoringCase(gameDir, folder), ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && !it->is_symlink(ec)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The item number of a name "Item<n>.ITM" (letter case ignored), or
// nothing: the game reads no other name from Items.
std::optional<int16_t> ItemNumber(const std::string& file) {
  const std::string upper = UpperCase(file);
  // The size test comes first: 9 is the length of the shortest name, such as ITEM3.ITM, and it
  // keeps the substr calls in range.
  if (upper.size() < 9 || upper.rfind("ITEM", 0) != 0 || upper.substr(upper.size() - 4) != ".ITM") return std::nullopt;
  // ITEM12.ITM has 10 characters, so this takes 2 from position 4: "12".
  const std::string digits = upper.substr(4, upper.size() - 8);
  const size_t sign = !digits.empty() && digits[0] == '-' ? 1 : 0;
  // Five digits at most keep std::stoi from overflowing an int; the range test below then refuses
  // 40000, which the cast would change.
  if (digits.size() == sign || digits.size() > sign + 5) return std::nullopt;
  for (size_t i = sign; i < digits.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(digits[i]))) return std::nullopt;
  if (digits.size() > sign + 1 && digits[sign] == '0') return std::nullopt;  // Item03 is not what the game names
  const int n = std::stoi(digits);
  if (n < -32768 || n > 32767) return std::nullopt;
  return static_cast<int16_t>(n);
}

// Appends one text for each record that has any, then the file itself. A file that does not read
// throws before t is touched.
void ReadEventFile(const GameFolder& folder, const std::string& name, GameTexts& t) {
  const std::string path = "Events\\" + name;
  EventFileTexts f{path, ReadGameFile(folder, path), {}};
  std::vector<int> lines;
  ReadFields(ShownPath(path), f.bytes, [&f, &lines](FieldReader& r) {
    EventRecord record;
    while (ReadEventRecord(r, record)) {
      f.records.push_back(record);
      lines.push_back(r.FieldLine());
      if (r.AtEnd()) break;
    }
    return 0;
  });
  std::map<std::pair<int16_t, int16_t>, int> onCell;
  for (size_t i = 0; i < f.records.size(); ++i) {
    const EventRecord& e = f.records[i];
    const int16_t column = NumberFromText(e.column);
    // Counted before records without text are skipped: when the first event on 32,29 has none, the
    // second still gets the id ending in "32,29 #2", and giving the first a text later changes no
    // other id.
    const int nth = ++onCell[{column, e.row}];
    if (e.text.empty()) continue;
    GameText text;
    const bool dialogue = e.item == kTextEvent;
    text.kind = dialogue ? GameText::Kind::Dialogue : GameText::Kind::ItemMessage;
    text.id = ShownPath(path) + " " + std::to_string(column) + "," + std::to_string(e.row) +
              (nth > 1 ? " #" + std::to_string(nth) : "");
    text.source = e.text;
    text.gamePath = path;
    text.line = lines[i];
    // The index f gets when it is pushed after the loop; e refers into f.records, so f must not be
    // moved earlier.
    text.file = t.eventFiles.size();
    text.record = i;
    text.itemNo = dialogue ? 0 : NumberFromText(e.item);
    t.texts.push_back(text);
  }
  t.eventFiles.push_back(std::move(f));
}

}  // namespace

GameTexts ReadGameTexts(const std::string& gameDir) {
  RequireGameFolder(gameDir);
  const GameFolder folder(gameDir);
  GameTexts t;
  for (const std::string& name : FilesIn(gameDir, "Events"))
    if (SameIgnoringCase(fs::path(name).extension().string(), ".EVT")) ReadEventFile(folder, name, t);

  // Keyed by number, so Item3 comes before Item10, though the sorted names have them the other way
  // round. Names that differ only in letter case count once.
  std::map<int16_t, std::string> itemFiles;
  for (const std::string& name : FilesIn(gameDir, "Items"))
    if (std::optional<int16_t> n = ItemNumber(name)) itemFiles.try_emplace(*n, name);
  for (const auto& [itemNo, name] : itemFiles) {
    const std::string path = ItemPath(itemNo);
    ItemFileTexts f{path, ReadGameFile(folder, path), itemNo, {}};
    f.item = ReadFields(ShownPath(path), f.bytes, [](FieldReader& r) { return ReadItemFields(r); });
    // An item without a name gives no text but still takes its place in t.items.
    if (!f.item.name.empty()) {
      GameText text;
      text.kind = GameText::Kind::ItemName;
      text.id = ShownPath(path);
      text.source = f.item.name;
      text.gamePath = path;
      text.line = 1;
      text.file = t.items.size();
      text.itemNo = itemNo;
      t.texts.push_back(text);
    }
    t.items.push_back(std::move(f));
  }
  return t;
}

}  // namespace vr::tool
