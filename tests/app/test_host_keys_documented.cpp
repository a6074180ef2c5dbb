// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The host keys as the player reads of them: the README's key table, the
// program's --help and its manual page name a key of every host action of
// the host's key table (hostkit/host_actions.h), so that a new action or a
// moved key cannot go unwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "hostkit/host_actions.h"
#include "hostkit/key_bindings.h"
#include "program_run.h"
#include "test_folder.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;

// "Shift+F1..F4" as "Shift+F1 Shift+F2 Shift+F3 Shift+F4", the way the
// documents write runs of function keys.
std::string ExpandRuns(const std::string& text) {
  static const std::regex kRun(R"(((?:[A-Z][a-z]+\+)*)F(\d+)\.\.F(\d+))");
  std::string out;
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), kRun), end; it != end; ++it) {
    const std::smatch& m = *it;
    out.append(last, m[0].first);
    for (int f = std::stoi(m[2]); f <= std::stoi(m[3]); ++f) out += m[1].str() + "F" + std::to_string(f) + " ";
    last = m[0].second;
  }
  return out.append(last, text.cend());
}

// Whether the text names the chord as a whole word: "F1" is not in "F10",
// nor "Enter" in "Alt+Enter".
bool Names(const std::string& text, const std::string& chord) {
  const std::string expanded = ExpandRuns(text);
  auto isPart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+'; };
  for (size_t at = expanded.find(chord); at != std::string::npos; at = expanded.find(chord, at + 1)) {
    const size_t after = at + chord.size();
    if ((at == 0 || !isPart(expanded[at - 1])) && (after == expanded.size() || !isPart(expanded[after]))) return true;
  }
  return false;
}

std::string ChordOf(const HostActionKey& k) {
  return KeyChordName({k.key, k.held == HeldWith::Shift, false, k.held == HeldWith::Alt});
}

// The chords of the action's keys, "Alt+Enter" and "Alt+KeypadEnter".
std::vector<std::string> ChordsOf(HostAction action) {
  std::vector<std::string> chords;
  for (const HostActionKey& k : kHostActionKeys)
    if (k.action == action) chords.push_back(ChordOf(k));
  return chords;
}

// The key column of the README's table of keys.
std::string ReadmeKeyColumn() {
  const std::string readme = ReadHostText(fs::path(VELTORUNE_SOURCE_DIR) / "README.md");
  size_t at = readme.find("| key | what it does |\n");
  EXPECT_NE(at, std::string::npos) << "the README has no table of keys";
  std::string keys;
  for (size_t line = at; line != std::string::npos && readme.compare(line, 1, "|") == 0;) {
    const size_t end = readme.find('\n', line);
    const std::string row = readme.substr(line, end - line);
    keys += row.substr(0, row.find('|', 1)) + "\n";
    line = end == std::string::npos ? end : end + 1;
  }
  return keys;
}

TEST(HostKeysDocumented, EveryHostActionHasAKeyInTheReadmeTheHelpAndTheManualPage) {
  struct Document {
    const char* name;
    std::string text;
  } documents[] = {
      {"the README's table of keys", ReadmeKeyColumn()},
      {"veltorune --help", RunTheProgram("--help").out},
      {"packaging/veltorune.6", ReadHostText(fs::path(VELTORUNE_SOURCE_DIR) / "packaging/veltorune.6")},
  };
  for (const HostActionName& n : kHostActionNames) {
    const std::vector<std::string> chords = ChordsOf(n.action);
    if (chords.empty()) continue;  // an action with no key of its own until the player binds one
    for (const Document& d : documents) {
      bool named = false;
      for (const std::string& chord : chords) named = named || Names(d.text, chord);
      EXPECT_TRUE(named) << d.name << " names no key of the host action " << n.name << " (" << chords.front() << ")";
    }
  }
}

TEST(HostKeysDocumented, RunsAndWholeWordsAreReadAsThePlayerReadsThem) {
  struct Case {
    const char* text;
    const char* chord;
    bool named;
  } cases[] = {
      {"Shift+F1..F4, F1..F4", "Shift+F3", true},
      {"Shift+F1..F4, F1..F4", "F4", true},
      {"Shift+F1..F4", "F2", false},
      {"F10 | the menu", "F1", false},
      {"Alt+Enter | fullscreen", "Enter", false},
      {"Alt+Enter | fullscreen", "Alt+Enter", true},
      {"Tab (held)", "Tab", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.text, c.chord), c.named) << c.text << " / " << c.chord;
}

}  // namespace
}  // namespace vr::test
