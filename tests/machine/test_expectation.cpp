// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Playthrough checks: expect lines read, checked against the state's shape
// before a run, and compared with the game as it runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_fixture.h"
#include "machine/expectation.h"
#include "machine/script.h"
#include "program/program.h"
#include "program/state_dump.h"
#include "test_folder.h"

namespace vr {
namespace {

namespace fs = std::filesystem;

// Parses playthrough scripts, checks their paths against the state's shape and runs them headless,
// judging the outcome from parsed fields, error texts, exit codes and captured stderr. The plain
// tests need no game folder: they call ParseScript, and some hand its lines to CheckExpectPaths
// with StateShape(). The fixture's tests write a game first, then Run sets the given checks
// between a fixed walk and a closing state dump and quit. Each Run replaces err, so whatever a
// test needs from one run must be taken before the next.
TEST(Expect, ReadsItsThreeForms) {
  struct Case {
    const char* line;
    ExpectKind kind;
    const char* path;
    const char* value;
  } cases[] = {
      {"10 expect PartyPos.1.X 10", ExpectKind::State, "PartyPos.1.X", "10"},
      {"10 expect MapName \"Town1   \"  # padded", ExpectKind::State, "MapName", "Town1   "},
      {"10 expect text \"a # b \\\"c\\\" \\\\\"", ExpectKind::Text, "", "a # b \"c\" \\"},
      {"10 expect frame 7997838f695ea33f", ExpectKind::Frame, "", "7997838f695ea33f"},
  };
  for (const Case& c : cases) {
    auto lines = ParseScript(c.line);
    // Stops the test here if nothing was parsed, since the checks below index lines[0].
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(lines[0].action, ScriptLine::Action::Expect) << c.line;
    EXPECT_EQ(lines[0].expect, c.kind) << c.line;
    EXPECT_EQ(lines[0].path, c.path) << c.line;
    // The value arrives with quotes and escapes resolved but padding kept. A # inside quotes is
    // text, while one outside starts a comment.
    EXPECT_EQ(lines[0].value, c.value) << c.line;
  }
}

TEST(Expect, RefusesMalformedLinesNamingThem) {
  // In order: no form at all, no value, a stray second word, empty text, an unclosed quote, and
  // three bad checksums. The second checksum has 17 digits, one more than the 16 accepted above.
  const char* bad[] = {"10 expect",
                       "10 expect MapName",
                       "10 expect MapName a b",
                       "10 expect text \"\"",
                       "10 expect text \"open",
                       "10 expect frame xyz",
                       "10 expect frame 1234567890abcdef0",
                       "10 expect frame ABC"};
  for (const char* text : bad) {
    try {
      // The comment line in front puts the bad line second, so the reported number must count
      // comment lines too.
      ParseScript(std::string("# first\n") + text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("script line 2"), std::string::npos) << e.what();
    }
  }
}

// The game's own dump is the shape: a path is good when it names one value
// of it, with the tables numbered as the game numbers them.
TEST(Expect, PathsAreCheckedAgainstTheStateShapeBeforeARun) {
  // Indexes follow each table: PartyPos starts at 1 and ends at 3, so 0 and 4 fail, while Dac
  // starts at 0 and 256 fails. A path must reach a single value, neither stopping early
  // (PartyPos.1) nor going on (PartyPos.1.X.Y). A sign is fine in a value (+3) but not in an index
  // (+1).
  struct Case {
    const char* path;
    const char* value;
    bool good;
  } cases[] = {
      {"MapName", "Town1", true},
      {"PartyPos.1.X", "10", true},
      {"PartyPos.3.Facing", "-1", true},
      {"PartyPos.0.X", "10", false},
      {"PartyPos.4.X", "10", false},
      {"ItemSlot.60.ItemNo", "+3", true},
      {"ItemSlot.61.ItemNo", "3", false},
      {"TileFlags.1", "0", true},
      {"TileFlags.144", "0", true},
      {"TileFlags.145", "0", false},
      {"PartyMember.2.HP", "30", true},
      {"Prefs.VSync", "0", true},
      {"Dac.0.1", "0", true},
      {"Dac.255.3", "63", true},
      {"Dac.256.1", "0", false},
      {"PartyPos.1", "10", false},
      {"PartyPos", "10", false},
      {"PartyPos.1.X.Y", "10", false},
      {"PartyPos.x.X", "10", false},
      {"PartyPos.+1.X", "10", false},
      {"Nothing", "1", false},
      {"partypos.1.X", "10", false},
      {"PartyPos.1.X", "ten", false},
      {"PartyPos.1.X", "1.5", false},
      {"PartyPos..X", "1", false},
  };
  const std::string shape = StateShape();
  for (const Case& c : cases) {
    // Parsing stays outside the try, so a ScriptError from the parser fails the test instead of
    // passing for a refused path.
    auto lines = ParseScript(std::string("# first\n10 expect ") + c.path + " " + c.value);
    try {
      CheckExpectPaths(lines, shape);
      EXPECT_TRUE(c.good) << c.path << " " << c.value << " was accepted";
    } catch (const ScriptError& e) {
      EXPECT_FALSE(c.good) << c.path << " " << c.value << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("script line 2: expect " + std::string(c.path)), std::string::npos)
          << e.what();
    }
  }
}

TEST(Expect, EveryRefusedPathIsNamed) {
  auto lines = ParseScript("10 expect Nothing 1\n20 expect MapName Town1\n30 expect PartyPos.9.X 1\n");
  try {
    CheckExpectPaths(lines, StateShape());
    ADD_FAILURE() << "accepted";
  } catch (const ScriptError& e) {
    // The whole text is compared, including the sorted list of keys, so a key added to the state's
    // top level has to be added here.
    EXPECT_EQ(std::string(e.what()),
              "script line 1: expect Nothing: the state has no key 'Nothing' (it has Dac, DefaultTileId, "
              "EncountersOn, EventFileName, ItemSlot, MapAnimValue, MapName, Mode, NextItemSlot, PartyMember, "
              "PartyPos, Prefs, TileFlags, TilesetIndex, Warp, XmsHandles)\n"
              "script line 3: expect PartyPos.9.X: 'PartyPos' has entries 1..3, not '9'");
  }
}

// The fixture game after a new game and four steps: the lead stands on
// (10, 9) of Town1, facing left.
class ExpectRun : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteFullGame(folder); }

  // `checks` is pasted between whole lines, so each check must end in a newline; an empty string
  // adds none. A check at +0 looks at the game at the moment of the shot.
  int Run(const std::string& checks) {
    const std::string script =
        "1000 key Enter\n3000 key Enter\n5000 key Right\n+100 key Down\n+100 key Down\n"
        "+100 key Left\n+300 shot " +
        (captures.Path() / "walk.png").string() + "\n" + checks + "+100 state " +
        (captures.Path() / "end.json").string() + "\n+100 quit\n";
    test::HeadlessGame hg(folder.Path(), script);
    ::testing::internal::CaptureStderr();
    // Capturing has to end before another capture can begin, as gtest holds one stderr capture at
    // a time.
    int code = test::RunHeadless(hg);
    err = ::testing::internal::GetCapturedStderr();
    return code;
  }

  // Shots and dumps go to a folder of their own, apart from the data files the game reads.
  test::TestFolder folder, captures;
  std::string err;
};

// Both spellings of the map name hold, so trailing spaces do not decide a match, and +9 equals 9
// because numbers are compared by value.
TEST_F(ExpectRun, ExpectationsThatHoldLeaveTheRunGood) {
  // Lines 1..7 walk and shoot; the checks are lines 8 on.
  EXPECT_EQ(Run("+0 expect MapName Town1\n"
                "+0 expect MapName \"Town1   \"\n"
                "+0 expect PartyPos.1.X 10\n"
                "+0 expect PartyPos.1.Y +9\n"
                "+0 expect PartyPos.1.Facing 3\n"
                "+0 expect Mode graphics\n"),
            0)
      << err;
  EXPECT_EQ(err.find("expect"), std::string::npos) << err;
}

TEST_F(ExpectRun, AFailedExpectationIsReportedAndTheRunGoesOnToExitOne) {
  EXPECT_EQ(Run("+0 expect PartyPos.1.X 11\n"
                "+0 expect MapName Town2\n"
                "+0 expect PartyPos.1.Y 9\n"),
            1);
  EXPECT_NE(err.find("veltorune: script line 8: expect PartyPos.1.X: expected 11, seen 10\n"), std::string::npos)
      << err;
  EXPECT_NE(err.find("veltorune: script line 9: expect MapName: expected \"Town2\", seen \"Town1\"\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("script line 10"), std::string::npos) << err;
  EXPECT_TRUE(fs::exists(captures.Path() / "end.json")) << "the run stopped at the failure";
}

TEST_F(ExpectRun, AFrameIsExpectedByTheChecksumItsShotReported) {
  ASSERT_EQ(Run(""), 0);
  const std::string marker = "walk.png: frame ";
  size_t at = err.find(marker);
  ASSERT_NE(at, std::string::npos) << err;
  // Takes what lies between the marker and the end of its line. With the marker at 20, its 16
  // characters and a 16-digit checksum, the newline is at 52, and 52 - 20 - 16 gives 16.
  const std::string checksum = err.substr(at + marker.size(), err.find('\n', at) - at - marker.size());
  EXPECT_EQ(checksum, FrameChecksum(ReadPng((captures.Path() / "walk.png").string())));

  // This is a second run from the start, so it holds only if the same script draws the same frame
  // again.
  EXPECT_EQ(Run("+0 expect frame " + checksum + "\n"), 0) << err;
  std::string other = checksum;
  // Swaps the last digit for another valid one (f becomes 0, 0 becomes 1), so the line still
  // parses but can't match.
  other.back() = other.back() == '0' ? '1' : '0';
  EXPECT_EQ(Run("+0 expect frame " + other + "\n"), 1);
  EXPECT_NE(err.find("script line 8: expect frame: expected " + other + ", seen " + checksum), std::string::npos)
      << err;
}

TEST_F(ExpectRun, TextIsLookedForOnTheShownTextScreen) {
  EXPECT_EQ(Run("+0 expect text \"Loading Map\"\n"), 1);
  EXPECT_NE(err.find("script line 8: expect text \"Loading Map\": the screen is in graphics"), std::string::npos)
      << err;

  // -DSCRN holds the start-up report on the text screen; its first row
  // begins the screen.
  test::HeadlessGame hg(folder.Path(),
                        "100 expect text \"XMS Identified\"\n"
                        "+0 expect text \"Loading Map <Town1.MAP>... done.\"\n"
                        "+0 expect text \"Joystick\"\n"
                        "+0 expect text \"Free Array Space\"\n+100 quit\n");
  // The switch must be set before RunHeadless starts the game.
  hg.game.commandTail = "-DSCRN";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(test::RunHeadless(hg), 1);
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("script line 1:"), std::string::npos) << err;
  EXPECT_EQ(err.find("script line 2:"), std::string::npos) << err;
  EXPECT_EQ(err.find("script line 4:"), std::string::npos) << err;
  EXPECT_NE(err.find("script line 3: expect text \"Joystick\": no row of the text screen holds it; the screen "
                     "shows:\n  | "),
            std::string::npos)
      << err;
  // The newline follows the text directly, so the row is listed without the blanks that fill it on
  // the screen.
  EXPECT_NE(err.find("  | XMS Identified\n"), std::string::npos) << err;
}

TEST_F(ExpectRun, AFailureCountsHoweverTheGameEnds) {
  // Out through the title menu's last entry and the credits: the game ends
  // itself, with no quit line.
  const std::string leave = "1000 key Enter\n3000 key Up\n+100 key Enter\n+3000 key Space\n+3000 key Space\n";
  // The same way out is played without a check and with one that fails at 100 ms, before the first
  // key. Only the failed check may change the exit code.
  for (const auto& [check, code] : {std::pair{"", 0}, std::pair{"100 expect MapName Nowhere\n", 1}}) {
    test::HeadlessGame hg(folder.Path(), check + leave);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(test::RunHeadless(hg), code) << check;
    ::testing::internal::GetCapturedStderr();
  }
}

}  // namespace
}  // namespace vr
