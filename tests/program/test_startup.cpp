// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The start-up report, its checks and the ways start-up ends.
#include <gtest/gtest.h>

#include "base/game.h"
#include "base/prefs.h"
#include "base/shutdown.h"
#include "game_fixture.h"
#include "program/program.h"
#include "test_folder.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::ScreenLines;
using test::TestFolder;

// Holds the two files these tests need for start-up to get through its report: the settings and
// one map. The settings values come in the order the report prints them: pixel skip, VSync, key
// buffer clearing, audio, control. A test that needs other settings writes the file again before
// its run.
struct StartupFixture : ::testing::Test {
  TestFolder folder;
  void SetUp() override {
    folder.Write("Data/SPrefs.DAT", EncodePrefs({1, 0, 0, -1, 1}));
    folder.Write("Maps/Town1.MAP", test::MinimalMapText());
  }
};

// The report stays on screen with -DSCRN until a key; the script reads it
// there and quits.
std::vector<std::string> ReportOf(HeadlessGame& hg) {
  // Has to be set before the run, since start-up reads it there.
  hg.game.commandTail = "-dscrn";
  EXPECT_EQ(test::RunHeadless(hg), 0);
  // The screen is read after the program has ended, so this relies on the scripted quit leaving
  // the report's text in place.
  return ScreenLines(hg.machine);
}

// The file turns audio on (-1), yet the report says "Audio Disabled", because no sound card was
// identified. The setting counts only together with a card, as the next test shows from the other
// side.
TEST_F(StartupFixture, PrintsTheReportLineForLine) {
  HeadlessGame hg(folder.Path(), "1000 quit\n");
  auto lines = ReportOf(hg);
  std::vector<std::string> expected = {
      "Free Array Space: 468545",
      "Available Unused Stack Space: 14584",
      "",
      "VGA Card Identified",
      "Processor Identified",
      "No SoundBlaster Identified",
      "XMS Identified",
      "",
      "Number of Free XMS Handles: 32",
      "Total Ammount of Free XMS: 16384 Kilobytes",
      "",
      "Allocating XMS Handles... done.",
      "Initializing Program Data... done.",
      "Initializing Item Data... done.",
      "Loading Map <Town1.MAP>... done.",
      "",
      "Pixel Skip: 1",
      "VSync Disabled",
      "KeyBuffer Clearing Disabled",
      "Audio Disabled",
      "Control Setting: Keyboard",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(folder.Exists("SBData.TMP"));
}

TEST_F(StartupFixture, SoundCardFromTheEnvironmentAndAudioFromTheFile) {
  // With a card present in both cases, the file alone decides: -1 enables audio, 0 disables it.
  struct Case {
    int16_t fileAudio;
    const char* audioLine;
  } cases[] = {{-1, "Audio Enabled"}, {0, "Audio Disabled"}};
  for (const auto& c : cases) {
    folder.Write("Data/SPrefs.DAT", EncodePrefs({2, -1, -1, c.fileAudio, 2}));
    HeadlessGame hg(folder.Path(), "1000 quit\n");
    // The BLASTER variable is what makes the card count as identified. It must be in place before
    // the run.
    hg.machine.SetEnvironment({"PATH=/bin", "BLASTER=A220 I5 D1 T3"});
    auto lines = ReportOf(hg);
    ASSERT_GE(lines.size(), 21u);
    EXPECT_EQ(lines[5], "SoundBlaster Identified");
    EXPECT_EQ(lines[16], "Pixel Skip: 2");
    EXPECT_EQ(lines[17], "VSync Enabled");
    EXPECT_EQ(lines[18], "KeyBuffer Clearing Enabled");
    EXPECT_EQ(lines[19], c.audioLine);
    EXPECT_EQ(lines[20], "Control Setting: Joystick");
  }
}

TEST_F(StartupFixture, AnOddControlSettingLeavesTheLineOpen) {
  // 1 is the keyboard and 2 the joystick; 3 is neither, so no device name follows the label.
  folder.Write("Data/SPrefs.DAT", EncodePrefs({1, 0, 0, 0, 3}));
  HeadlessGame hg(folder.Path(), "1000 quit\n");
  auto lines = ReportOf(hg);
  EXPECT_EQ(lines.back(), "Control Setting:");
  // The label is 16 characters long, so column 17 shows that the output stopped on this line
  // instead of moving to a new one.
  EXPECT_EQ(hg.machine.Text().CursorCol(), 17);
}

TEST(CommandTail, OnlyDscrnExactlyCounts) {
  // Leading spaces and letter case are ignored, but anything after the option, even a single
  // space, makes it fail, and so does a missing dash.
  struct Case {
    const char* tail;
    bool holds;
  } cases[] = {{"-DSCRN", true},    {"-dscrn", true}, {"   -DsCrN", true}, {"-DSCRN ", false},
               {"-DSCRN x", false}, {"", false},      {"DSCRN", false}};
  for (const auto& c : cases) EXPECT_EQ(IsDscrnOption(c.tail), c.holds) << "'" << c.tail << "'";
}

TEST(ErrorScreen, MissingSettingsEndsOnTheErrorScreenAfterAKey) {
  TestFolder folder;
  folder.Write("Maps/Town1.MAP", test::MinimalMapText());
  // Makes the Data folder exist, so that only the settings file in it is missing.
  folder.Write("Data/ReadMe.txt", "the settings file is missing\r\n");
  // The key typed before the report is discarded; the screen is read while
  // the report waits; the second key ends the program.
  HeadlessGame hg(folder.Path(), "0 key x\n500 text " + (folder.Path() / "screen.txt").string() + "\n600 key Enter\n");
  EXPECT_EQ(test::RunHeadless(hg), 0);
  std::vector<std::string> expected = {
      "Error",
      "One or more of the required files to run Veltorune could not be found.",
      "Error code: 53",
      "Press any key to to exit...",
  };
  EXPECT_EQ(ScreenLines(hg.machine), expected);
  EXPECT_NE(folder.Read("screen.txt").find("Error code: 53"), std::string::npos);
  // The host's clock counts microseconds and the script milliseconds: 600000 is the Enter at 600.
  EXPECT_GE(hg.host.Now(), 600000);  // it did wait for the key
}

TEST(ErrorScreen, NamesEachErrorNumber) {
  // Four numbers have a text of their own; 5, 54 and 76 stand for the rest, which share the
  // general one. The number itself is shown in either case.
  struct Case {
    int16_t number;
    const char* line;
  } cases[] = {
      {7, "Out of memory. Veltorune cannot run."},
      {51, "An internal error has occured."},
      {53, "One or more of the required files to run Veltorune could not be found."},
      {62, "Required data from a game file has been erased. Reinstall Veltorune."},
      {5, "An unidentified error or an internal code error has occured."},
      {54, "An unidentified error or an internal code error has occured."},
      {76, "An unidentified error or an internal code error has occured."},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    HeadlessGame hg(folder.Path(), "10 key Enter\n");
    // Called directly, the report leaves by throwing ProgramEnd once the key has come. Under
    // RunProgram the same ending comes back as exit code 0.
    EXPECT_THROW(ErrorReport(hg.game, c.number), ProgramEnd);
    auto lines = ScreenLines(hg.machine);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], c.line);
    EXPECT_EQ(lines[2], "Error code: " + std::to_string(c.number));
  }
}

// A failed allocation anywhere in the game, here in the first key wait of
// the title, ends on error 7's screen, not as an abort.
TEST(ErrorScreen, AFailedAllocationEndsOnTheOutOfMemoryScreen) {
  struct FailingHost : HeadlessHost {
    using HeadlessHost::HeadlessHost;
    // Limits the failure to one throw, and afterwards tells the test that it took place.
    bool failed = false;
    void IdlePoll(Machine& m) override {
      // The start-up report runs in text mode, so its polls pass through and the throw waits for
      // the graphics of the title.
      if (!failed && m.Mode() == Machine::DisplayMode::Graphics) {
        failed = true;
        throw std::bad_alloc();
      }
      HeadlessHost::IdlePoll(m);
    }
  };
  TestFolder folder;
  test::WriteFullGame(folder);
  // Built by hand, because HeadlessGame brings its own host. Each object is given the one before
  // it, so the order of these declarations matters. The key at 5000 answers the error screen's
  // prompt.
  FailingHost host(ScriptPlayer(ParseScript("5000 key Enter\n")), 12 * 60 * 60 * 100);
  Machine machine(host, GameFolder(folder.Path()));
  Game game(machine);
  machine.SetEnvironment({"PATH=/usr/bin"});
  EXPECT_EQ(RunProgram(game), 0);
  // Without the throw, the screen compared below would say nothing about a failed allocation.
  ASSERT_TRUE(host.failed);
  std::vector<std::string> expected = {"Error", "Out of memory. Veltorune cannot run.", "Error code: 7",
                                       "Press any key to to exit..."};
  EXPECT_EQ(ScreenLines(machine), expected);
}

TEST(FatalErrors, EachCodeShowsItsLinesAndBeeps) {
  struct Case {
    int16_t code;
    std::vector<std::string> lines;
  } cases[] = {
      {1, {"VGA Card not found!", "Veltorune requires VGA."}},
      {2, {"386 Processor or better not found!", "Veltorune requires 386 or better."}},
      {3, {"XMS Support could not be found!", "Veltorune requires XMS."}},
      {4, {"Not enough free XMS Handles!"}},
      {5, {"Fatal XMS allocation error!"}},
      {6, {"Bad call to SetUpXMSHand.", "Handle record out of range."}},
      {7, {"Fatal XMSPUT error!"}},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    HeadlessGame hg(folder.Path(), "10 key Enter\n");
    // The key at 10 ms answers the closing prompt, after which the call leaves by ProgramEnd, as
    // ErrorReport does.
    EXPECT_THROW(FatalError(hg.game, c.code), ProgramEnd);
    std::vector<std::string> expected = {"Error"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    // Nothing was allocated, so the release fails.
    expected.insert(expected.end(), {"XMS handles could not be deallocated!", "", "Press any key to exit..."});
    EXPECT_EQ(ScreenLines(hg.machine), expected) << "code " << c.code;
    EXPECT_EQ(hg.host.Bells(), 1);
  }
}

// Each kit departs from the defaults in one setting, so only one check can fail. The expected
// first lines are those of fatal codes 1 to 5, reached here through a whole start-up instead of a
// direct call.
TEST_F(StartupFixture, FailedChecksEndWithTheirCodes) {
  struct Case {
    const char* name;
    KitSettings kit;
    const char* firstLine;
  };
  KitSettings noVga, old, noXms, noHandles, refused;
  noVga.videoType = 0;
  old.cpuType = 286;
  noXms.xmsDriver = false;
  noHandles.reportedFreeHandles = 0;
  refused.refuseAllocation = 2;
  Case cases[] = {
      {"video", noVga, "VGA Card not found!"},
      {"processor", old, "386 Processor or better not found!"},
      {"xms", noXms, "XMS Support could not be found!"},
      {"handles", noHandles, "Not enough free XMS Handles!"},
      {"allocation", refused, "Fatal XMS allocation error!"},
  };
  for (const auto& c : cases) {
    HeadlessGame hg(folder.Path(), "100 key Enter\n", c.kit);
    // A failed check still returns 0, so the screen and the bell are what tell it from a normal
    // end.
    EXPECT_EQ(test::RunHeadless(hg), 0) << c.name;
    auto lines = ScreenLines(hg.machine);
    ASSERT_GE(lines.size(), 2u) << c.name;
    EXPECT_EQ(lines[0], "Error") << c.name;
    EXPECT_EQ(lines[1], c.firstLine) << c.name;
    EXPECT_EQ(hg.host.Bells(), 1) << c.name;
  }
}

}  // namespace
}  // namespace vr
