// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/expectation.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "machine/fnv_hash.h"
#include "machine/machine.h"
#include "machine/script.h"

namespace vr {

namespace {

using nlohmann::json;

// Colour indices count from 0; every table of the game counts from 1.
int FirstNumber(std::string_view table) { return table == "Dac" ? 0 : 1; }

std::optional<int64_t> ParseInteger(std::string_view text) {
  // from_chars accepts a leading minus but no plus, so a plus is taken off first.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "5x" stops before the end and is refused, as are an empty
  // text and a number too large for 64 bits.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string Keys(const json& object) {
  std::string keys;
  for (const auto& [key, value] : object.items()) keys += (keys.empty() ? "" : ", ") + key;
  return keys;
}

// The value a path names, or why it names none.
struct Found {
  // Points into the document walked, so it is valid only as long as that document is. It is null
  // exactly when problem says why.
  const json* value = nullptr;
  std::string problem;
};

// Follows the path one key at a time: PartyPos.1.X looks up "PartyPos" in the state, takes the
// table's element 0 and looks up "X" in that. walked holds the part already followed, for the
// messages and for choosing a table's first number.
Found Walk(const json& document, std::string_view path) {
  const json* at = &document;
  std::string walked;
  size_t pos = 0;
  for (;;) {
    size_t dot = path.find('.', pos);
    std::string key(path.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos));
    const std::string here = walked.empty() ? "the state" : "'" + walked + "'";
    if (at->is_object()) {
      auto it = at->find(key);
      if (it == at->end()) return {nullptr, here + " has no key '" + key + "' (it has " + Keys(*at) + ")"};
      at = &*it;
    } else if (at->is_array()) {
      // The whole path so far is compared, so only the top-level "Dac" counts from 0; a table
      // inside one of its entries counts from 1. A table of 12 entries otherwise takes 1..12, and
      // an empty one takes no number, as last is then below first.
      const int first = FirstNumber(walked);
      const int last = first + static_cast<int>(at->size()) - 1;
      // ParseInteger would allow a plus sign, so "+1" is turned away here and does not become
      // another way to write entry 1.
      std::optional<int64_t> number = key.empty() || key[0] == '+' ? std::nullopt : ParseInteger(key);
      if (!number || *number < first || *number > last)
        return {nullptr,
                here + " has entries " + std::to_string(first) + ".." + std::to_string(last) + ", not '" + key + "'"};
      at = &(*at)[static_cast<size_t>(*number - first)];
    } else {
      // The path goes on past a plain value. A document that could not be parsed ends up here as
      // well, at its first key.
      return {nullptr, here + " is a value and has no '" + key + "'"};
    }
    walked += (walked.empty() ? "" : ".") + key;
    if (dot == std::string_view::npos) break;
    pos = dot + 1;
  }
  // Only a single value can be compared, so a path that stops at an object or a table is refused,
  // with what could follow it.
  if (at->is_object()) return {nullptr, "'" + walked + "' holds " + Keys(*at) + "; name one of them"};
  if (at->is_array())
    return {nullptr, "'" + walked + "' is a table; name one of its entries (" + std::to_string(FirstNumber(walked)) +
                         ".." + std::to_string(FirstNumber(walked) + static_cast<int>(at->size()) - 1) + ")"};
  return {at, ""};
}

std::string WithoutTrailingBlanks(std::string s) {
  // For a string of blanks only, the search gives npos, and npos + 1 wraps to 0, so everything is
  // erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string Seen(const json& value) {
  if (value.is_string()) return "\"" + WithoutTrailingBlanks(value.get<std::string>()) + "\"";
  return value.dump();
}

// Integers compare as numbers, so "+5" matches 5. Anything that is neither integer nor string,
// such as a boolean, must be written just as JSON prints it.
bool Holds(const json& seen, const std::string& expected) {
  if (seen.is_number_integer()) {
    std::optional<int64_t> number = ParseInteger(expected);
    return number && *number == seen.get<int64_t>();
  }
  if (seen.is_string()) return WithoutTrailingBlanks(seen.get<std::string>()) == WithoutTrailingBlanks(expected);
  return seen.dump() == expected;
}

std::optional<std::string> StateFailure(const Machine& m, const ScriptLine& line) {
  const std::string what = "expect " + line.path + ": ";
  // With exceptions off, text that is not JSON gives a discarded value, which Walk then reports as
  // a problem.
  json state = json::parse(StateText(m), nullptr, false);
  Found found = Walk(state, line.path);
  if (!found.value) return what + found.problem;
  if (Holds(*found.value, line.value)) return std::nullopt;
  const std::string expected = found.value->is_string() ? "\"" + WithoutTrailingBlanks(line.value) + "\"" : line.value;
  return what + "expected " + expected + ", seen " + Seen(*found.value);
}

std::optional<std::string> TextFailure(const Machine& m, const ScriptLine& line) {
  const std::string what = "expect text \"" + line.value + "\": ";
  // The text screen is not what a player sees while the game is in graphics.
  if (m.Mode() != Machine::DisplayMode::Text) return what + "the screen is in graphics, no text screen is shown";
  const std::string screen = m.Text().Dump();
  size_t pos = 0;
  std::string rows;
  // Looks at one row at a time, so a text running over two rows is not found. The rows passed over
  // are collected for the message, without the empty ones. The loop relies on every row of the
  // dump, the last too, ending in a newline.
  while (pos < screen.size()) {
    size_t end = screen.find('\n', pos);
    std::string_view row(screen.data() + pos, end - pos);
    if (row.find(line.value) != std::string_view::npos) return std::nullopt;
    if (!row.empty()) rows += "\n  | " + std::string(row);
    pos = end + 1;
  }
  return what + "no row of the text screen holds it; the screen shows:" + rows;
}

std::optional<std::string> FrameFailure(const Machine& m, const ScriptLine& line) {
  const std::string seen = FrameChecksum(CaptureScreen(m));
  // Compared as text, so the script must write the checksum as FrameChecksum does: lower-case
  // digits and no leading zeros.
  if (seen == line.value) return std::nullopt;
  return "expect frame: expected " + line.value + ", seen " + seen;
}

}  // namespace

void CheckExpectPaths(const std::vector<ScriptLine>& lines, std::string_view stateShape) {
  // Only the shape's keys, table sizes and kinds of value matter here; the values themselves are
  // not compared.
  json shape = json::parse(stateShape, nullptr, false);
  std::string problems;
  for (const ScriptLine& line : lines) {
    // Text and frame expectations have no path to check.
    if (line.action != ScriptLine::Action::Expect || line.expect != ExpectKind::State) continue;
    Found found = Walk(shape, line.path);
    std::string problem = found.problem;
    // Uses the same parser as Holds, so a value accepted here can be compared later. A mistyped
    // number is thus reported before the line is ever compared with a machine.
    if (found.value && found.value->is_number_integer() && !ParseInteger(line.value))
      problem = "'" + line.path + "' is a number, not '" + line.value + "'";
    if (!problem.empty())
      problems += (problems.empty() ? "" : "\n") + std::string("script line ") + std::to_string(line.lineNumber) +
                  ": expect " + line.path + ": " + problem;
  }
  // Thrown after the loop, so that one run names every bad line.
  if (!problems.empty()) throw ScriptError(problems);
}

std::optional<std::string> ExpectationFailure(const Machine& m, const ScriptLine& line) {
  switch (line.expect) {
    case ExpectKind::State: return StateFailure(m, line);
    case ExpectKind::Text: return TextFailure(m, line);
    case ExpectKind::Frame: return FrameFailure(m, line);
  }
  // Reached only if expect holds none of the enum's values; it then counts as no failure.
  return std::nullopt;
}

std::string FrameChecksum(const IndexedImage& image) {
  uint64_t h = Fnv1a(image.pixels.data(), image.pixels.size());
  // Carries the pixels' checksum on through the palette, so the same pixels shown in other colours
  // give another result.
  for (const auto& c : image.palette) h = Fnv1a(c.data(), c.size(), h);
  char hex[17];
  auto [end, ec] = std::to_chars(hex, hex + sizeof hex, h, 16);
  // to_chars writes no closing zero, so the string is cut at end. 64 bits need at most 16 digits,
  // which always fit.
  return std::string(hex, end);
}

}  // namespace vr
