// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "base/game.h"
#include "base/prefs.h"
#include "machine/script.h"
#include "party/title_menu.h"
#include "test_folder.h"
#include "video/palette.h"
#include "video/picture.h"

namespace vr {
namespace {

using test::TestFolder;

// Keeps the palette as it stands whenever the game polls a key or waits a
// delay unit. Each pass of the menu polls, then waits before it writes its
// pulse step, so this holds the palette every pass left behind, with
// repeats (two a pass, and those of a move's flush).
class RecordingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void Service(Machine& m) override {
    dacs.push_back(m.Dac());
    HeadlessHost::Service(m);
  }
  // Once a delay unit, without repeats: a pass of the menu waits one unit.
  void WaitUntil(Machine& m, int64_t t) override {
    unitDacs.push_back(m.Dac());
    HeadlessHost::WaitUntil(m, t);
  }
  std::vector<DacTable> dacs;
  std::vector<DacTable> unitDacs;
};

struct MenuGame {
  MenuGame(const TestFolder& folder, const std::string& script)
      : host(ScriptPlayer(ParseScript(script))), machine(host, GameFolder(folder.Path())), game(machine) {
    machine.SetMode(Machine::DisplayMode::Graphics);  // as start-up leaves it
  }
  RecordingHost host;
  Machine machine;
  Game game;
};

// Runs the menu until it returns (true) or the script or program ends it.
bool RunTitleMenu(MenuGame& mg, int* exitCode = nullptr) {
  try {
    TitleMenu(mg.game);
    return true;
  } catch (const ProgramEnd& end) {
    if (exitCode) *exitCode = end.exitCode;
    return false;
  }
}

constexpr Rgb kGrey{10, 10, 10};
constexpr Rgb kStartInPicture{62, 62, 62};

Rgb Base(int entry) {
  const auto& c = kTitleEntries[static_cast<size_t>(entry - 1)].colour;
  return {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])};
}

class TitleMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PaletteTable pal{};
    for (auto& e : pal) e = {kGrey[0], kGrey[1], kGrey[2]};
    // The picture's own colour of the first entry differs from its base.
    pal[159] = {kStartInPicture[0], kStartInPicture[1], kStartInPicture[2]};
    for (int e = 2; e <= 4; ++e) {
      Rgb b = Base(e);
      pal[static_cast<size_t>(kTitleEntries[static_cast<size_t>(e - 1)].index)] = {b[0], b[1], b[2]};
    }
    folder.Write("Palettes/Menu.PAL", EncodePalette(pal));
    GpxImage image;
    image.data.assign(64000, 159);
    folder.Write("Images\\Menu.GPX", EncodeGpx(image));
    folder.Write("Data\\SPrefs.DAT", EncodePrefs(test::kFixturePrefs));
  }

  TestFolder folder;
};

// The palette entries of the four entries, pass by pass, from the first
// pass in which entry `entry` left its base colour.
std::vector<std::array<Rgb, 4>> TraceFromFirstPulseOf(const std::vector<DacTable>& dacs, int entry) {
  const auto index = static_cast<size_t>(kTitleEntries[static_cast<size_t>(entry - 1)].index);
  std::vector<std::array<Rgb, 4>> trace;
  std::optional<Rgb> before;
  bool started = false;
  for (const DacTable& dac : dacs) {
    Rgb now = dac[index];
    if (!started && before == Base(entry) && now != Base(entry)) started = true;
    before = now;
    if (!started) continue;
    std::array<Rgb, 4> entries;
    for (size_t e = 0; e < 4; ++e) entries[e] = dac[static_cast<size_t>(kTitleEntries[e].index)];
    if (trace.empty() || trace.back() != entries) trace.push_back(entries);
  }
  return trace;
}

TEST_F(TitleMenuTest, EnterOnTheFirstEntryFadesOutAndReturns) {
  MenuGame mg(folder, "1000 key Enter\n1300 key a\n5000 quit\n");
  ASSERT_TRUE(RunTitleMenu(mg));
  for (const Rgb& e : mg.machine.Dac()) EXPECT_EQ(e, (Rgb{0, 0, 0}));
  for (uint8_t p : mg.machine.Frame()) ASSERT_EQ(p, 0);
  // The key typed during the fade was flushed with it.
  EXPECT_EQ(mg.machine.Keyboard().Size(), 0u);
}

TEST_F(TitleMenuTest, KeysTypedBeforeTheMenuAreDropped) {
  MenuGame mg(folder, "3000 quit\n");
  mg.machine.Keyboard().Push({13, 28});
  EXPECT_FALSE(RunTitleMenu(mg));
}

TEST_F(TitleMenuTest, AMoveRestoresTheEntriesAndDarkensTheNewOneAtOnce) {
  struct Case {
    const char* keys;
    int newEntry;
  } cases[] = {
      {"1000 key Down\n", 2},
      {"1000 key Alt+F9\n", 2},  // its scan code is the letter p
      {"1000 key Up\n", 4},      // the top wraps to the bottom
      {"1000 key Alt+F1\n", 4},  // its scan code is the letter h
      {"1000 key Up\n+100 key Down\n", 1},
      {"1000 key Down\n+100 key Down\n+100 key Down\n+100 key Down\n", 1},
      {"1000 key Down\n+0 key Down\n+0 key Down\n", 2},  // a move drops the keys typed ahead
      {"1000 key Down\n+100 key Enter\n", 2},            // Enter on entries 2 and 3 does nothing
      {"1000 key Down\n+100 key Down\n+100 key Enter\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    MenuGame mg(folder, std::string(c.keys) + "3000 quit\n");
    ASSERT_FALSE(RunTitleMenu(mg));
    EXPECT_EQ(mg.machine.Mode(), Machine::DisplayMode::Graphics);
    int16_t index = kTitleEntries[static_cast<size_t>(c.newEntry - 1)].index;
    // The last move's pass: its entry darkened by 3, every other at base.
    std::optional<std::array<Rgb, 4>> afterMove;
    const auto& dacs = mg.host.dacs;
    for (size_t i = 1; i < dacs.size(); ++i) {
      bool othersAtBase = true;
      for (int e = 1; e <= 4; ++e)
        if (e != c.newEntry && dacs[i][static_cast<size_t>(kTitleEntries[e - 1].index)] != Base(e))
          othersAtBase = false;
      Rgb prev = dacs[i - 1][static_cast<size_t>(index)];
      if (othersAtBase && prev == Base(c.newEntry) && dacs[i][static_cast<size_t>(index)] != prev) {
        afterMove = std::array<Rgb, 4>{};
        for (size_t e = 0; e < 4; ++e) (*afterMove)[e] = dacs[i][static_cast<size_t>(kTitleEntries[e].index)];
      }
    }
    ASSERT_TRUE(afterMove);
    Rgb b = Base(c.newEntry);
    Rgb darker{static_cast<uint8_t>(b[0] ? b[0] - 3 : 0), static_cast<uint8_t>(b[1] ? b[1] - 3 : 0),
               static_cast<uint8_t>(b[2] ? b[2] - 3 : 0)};
    EXPECT_EQ((*afterMove)[static_cast<size_t>(c.newEntry - 1)], darker);
    // From then on only the new entry pulses.
    ASSERT_GT(dacs.size(), 60u);
    std::vector<Rgb> pulsing;
    for (size_t i = dacs.size() - 60; i < dacs.size(); ++i) {
      for (int e = 1; e <= 4; ++e) {
        if (e != c.newEntry) {
          ASSERT_EQ(dacs[i][static_cast<size_t>(kTitleEntries[e - 1].index)], Base(e)) << e;
        }
      }
      pulsing.push_back(dacs[i][static_cast<size_t>(index)]);
    }
    EXPECT_NE(std::count(pulsing.begin(), pulsing.end(), pulsing.front()), 60);
  }
}

TEST_F(TitleMenuTest, AfterAMoveToEntryTwoItsGreenSwingsInStepsOfThreeAndEnterDoesNothing) {
  MenuGame mg(folder, "1000 key Down\n1100 key Enter\n1300 key Enter\n2300 quit\n");
  ASSERT_FALSE(RunTitleMenu(mg));
  EXPECT_EQ(mg.machine.Mode(), Machine::DisplayMode::Graphics);  // not left, not ended
  auto trace = TraceFromFirstPulseOf(mg.host.dacs, 2);
  ASSERT_GE(trace.size(), 50u);
  EXPECT_EQ(trace[0][1], (Rgb{0, 60, 0}));
  std::vector<int> green;
  for (const auto& entries : trace) {
    EXPECT_EQ(entries[0], Base(1));
    EXPECT_EQ(entries[2], Base(3));
    EXPECT_EQ(entries[3], Base(4));
    EXPECT_EQ(entries[1][0], 0);
    EXPECT_EQ(entries[1][2], 0);
    green.push_back(entries[1][1]);
  }
  // 21 passes down to 0, 21 back up to 63, then down again; the Enters on
  // entry 2 don't disturb it.
  std::vector<int> expected;
  for (int v = 60; v >= 0; v -= 3) expected.push_back(v);
  for (int v = 3; v <= 63; v += 3) expected.push_back(v);
  expected.push_back(60);
  ASSERT_GE(green.size(), expected.size());
  green.resize(expected.size());
  EXPECT_EQ(green, expected);
}

TEST_F(TitleMenuTest, UpThenEnterOnTheLastEntryFadesOutAndEndsTheProgram) {
  MenuGame mg(folder, "1000 key Up\n1100 key Enter\n4000 key Space\n");
  int exitCode = -1;
  ASSERT_FALSE(RunTitleMenu(mg, &exitCode));
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(mg.machine.Mode(), Machine::DisplayMode::Text);
  EXPECT_NE(mg.machine.Text().Dump().find("You have been playing Veltorune"), std::string::npos);
  // The fade ran before the credits: once the menu had shown, a poll (the
  // fade's flush) found the palette black.
  const auto& dacs = mg.host.dacs;
  auto black = [](const DacTable& d) { return std::all_of(d.begin(), d.end(), [](Rgb e) { return e == Rgb{}; }); };
  auto shown = std::find_if_not(dacs.begin(), dacs.end(), black);
  ASSERT_NE(shown, dacs.end());
  EXPECT_NE(std::find_if(shown, dacs.end(), black), dacs.end());
}

TEST_F(TitleMenuTest, ThePulseNeverLeavesTheLevelRange) {
  // Entry 1 starts from the picture's own (62, 62, 62): it falls to black,
  // then climbs only as far as its red base.
  MenuGame mg(folder, "3000 quit\n");
  ASSERT_FALSE(RunTitleMenu(mg));
  std::vector<Rgb> levels;
  for (const DacTable& dac : mg.host.dacs)
    if (levels.empty() || levels.back() != dac[159]) levels.push_back(dac[159]);
  auto start = std::find(levels.begin(), levels.end(), kStartInPicture);
  ASSERT_NE(start, levels.end());
  levels.erase(levels.begin(), start);
  ASSERT_GE(levels.size(), 100u);
  bool reachedBlack = false;
  for (size_t i = 1; i < levels.size(); ++i) {
    for (size_t c = 0; c < 3; ++c) EXPECT_LE(std::abs(int(levels[i][c]) - int(levels[i - 1][c])), 3) << "pass " << i;
    if (levels[i] == Rgb{0, 0, 0}) reachedBlack = true;
    if (reachedBlack) {
      EXPECT_EQ(levels[i][1], 0);
      EXPECT_EQ(levels[i][2], 0);
    }
  }
  EXPECT_TRUE(reachedBlack);
  EXPECT_NE(std::find(levels.begin(), levels.end(), Rgb{63, 0, 0}), levels.end());
}

// A swing lasts 21 passes, one delay unit each: entry 1 falls from the
// picture's (62, 62, 62) in steps of 3, reaching black on the 21st pass,
// climbs back to its red base on the 42nd and falls again from the 43rd.
// Counted pass by pass, so that a swing of 20 or 22 shows even where the
// level stands still at its bound.
TEST_F(TitleMenuTest, EachSwingOfThePulseLastsTwentyOnePasses) {
  MenuGame mg(folder, "3000 quit\n");
  ASSERT_FALSE(RunTitleMenu(mg));
  const auto& units = mg.host.unitDacs;
  // The first pass waits with the picture's own colour in; it is never
  // shown again once the pulse has begun.
  auto first = std::find_if(units.rbegin(), units.rend(), [](const DacTable& d) { return d[159] == kStartInPicture; });
  ASSERT_NE(first, units.rend());
  std::vector<Rgb> expected;
  int red = 62, level = 62;
  for (int pass = 1; pass <= 21; ++pass) {
    red = std::max(red - 3, 0);
    level = std::max(level - 3, 0);
    expected.push_back({uint8_t(red), uint8_t(level), uint8_t(level)});
  }
  for (int pass = 22; pass <= 42; ++pass) expected.push_back({uint8_t(std::min(red += 3, 63)), 0, 0});
  for (int pass = 43; pass <= 63; ++pass) expected.push_back({uint8_t(std::max(red -= 3, 0)), 0, 0});
  expected.push_back({3, 0, 0});
  std::vector<Rgb> shown;
  for (auto it = first.base(); it != units.end() && shown.size() < expected.size(); ++it) shown.push_back((*it)[159]);
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace vr
