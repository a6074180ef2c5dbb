// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "base/prefs.h"
#include "machine/errors.h"
#include "machine/keys.h"
#include "machine/script.h"
#include "program/program.h"
#include "test_folder.h"

namespace vr {
namespace {

// Feeds script text to ParseScript and checks the times, keys, capture kinds and paths of the
// lines it returns, or the ScriptError it throws. Tests that also read the error's message share
// one pattern: ADD_FAILURE after the call records a text that was wrongly accepted, and the catch
// block looks into what(). Times are written in milliseconds and come back in microseconds.
// ReadScriptFile is tried on real paths, and the last test runs a whole headless game for each
// pairing of a capture kind with an unwritable target.
TEST(Script, ParsesTimesActionsAndComments) {
  // Nine lines go in and seven come out: the comment line and the blank line leave no entry.
  auto lines = ParseScript(
      "# a comment\n"
      "100 key Enter\n"
      "+50 key a   # trailing comment\n"
      "\n"
      "+0 shot out.png\n"
      "400 text t.txt\r\n"
      "500 state s.json\n"
      "600 key #\n"
      "+10 quit\n");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].timeUs, 100000);
  // A "+" time counts from the line before it: 100 ms + 50 ms = 150000 us.
  EXPECT_EQ(lines[1].timeUs, 150000);
  EXPECT_EQ(lines[1].key, (BiosKey{'a', 0}));
  EXPECT_EQ(lines[2].action, ScriptLine::Action::Capture);
  EXPECT_EQ(lines[2].capture, CaptureKind::Shot);
  EXPECT_EQ(lines[2].path, "out.png");
  // This line ends in CR LF, so the carriage return must not end up in the file name.
  EXPECT_EQ(lines[3].path, "t.txt");
  EXPECT_EQ(lines[3].capture, CaptureKind::Text);
  EXPECT_EQ(lines[4].capture, CaptureKind::State);
  // Here '#' is the key itself, so the parser cannot simply cut a line at every '#'.
  EXPECT_EQ(lines[5].key, (BiosKey{'#', 0}));
  EXPECT_EQ(lines[6].action, ScriptLine::Action::Quit);
  EXPECT_EQ(lines[6].timeUs, 610000);
}

TEST(Script, EveryCaptureKindIsReadByItsWord) {
  for (const CaptureKindName& kind : kCaptureKinds) {
    // The text has no newline at its end, so a last line left unterminated has to count too.
    auto lines = ParseScript("10 " + std::string(kind.action) + " out");
    ASSERT_EQ(lines.size(), 1u) << kind.action;
    EXPECT_EQ(lines[0].action, ScriptLine::Action::Capture) << kind.action;
    EXPECT_EQ(lines[0].capture, kind.kind) << kind.action;
    // Looking the word up from the kind must give the same word back, which keeps both directions
    // of the table in step.
    EXPECT_EQ(CaptureActionName(kind.kind), kind.action);
  }
}

TEST(Script, StateLinesNameTheirFile) {
  auto lines = ParseScript("10 savestate a.vrstate\n20 loadstate b.vrstate\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].action, ScriptLine::Action::SaveState);
  EXPECT_EQ(lines[0].path, "a.vrstate");
  EXPECT_EQ(lines[1].action, ScriptLine::Action::LoadState);
  EXPECT_EQ(lines[1].path, "b.vrstate");
}

TEST(Script, RejectsBadLinesNamingThem) {
  // In order: a time that is no number, an unknown key, an unknown action, a missing path, a word
  // too many after quit, a missing state name, two state names, a time that runs backwards, and a
  // time alone.
  const char* bad[] = {"x key Enter",      "10 key Nope",        "10 jump", "10 shot", "10 quit now", "10 savestate",
                       "10 loadstate a b", "20 key a\n10 key b", "10"};
  for (const char* text : bad) {
    try {
      ParseScript(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("script line"), std::string::npos);
    }
  }
}

// A NUL byte anywhere in a line, a comment's included, is refused in its
// own words, and the message is not cut short at it.
TEST(Script, ALineWithANulByteIsRefusedInItsOwnWords) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the literal's full length. As a plain C string each text would end at its
  // NUL and the parser would never see that byte.
  for (std::string_view text : {"10 key Right\0x\n"sv, "10 key a\n20 key \0\n"sv, "# a \0 comment\n10 quit\n"sv,
                                "10 shot a\0.png\n"sv, "10 expect MapName \"Town\0\"\n"sv}) {
    // The expected line number is 2 when the first newline comes before the NUL, as in "10 key
    // a\n20 key \0\n", and otherwise 1. This is enough because no NUL here lies beyond the second
    // line.
    const std::string line = text.find('\n') < text.find('\0') ? "2" : "1";
    try {
      ParseScript(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), "script line " + line + ": the line holds a NUL byte; a script is text");
    }
  }
}

TEST(Script, AByteOrderMarkIsNotPartOfTheFirstLine) {
  // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
  // and the "100" would become part of it.
  auto lines = ParseScript(
      "\xEF\xBB\xBF"
      "100 key Enter\n200 quit\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].timeUs, 100000);
  EXPECT_THROW(ParseScript("100 key Enter\n\xEF\xBB\xBF"
                           "200 quit\n"),
               ScriptError);  // only at the start
}

// A time may have up to three decimals of a millisecond: a recording keeps
// the microsecond of the game's clock a key came at.
TEST(Script, TimesTakeUpToThreeDecimals) {
  const struct {
    const char* script;
    int64_t last;  // the last line's time in microseconds
  } good[] = {{"1.5 quit", 1500},
              {"1.25 quit", 1250},
              {"1.005 quit", 1005},
              {"0.001 quit", 1},
              {"100 key a\n+0.5 quit", 100500},
              {"100.25 key a\n+1.75 quit", 102000}};
  // The last line is the one checked, so the "+" cases test the sum: 100 ms + 0.5 ms gives 100500
  // us.
  for (const auto& c : good) EXPECT_EQ(ParseScript(c.script).back().timeUs, c.last) << c.script;
  // Refused are a fourth decimal, a point without digits on both sides, a second point, a comma
  // and a sign within the decimals.
  for (const char* bad : {"1.0005 quit", "1. quit", ".5 quit", "1.5.0 quit", "1,5 quit", "+.5 quit", "1.-5 quit"})
    EXPECT_THROW(ParseScript(bad), ScriptError) << bad;
  EXPECT_THROW(ParseScript("100.5 key a\n100.4 quit"), ScriptError);  // backwards by a tenth
}

// A line more than a day after the start is refused, however its time is
// written, so that a headless run ends in bounded time and no sum of
// "+MS" times can overflow.
TEST(Script, NoLineLiesMoreThanADayAfterTheStart) {
  // 86400000 ms is 24 * 60 * 60 * 1000, and a line exactly at the limit is still accepted.
  EXPECT_EQ(ParseScript("86400000 quit").back().timeUs, kMaxScriptTimeMs * 1000);
  // The limit holds for the summed time, not the written one: 86399999 + 1 just reaches it, while
  // 86400000 + 1 below is refused.
  EXPECT_EQ(ParseScript("86399999 key a\n+1 quit").back().timeUs, kMaxScriptTimeMs * 1000);
  std::string manyPluses;
  for (int i = 0; i < 20; ++i) manyPluses += "+999999999999 key a\n";
  for (const std::string& text : {std::string("86400001 quit"), std::string("86400000 key a\n+1 quit"),
                                  std::string("999999999999 quit"), manyPluses}) {
    try {
      ParseScript(text);
      // Only the first 40 characters are shown, as manyPluses runs to twenty lines.
      ADD_FAILURE() << "accepted: " << text.substr(0, 40);
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("more than a day"), std::string::npos) << e.what();
    }
  }
}

TEST(Script, AScriptFileIsARegularFileOfBoundedSize) {
  test::TestFolder dir;
  dir.Write("ok.script", "100 quit\n");
  EXPECT_EQ(ReadScriptFile((dir.Path() / "ok.script").string()).size(), 1u);
  // One byte over the limit, and all of it '#', so the content is a mere comment and only the size
  // can be the ground for refusal.
  dir.Write("huge.script", std::string(kMaxScriptBytes + 1, '#'));
  // Nobody writes to this FIFO. A plain blocking open for reading would wait for a writer, and the
  // test would hang instead of failing.
  mkfifo((dir.Path() / "fifo.script").c_str(), 0600);
  for (const std::string& path : {std::string("/dev/zero"), (dir.Path() / "huge.script").string(),
                                  (dir.Path() / "fifo.script").string(), (dir.Path() / "missing").string()}) {
    try {
      ReadScriptFile(path);
      ADD_FAILURE() << "read " << path;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

// A capture that cannot be written stops the run with exit code 2, before
// the script goes on; nothing in the capture's place is touched.
TEST(Script, ACaptureThatCannotBeWrittenStopsTheRun) {
  namespace fs = std::filesystem;
  // make puts the obstacle into the folder it is given and returns the path the script will name.
  struct Target {
    const char* what;
    std::function<fs::path(const fs::path& dir)> make;
  } targets[] = {
      {"missing folder", [](const fs::path& d) { return d / "missing" / "x"; }},
      {"a folder",
       [](const fs::path& d) {
         fs::create_directories(d / "folder" / "inside");
         return d / "folder";
       }},
      {"a FIFO",
       [](const fs::path& d) {
         mkfifo((d / "fifo").c_str(), 0600);
         return d / "fifo";
       }},
      {"a link",
       [](const fs::path& d) {
         // The link dangles: "elsewhere" is never made, so a capture written through the link
         // would create it, which the last check below would notice.
         fs::create_symlink(d / "elsewhere", d / "link");
         return d / "link";
       }},
  };
  for (const CaptureKindName& kind : kCaptureKinds) {
    const std::string action(kind.action);
    for (const Target& t : targets) {
      // Fresh folders for each pairing, so that an after.txt or a target left by one run cannot
      // decide the next.
      test::TestFolder game, dir;
      game.Write("Data/SPrefs.DAT", EncodePrefs(test::kFixturePrefs));
      game.Write("Maps/Town1.MAP", test::MinimalMapText());
      const fs::path target = t.make(dir.Path());
      // symlink_status does not follow links, so the link is seen as a link, and a missing path
      // yields a type of its own instead of an exception. The same value must come back after the
      // run.
      const auto type = fs::symlink_status(target).type();
      // The capture under test comes at 100 ms. The text capture at 200 ms goes to a writable
      // place, so after.txt appears only if the script went on past the failure.
      test::HeadlessGame hg(game.Path(), "100 " + action + " " + target.string() + "\n" + "200 text " +
                                             (dir.Path() / "after.txt").string() + "\n300 quit\n");
      hg.game.commandTail = "-DSCRN";  // the report waits on screen meanwhile
      EXPECT_EQ(test::RunHeadless(hg), 2) << action << " to " << t.what;
      EXPECT_EQ(fs::symlink_status(target).type(), type) << action << " to " << t.what;
      EXPECT_FALSE(fs::exists(dir.Path() / "after.txt")) << action << " to " << t.what;
      EXPECT_FALSE(fs::exists(dir.Path() / "elsewhere")) << action << " to " << t.what;
    }
  }
}

}  // namespace
}  // namespace vr
