// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The demo game over broken copies of its own data: every data file cut
// short at points spread over its length, and fields replaced with empty,
// huge, negative and non-numeric values. A script plays the whole demo path
// over each broken folder. Every run must either end on the error screen
// that names what went wrong (and leave it on a key with exit code 0) or
// play on; it must never crash, hang or write anything into the folder but
// the settings file.
//
// The sweep runs on the demo folder the build makes (BUILD/game), or on the
// folder named by VELTORUNE_SWEEP_GAME, so a modder can sweep a game of
// their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "machine/errors.h"
#include "test_folder.h"

namespace vr::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

fs::path SweptGame() {
  if (const char* dir = std::getenv("VELTORUNE_SWEEP_GAME")) return dir;
  return fs::path(VELTORUNE_BINARY_DIR) / "game";
}

Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  Bytes bytes(static_cast<size_t>(fs::file_size(p)));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Every file below a folder by its relative path, with its contents.
using Snapshot = std::map<std::string, Bytes>;

Snapshot SnapshotOf(const fs::path& root) {
  Snapshot s;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) s[fs::relative(e.path(), root).generic_string()] = ReadFile(e.path());
  return s;
}

// --- the broken variants -----------------------------------------------------------

struct Variant {
  enum class Kind { Removed, Cut, Changed };
  std::string file;  // relative path in the game folder
  std::string what;  // for failure messages
  Bytes bytes;
  Kind kind = Kind::Changed;
};

// `count` points spread over the file: 0, even steps across it, and just
// before the end.
std::vector<size_t> CutPoints(size_t size, size_t count) {
  std::set<size_t> points;
  if (size == 0) return {};
  for (size_t i = 0; i + 1 < count; ++i) points.insert(size * i / (count - 1));
  points.insert(size - 1);
  return {points.begin(), points.end()};
}

void AddCuts(const std::string& file, const Bytes& bytes, size_t count, std::vector<Variant>& out) {
  for (size_t n : CutPoints(bytes.size(), count))
    out.push_back({file, "cut to " + std::to_string(n) + " of " + std::to_string(bytes.size()) + " bytes",
                   Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)), Variant::Kind::Cut});
}

// Where the fields of a text file lie: the spans between commas and line ends.
std::vector<std::pair<size_t, size_t>> FieldSpans(const Bytes& bytes) {
  std::vector<std::pair<size_t, size_t>> spans;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    bool end = i == bytes.size() || bytes[i] == ',' || bytes[i] == '\r' || bytes[i] == '\n';
    if (!end) continue;
    if (i > start || (i < bytes.size() && bytes[i] == ',')) spans.emplace_back(start, i);
    start = i + 1;
  }
  return spans;
}

// `positions` fields spread over the file, each given the four bad values
// in turn; `stride` takes every stride-th value only, starting at a
// different one for each position, to sample large sets.
void AddFieldSubstitutions(const std::string& file, const Bytes& bytes, size_t positions, size_t stride,
                           std::vector<Variant>& out) {
  static const std::string kValues[] = {"", "99999999", "-5", "abc"};
  auto spans = FieldSpans(bytes);
  if (spans.empty() || positions == 0) return;
  std::set<size_t> picks;
  for (size_t k = 0; k < positions; ++k)
    picks.insert(spans.size() == 1 || positions == 1 ? 0 : k * (spans.size() - 1) / (positions - 1));
  size_t k = 0;
  for (size_t pick : picks) {
    auto [begin, end] = spans[pick];
    // A settings line keeps its label: the value after it is what is broken.
    if (end - begin >= 5 && bytes[begin + 4] == ':') begin += 5;
    for (size_t v = k % stride; v < std::size(kValues); v += stride) {
      Bytes b(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(begin));
      b.insert(b.end(), kValues[v].begin(), kValues[v].end());
      b.insert(b.end(), bytes.begin() + static_cast<std::ptrdiff_t>(end), bytes.end());
      out.push_back({file,
                     "field " + std::to_string(pick + 1) + " of " + std::to_string(spans.size()) + " set to \"" +
                         kValues[v] + "\"",
                     std::move(b)});
    }
    ++k;
  }
}

// A picture's header fields: the length empty, huge, with its sign bit set,
// one past the frame, and the unchecked kind, segment and offset changed;
// `stride` samples them as for text fields, starting at `first`.
void AddPictureHeaders(const std::string& file, const Bytes& bytes, size_t stride, size_t first,
                       std::vector<Variant>& out) {
  struct Change {
    size_t at;
    uint16_t value;
    const char* what;
  };
  static const Change kChanges[] = {
      {5, 0, "length 0"},  {5, 0xFFFF, "length 65535"},   {5, 0x8000, "length 32768"},  {5, 64001, "length 64001"},
      {0, 0x00, "kind 0"}, {1, 0xFFFF, "segment 0xFFFF"}, {3, 0x1234, "offset 0x1234"}, {5, 1, "length 1"}};
  if (bytes.size() < 7) return;
  for (size_t i = first % stride; i < std::size(kChanges); i += stride) {
    const Change& c = kChanges[i];
    Bytes b = bytes;
    b[c.at] = static_cast<uint8_t>(c.value & 0xFF);
    if (c.at > 0) b[c.at + 1] = static_cast<uint8_t>(c.value >> 8);
    out.push_back({file, c.what, std::move(b)});
  }
}

bool IsText(const std::string& file) {
  std::string ext = fs::path(file).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ext != ".GPX";
}

// The demo's files of one folder (as the game names it, any case).
std::vector<std::string> FilesIn(const Snapshot& game, const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& [path, bytes] : game) {
    std::string top = path.substr(0, path.find('/'));
    std::string a = top, b = folder;
    std::transform(a.begin(), a.end(), a.begin(), ::tolower);
    std::transform(b.begin(), b.end(), b.begin(), ::tolower);
    if (a == b && path.find('/') != std::string::npos) files.push_back(path);
  }
  return files;
}

// --- one run -----------------------------------------------------------------------

// The whole demo path: the title, a new game, a few steps, the space bar,
// the letter A's line, the status menu opened and closed, the debug screen,
// back to the title through the status menu's Exit, and Quit; then Enter
// for as long as any screen may still wait for a key.
std::string DemoPathScript() {
  std::ostringstream s;
  s << "1000 key Enter\n"   // the title picture's key wait
       "+2000 key Enter\n"  // the title menu's first entry
       "+2000 key Up\n"     // two steps north, to the well
       "+300 key Up\n"
       "+300 key Space\n"  // its event's dialogue box
       "+600 key Enter\n"
       "+300 key A\n"  // the lead's line
       "+600 key Enter\n";
  // To the barrel in the north-east, which holds an item.
  for (int i = 0; i < 10; ++i) s << "+300 key Right\n";
  for (int i = 0; i < 10; ++i) s << "+300 key Up\n";
  s << "+300 key Space\n"
       "+600 key Enter\n"
       "+300 key Esc\n"   // the status menu
       "+2500 key Esc\n"  // back to the map
       "+2000 key F9\n"   // the debug screen
       "+800 key Enter\n"
       "+300 key Esc\n"
       "+2500 key Up\n"  // to Exit
       "+300 key Enter\n"
       "+2500 key Up\n"  // the title menu's Quit
       "+300 key Enter\n";
  for (int i = 0; i < 30; ++i) s << "+300 key Enter\n";
  return s.str();
}

const std::set<int> kReportedCodes = {5, 6, 9, 53, 54, 62, 76};
const std::set<int> kCutCodes = {5, 54, 62};

const std::map<int, std::string> kErrorLines = {
    {53, "One or more of the required files to run Veltorune could not be found."},
    {62, "Required data from a game file has been erased. Reinstall Veltorune."},
};
const char* kUnidentified = "An unidentified error or an internal code error has occured.";

const std::set<std::string> kFatalFirstLines = {
    "VGA Card not found!",          "386 Processor or better not found!", "XMS Support could not be found!",
    "Not enough free XMS Handles!", "Fatal XMS allocation error!",        "Bad call to SetUpXMSHand.",
    "Fatal XMSPUT error!"};

struct Outcome {
  int exitCode = 0;
  std::vector<std::string> screen;
  bool graphics = false;
};

Outcome RunOver(const fs::path& folder) {
  HeadlessGame hg(folder, DemoPathScript());
  // The script's trailing keys end every key wait; a run still waiting
  // three seconds after them plays on and is stopped there.
  hg.host.SetIdleLimit(3 * 1000 * 1000);
  Outcome o;
  o.exitCode = RunHeadless(hg);
  o.graphics = hg.machine.Mode() == Machine::DisplayMode::Graphics;
  o.screen = ScreenLines(hg.machine);
  return o;
}

std::string Describe(const Outcome& o) {
  std::string s = "exit code " + std::to_string(o.exitCode) + (o.graphics ? ", graphics mode" : ", text mode:");
  if (!o.graphics)
    for (size_t i = 0; i < std::min<size_t>(o.screen.size(), 5); ++i) s += "\n  | " + o.screen[i];
  return s;
}

// Checks the outcome; returns the error code shown, 0 for a run that played on.
int CheckOutcome(const Outcome& o, const Variant& v) {
  SCOPED_TRACE(v.file + ", " + v.what + ": " + Describe(o));
  bool errorScreen = !o.graphics && !o.screen.empty() && o.screen[0] == "Error";
  if (!errorScreen) {
    // Played on: to the credits (exit 0), or still playing when the keys ran out.
    bool credits = !o.graphics && !o.screen.empty() && o.screen[0] == "You have been playing Veltorune";
    EXPECT_TRUE(o.exitCode == 3 || (o.exitCode == 0 && credits)) << "neither an error screen nor play";
    return 0;
  }
  EXPECT_EQ(o.exitCode, 0) << "the error screen did not end on a key";
  EXPECT_GE(o.screen.size(), 3u);
  if (o.screen.size() < 3) return -1;
  if (kFatalFirstLines.count(o.screen[1])) return -1;
  const std::string prefix = "Error code: ";
  EXPECT_EQ(o.screen[2].rfind(prefix, 0), 0u);
  int code = std::atoi(o.screen[2].c_str() + prefix.size());
  EXPECT_TRUE(kReportedCodes.count(code)) << "error code " << code;
  auto line = kErrorLines.find(code);
  EXPECT_EQ(o.screen[1], line != kErrorLines.end() ? line->second : kUnidentified);
  if (v.kind == Variant::Kind::Cut) {
    EXPECT_TRUE(kCutCodes.count(code)) << "a file cut short gave error " << code;
  }
  if (v.kind == Variant::Kind::Removed) {
    EXPECT_EQ(code, err::FileNotFound) << "a missing file gave error " << code;
  }
  return code;
}

struct Tally {
  int runs = 0, credits = 0, stillPlaying = 0;
  std::map<int, int> codes;  // -1: a fatal-error screen
};

// Runs the path over a copy of the game with the variant's change; returns
// the error code shown, 0 when the run played on.
int RunVariant(const fs::path& game, const Variant& v, Tally& tally) {
  TestFolder folder;
  fs::copy(game, folder.Path(), fs::copy_options::recursive);
  if (v.kind == Variant::Kind::Removed) fs::remove(folder.Path() / v.file);
  else folder.Write(v.file, v.bytes);
  Snapshot before = SnapshotOf(folder.Path());

  Outcome o = RunOver(folder.Path());
  int code = CheckOutcome(o, v);
  ++tally.runs;
  if (code != 0) ++tally.codes[code];
  else if (o.exitCode == 0) ++tally.credits;
  else ++tally.stillPlaying;

  // Only the settings file may change (rewritten on the way out), and it
  // must still be there.
  Snapshot after = SnapshotOf(folder.Path());
  const std::string prefs = "Data/SPrefs.DAT";
  if (before.count(prefs)) {
    EXPECT_TRUE(after.count(prefs)) << v.file << ", " << v.what << ": the settings file went";
  }
  before.erase(prefs);
  after.erase(prefs);
  std::vector<std::string> changed;
  for (const auto& [path, bytes] : after)
    if (!before.count(path) || before.at(path) != bytes) changed.push_back(path);
  for (const auto& [path, bytes] : before)
    if (!after.count(path)) changed.push_back(path + " (removed)");
  EXPECT_TRUE(changed.empty()) << v.file << ", " << v.what << ": the run changed " << changed.front();
  return code;
}

class BadDataSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = SweptGame();
    if (!fs::is_directory(game_)) GTEST_SKIP() << "no game folder at " << game_ << " (build the demo first)";
    files_ = SnapshotOf(game_);
    if (!files_.count("Data/SPrefs.DAT")) GTEST_SKIP() << game_ << " is not a game folder";
  }

  // How many broken copies of each file: cut at `cuts` points; `positions`
  // fields, each with every `stride`-th bad value; picture headers with
  // every `stride`-th change.
  struct Plan {
    size_t cuts, positions, stride;
  };

  // Sweeps the files of one folder. Each file is first removed: a run that
  // then ends on the missing-file screen shows the path reads the file,
  // and only such files are broken further (breaking a file the path never
  // reads proves nothing more than removing it).
  void Sweep(const std::string& folder, Plan plan) {
    std::vector<std::string> files = FilesIn(files_, folder);
    if (files.empty()) GTEST_SKIP() << "the game has no files in " << folder;
    Tally tally;
    std::vector<std::string> read;
    for (const std::string& file : files)
      if (RunVariant(game_, {file, "removed", {}, Variant::Kind::Removed}, tally) != 0) read.push_back(file);
    // The script is written for the demo: it walks to an event and an item.
    if (!std::getenv("VELTORUNE_SWEEP_GAME")) {
      EXPECT_FALSE(read.empty()) << "the demo path no longer reads any file in " << folder
                                 << "; the script needs to follow the demo's map";
    }

    std::vector<Variant> variants;
    for (size_t i = 0; i < read.size(); ++i) {
      const Bytes& bytes = files_.at(read[i]);
      AddCuts(read[i], bytes, plan.cuts, variants);
      if (IsText(read[i])) AddFieldSubstitutions(read[i], bytes, plan.positions, plan.stride, variants);
      else AddPictureHeaders(read[i], bytes, plan.stride, i, variants);
    }
    for (const Variant& v : variants) RunVariant(game_, v, tally);

    std::ostringstream s;
    s << folder << ": " << files.size() << " files, " << read.size() << " read on the path; " << tally.runs
      << " runs: " << tally.credits << " played to the credits, " << tally.stillPlaying
      << " still playing when the keys ran out";
    for (const auto& [code, n] : tally.codes)
      s << ", " << n << (code < 0 ? " x a fatal error" : " x error " + std::to_string(code));
    std::cout << s.str() << "\n";
    RecordProperty("coverage", s.str());
  }

  fs::path game_;
  Snapshot files_;
};

// The intact folder plays the whole path to the credits, and the script
// really reaches them: otherwise the sweep would prove little.
TEST_F(BadDataSweep, IntactDemoPlaysToTheCredits) {
  TestFolder folder;
  fs::copy(game_, folder.Path(), fs::copy_options::recursive);
  Outcome o = RunOver(folder.Path());
  ASSERT_FALSE(o.graphics) << Describe(o);
  ASSERT_FALSE(o.screen.empty());
  EXPECT_EQ(o.screen[0], "You have been playing Veltorune") << Describe(o);
  EXPECT_EQ(o.exitCode, 0);
}

// One case per kind of file, so that they run side by side. Each run plays
// the whole path, so the larger kinds are sampled.
TEST_F(BadDataSweep, Settings) { Sweep("Data", {12, 8, 1}); }
TEST_F(BadDataSweep, Font) { Sweep("Fonts", {12, 8, 4}); }
TEST_F(BadDataSweep, Palettes) { Sweep("Palettes", {6, 4, 4}); }
TEST_F(BadDataSweep, Pictures) { Sweep("Images", {6, 0, 3}); }
TEST_F(BadDataSweep, Maps) { Sweep("Maps", {12, 8, 2}); }
TEST_F(BadDataSweep, Events) { Sweep("Events", {12, 8, 2}); }
TEST_F(BadDataSweep, Items) { Sweep("Items", {12, 3, 1}); }

}  // namespace
}  // namespace vr::test
