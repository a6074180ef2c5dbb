// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/bug_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "hostkit/key_recorder.h"
#include "machine/fnv_hash.h"
#include "machine/script.h"

namespace vr {

namespace {

// Turns a recorded session into lines of text and reads such text back, refusing what does not
// fit. WriteBugReport merges keys and checkpoints by time and closes with a sum over all it has
// written so far. ParseBugReport checks header, version and that sum before ReadLine sees a line,
// then carries the latest time from line to line so that it cannot run backwards. Damage these
// checks find is thrown as BugReportError. GameFolderHash stands apart and fingerprints the game's
// files with the same hash.
constexpr std::string_view kHeader = "veltorune bug report ";
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(std::string_view bytes) {
  // An empty value still needs a word of its own, because the reader splits lines at blanks and
  // counts the words.
  if (bytes.empty()) return "-";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t here = std::min<size_t>(3, bytes.size() - i);
    // The cast through uint8_t keeps a byte of 128 or more from spreading its sign over the higher
    // bits. One byte "A" (0x41) gives n = 0x410000, whose first two six-bit groups are both 16, so
    // the result is "QQ==".
    uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
    if (here > 1) n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    if (here > 2) n |= static_cast<uint8_t>(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += here > 1 ? kAlphabet[(n >> 6) & 63] : '=';
    out += here > 2 ? kAlphabet[n & 63] : '=';
  }
  return out;
}

std::string FromBase64(std::string_view text) {
  if (text == "-") return {};
  // Whole groups of four are also what keeps text[i + k] within the text below.
  if (text.size() % 4 != 0) throw BugReportError("the report is damaged: a file in it is cut short");
  std::string out;
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t n = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      size_t v = 0;
      // Padding counts only in the third or fourth place of the last group, and once it is seen no
      // other character may follow: "QQ==" passes, "QQ=A" does not. A pad leaves v at 0, so the
      // shift below still fills 24 bits.
      if (c == '=' && i + 4 == text.size() && k >= 2) ++pad;
      else if ((v = kAlphabet.find(c)) == std::string_view::npos || pad)
        throw BugReportError("the report is damaged: a file in it holds a character that is no base64");
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    out += static_cast<char>(n >> 16);
    if (pad < 2) out += static_cast<char>((n >> 8) & 255);
    if (pad < 1) out += static_cast<char>(n & 255);
  }
  return out;
}

std::string Hex(uint64_t h) {
  // Sixteen digits and the closing NUL. The leading zeros matter, since ParseBugReport compares
  // sums as text.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

uint64_t Sum(std::string_view text) { return Fnv1a(text.data(), text.size()); }

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

int64_t TimeOf(const std::string& word, int number) {
  try {
    // A time alone is no script line, so a harmless command is added and the time is read off the
    // parsed result. This keeps reports and scripts to one reading of TIME.
    return ParseScript(word + " quit").back().timeUs;
  } catch (const ScriptError&) {
    throw BugReportError("the report is damaged: line " + std::to_string(number) + " has no time");
  }
}

// One line of the report's body read into the report.
void ReadLine(BugReport& r, const std::vector<std::string>& w, int number, int64_t& previous) {
  // It always throws, so the code after a failed check is not reached; the key case relies on this
  // before it dereferences its optional.
  auto bad = [number](const std::string& why) {
    throw BugReportError("the report is damaged: line " + std::to_string(number) + " " + why);
  };
  auto want = [&](size_t n) {
    if (w.size() != n) bad("has " + std::to_string(w.size()) + " words where " + std::to_string(n) + " belong");
  };
  auto timed = [&](const std::string& word) {
    const int64_t t = TimeOf(word, number);
    // Equal times pass, as a key and a checkpoint may share a moment. The caller owns previous,
    // which is how the order holds across lines.
    if (t < previous) bad("goes back in time");
    previous = t;
    return t;
  };
  const std::string& what = w[0];
  if (what == "program" || what == "build") {
    std::string text;
    // The words are joined with one blank each, so a run of blanks in the text comes back as a
    // single one.
    for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
    (what == "program" ? r.program : r.build) = text;
  } else if (what == "game") {
    want(2);
    r.game = w[1];
  } else if (what == "clock") {
    want(2);
    // The length and digit tests come first so that std::stol gets only a short, plain number. The
    // limit is 8640000 hundredths, a full day, so 8639999 is the last value taken.
    if (w[1].empty() || w[1].size() > 7 || !std::all_of(w[1].begin(), w[1].end(), ::isdigit) ||
        std::stol(w[1]) >= 24L * 60 * 60 * 100)
      bad("has no time of day");
    r.startTimeOfDay = static_cast<int32_t>(std::stol(w[1]));
  } else if (what == "window-settings" || what == "game-settings") {
    want(2);
    (what == "window-settings" ? r.windowSettings : r.gameSettings) = FromBase64(w[1]);
  } else if (what == "start" && w.size() == 2 && w[1] == "clean") {
    r.startState.reset();
  } else if (what == "start" && w.size() == 4 && w[1] == "state") {
    // The state's time also becomes the floor for what follows: a key timed before it is refused.
    r.startMicros = previous = TimeOf(w[2], number);
    r.startState = FromBase64(w[3]);
  } else if (what == "key") {
    want(3);
    const int64_t t = timed(w[1]);
    std::optional<BiosKey> key = ParseKeyName(w[2]);
    if (!key) bad("names no key");
    r.keys.push_back({t, *key});
  } else if (what == "checkpoint" || what == "end") {
    want(3);
    // The frame's word is kept as it stands, without a check that it is hexadecimal.
    BugReport::Checkpoint c{timed(w[1]), w[2]};
    if (what == "end") r.end = c;
    else r.checkpoints.push_back(c);
  } else {
    // Unknown lines are refused, not skipped, so a new kind of line in WriteBugReport needs its
    // branch here too.
    bad("is not of the report's format");
  }
}

}  // namespace

std::string WriteBugReport(const BugReport& r) {
  std::string out = std::string(kHeader) + std::to_string(kBugReportVersion) + "\n";
  out += "program " + r.program + "\nbuild " + r.build + "\ngame " + r.game + "\n";
  out += "clock " + std::to_string(r.startTimeOfDay) + "\n";
  out += "window-settings " + Base64(r.windowSettings) + "\n";
  out += "game-settings " + Base64(r.gameSettings) + "\n";
  if (r.startState) out += "start state " + ScriptTime(r.startMicros) + " " + Base64(*r.startState) + "\n";
  else out += "start clean\n";
  // Keys and checkpoints in the order of their times, a key first at a tie.
  size_t k = 0, c = 0;
  // Both lists must already be in time order, as this only merges them. Keys at 10 and 30 with
  // checkpoints at 10 and 20 come out as key 10, checkpoint 10, checkpoint 20, key 30.
  while (k < r.keys.size() || c < r.checkpoints.size()) {
    if (k < r.keys.size() && (c == r.checkpoints.size() || r.keys[k].micros <= r.checkpoints[c].micros)) {
      out += "key " + ScriptTime(r.keys[k].micros) + " " + KeyName(r.keys[k].key) + "\n";
      ++k;
    } else {
      out += "checkpoint " + ScriptTime(r.checkpoints[c].micros) + " " + r.checkpoints[c].frame + "\n";
      ++c;
    }
  }
  out += "end " + ScriptTime(r.end.micros) + " " + r.end.frame + "\n";
  // The sum is taken before the line is appended, so it covers everything up to and including the
  // newline after the end line.
  out += "sum " + Hex(Sum(out)) + "\n";
  return out;
}

BugReport ParseBugReport(std::string_view text) {
  if (text.substr(0, kHeader.size()) != kHeader) throw BugReportError("it is not a bug report of veltorune");
  const size_t firstEnd = text.find('\n');
  const std::string version(text.substr(kHeader.size(), firstEnd - kHeader.size()));
  // Tested before the checksum, so that a report of another version is named as such and not
  // called damaged.
  if (version != std::to_string(kBugReportVersion))
    throw BugReportError("it is a report of format version " + version + "; this program reads version " +
                         std::to_string(kBugReportVersion));
  const size_t sumAt = text.rfind("\nsum ");
  if (sumAt == std::string_view::npos || text.back() != '\n')
    throw BugReportError("the report is damaged: its end, with its checksum, is missing");
  // The newline before "sum" belongs to the body, because the writer had summed it too.
  const std::string_view body = text.substr(0, sumAt + 1);
  // Skips the five characters of "\nsum " and drops the final newline, six in all. The newline
  // check above keeps this length from falling below zero.
  const std::string_view sum = text.substr(sumAt + 5, text.size() - sumAt - 6);
  if (sum != Hex(Sum(body))) throw BugReportError("the report is damaged: its checksum does not match its contents");
  BugReport r;
  bool ended = false;
  int64_t previous = 0;
  int number = 1;
  for (size_t pos = firstEnd + 1; pos < body.size(); ++number) {
    const size_t end = body.find('\n', pos);
    const std::vector<std::string> words = Words(body.substr(pos, end - pos));
    pos = end + 1;
    if (words.empty()) continue;
    if (ended) throw BugReportError("the report is damaged: line " + std::to_string(number + 1) + " follows its end");
    ReadLine(r, words, number + 1, previous);
    ended = words[0] == "end";
  }
  // The end line is the only one demanded here; a field whose line is absent keeps its default.
  if (!ended) throw BugReportError("the report is damaged: it has no end line");
  return r;
}

std::string GameFolderHash(const GameFolder& folder) {
  namespace fs = std::filesystem;
  const fs::path root = folder.Root();
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string rel = fs::relative(it->path(), root, ec).generic_string();
    std::string lower = rel;
    // Lower case serves this comparison only; the path is hashed in its own spelling.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The game rewrites its settings as it leaves: they are reported apart.
    if (lower == "data/sprefs.dat") continue;
    files.push_back(std::move(rel));
  }
  // A directory walk promises no order, and the chained hash depends on it.
  std::sort(files.begin(), files.end());
  uint64_t h = kFnvBasis;
  for (const std::string& rel : files) {
    // The extra byte is the string's closing NUL, which parts path from contents: a file "ab"
    // holding "c" must not hash like a file "a" holding "bc".
    h = Fnv1a(rel.data(), rel.size() + 1, h);
    std::ifstream in(root / rel, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    h = Fnv1a(bytes.data(), bytes.size(), h);
  }
  return Hex(h);
}

}  // namespace vr
