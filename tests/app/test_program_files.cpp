// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The real program and the files its command line names: --record writes
// nothing it should not, scripts are bounded, and bytes of data files reach
// the terminal escaped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_fixture.h"
#include "machine/text_screen.h"
#include "program/program.h"
#include "program_run.h"
#include "test_folder.h"
#include "world/map_file.h"
#include "world_fixture.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Every one of these is refused before the game starts, with exit code 2,
// and leaves the named files as they were.
TEST(ProgramFiles, ARecordingThatCannotBeMadeIsRefusedUpFront) {
  TestFolder work, outside;
  work.Write("play.script", "100 quit\n");
  outside.Write("victim", "precious");
  fs::create_symlink(outside.Path() / "victim", work.Path() / "link.script");
  fs::create_hard_link(work.Path() / "play.script", work.Path() / "hard.script");
  const std::string script = " --script " + Quoted(work.Path() / "play.script");
  struct Case {
    const char* what;
    std::string args;
  } cases[] = {
      {"the script itself", script + " --record " + Quoted(work.Path() / "play.script")},
      {"the script by another spelling", script + " --record " + Quoted(work.Path() / "." / "play.script")},
      {"the script by a hard link", script + " --record " + Quoted(work.Path() / "hard.script")},
      {"a link", " --record " + Quoted(work.Path() / "link.script")},
      {"a folder", " --record " + Quoted(work.Path())},
      {"a missing folder", " --record " + Quoted(work.Path() / "missing" / "rec.script")},
      {"with --headless", " --headless --record " + Quoted(work.Path() / "new.script")},
  };
  for (const Case& c : cases) {
    ProgramRun r = RunTheProgram("--data " + Quoted(BuiltDemoFolder()) + c.args, "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.code, 2) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("record"), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(work.Read("play.script"), "100 quit\n") << c.what;
    EXPECT_EQ(outside.Read("victim"), "precious") << c.what;
    EXPECT_FALSE(fs::exists(work.Path() / "new.script")) << c.what;
  }
}

// A line of a script never writes over the script itself, however it is
// named, nor into a folder of the game folder (where the game's own files
// lie, the settings file among them); the game folder's top level and
// folders elsewhere take captures.
TEST(ProgramFiles, ScriptLinesNeverWriteOverTheScriptOrTheGamesFiles) {
  TestFolder work, game;
  fs::copy(BuiltDemoFolder(), game.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  work.Write("play.script", "");
  fs::create_hard_link(work.Path() / "play.script", work.Path() / "hard.script");
  fs::create_symlink(game.Path() / "Maps", work.Path() / "maps-link");
  const std::string settings = game.Read("Data/SPrefs.DAT");
  struct Target {
    const char* what;
    fs::path path;
    const char* refusal;  // empty: written
  } targets[] = {
      {"the script itself", work.Path() / "play.script", "it is the script being played"},
      {"the script by a hard link", work.Path() / "hard.script", "it is the script being played"},
      {"the game's settings file", game.Path() / "Data" / "SPrefs.DAT", "it lies in a folder of the game folder"},
      {"a new file in a folder of the game", game.Path() / "Maps" / "new.x", "it lies in a folder of the game folder"},
      {"a folder of the game through a link", work.Path() / "maps-link" / "new.x",
       "it lies in a folder of the game folder"},
      {"the game folder's top level", game.Path() / "top.x", ""},
      {"a folder elsewhere", work.Path() / "out.x", ""},
  };
  for (const char* action : {"shot", "text", "state", "savestate"}) {
    for (const Target& t : targets) {
      const std::string script = std::string("3000 ") + action + " " + t.path.string() + "\n3100 quit\n";
      std::ofstream(work.Path() / "play.script", std::ios::trunc) << script;  // in place: the hard link stays
      ProgramRun r = RunTheProgram("--headless --start-map Town1 --data " + Quoted(game.Path()) + " --script " +
                                   Quoted(work.Path() / "play.script"));
      const std::string what = std::string(action) + " to " + t.what;
      if (*t.refusal) {
        EXPECT_EQ(r.code, 2) << what << ": " << r.err;
        EXPECT_NE(r.err.find("script line 1: " + std::string(action) + " " + t.path.string() + ": " + t.refusal),
                  std::string::npos)
            << what << ": " << r.err;
        EXPECT_EQ(work.Read("play.script"), script) << what;
      } else {
        EXPECT_EQ(r.code, 0) << what << ": " << r.err;
        EXPECT_TRUE(fs::exists(t.path)) << what;
        fs::remove(t.path);
      }
      EXPECT_EQ(game.Read("Data/SPrefs.DAT"), settings) << what;
      EXPECT_FALSE(fs::exists(game.Path() / "Maps" / "new.x")) << what;
    }
  }
}

// A save folder that cannot hold the settings is refused before the game
// starts, with the reason, instead of failing (or being ignored) at the end.
TEST(ProgramFiles, AnUnusableSaveFolderIsRefusedUpFront) {
  TestFolder work;
  work.Write("file", "x");
  struct Case {
    const char* what;
    std::string args;
    const char* reason;
  } cases[] = {
      {"an empty name", " --save-dir ''", "an empty name is no folder"},
      {"a file", " --save-dir " + Quoted(work.Path() / "file"), "is not a folder"},
      {"a missing parent", " --save-dir " + Quoted(work.Path() / "a/b"), "does not exist"},
  };
  for (const Case& c : cases) {
    ProgramRun r = RunTheProgram("--headless --data " + Quoted(BuiltDemoFolder()) + c.args);
    EXPECT_EQ(r.code, 2) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.what << ": " << r.err;
  }
  EXPECT_FALSE(fs::exists(work.Path() / "a"));
}

// The window cannot open here (no display): the recording, new or old, is
// not touched.
TEST(ProgramFiles, ARecordingIsMadeOnlyOnceTheWindowIsOpen) {
  TestFolder work;
  work.Write("old.script", "# an earlier recording\n");
  for (const char* name : {"old.script", "new.script"}) {
    ProgramRun r = RunTheProgram("--data " + Quoted(BuiltDemoFolder()) + " --record " + Quoted(work.Path() / name),
                                 "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1) << r.err;
  }
  EXPECT_EQ(work.Read("old.script"), "# an earlier recording\n");
  EXPECT_FALSE(fs::exists(work.Path() / "new.script"));
}

TEST(ProgramFiles, AHeadlessRunEndsSoonWhateverItsScriptSays) {
  TestFolder work;
  work.Write("far.script", "999999999999 quit\n");
  ProgramRun r = RunTheProgram("--headless --data " + Quoted(BuiltDemoFolder()) + " --script " +
                               Quoted(work.Path() / "far.script"));
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("more than a day"), std::string::npos) << r.err;
  r = RunTheProgram("--headless --data " + Quoted(BuiltDemoFolder()) + " --script /dev/zero");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("/dev/zero"), std::string::npos) << r.err;
}

// Games played at once on one folder each save their settings on leaving;
// none of them may end on an error, and the file stays whole.
TEST(ProgramFiles, GamesOnOneFolderNeverBreakEachOther) {
  TestFolder game, work;
  fs::copy(BuiltDemoFolder(), game.Path(), fs::copy_options::recursive);
  // Without a sound card each game writes the audio setting back as 0.
  std::string settings = game.Read("Data/SPrefs.DAT");
  settings.replace(settings.find("0004:-1"), 7, "0004:0");
  work.Write(
      "credits.script",
      "2500 key Enter\n+2600 key Down\n+200 key Down\n+200 key Down\n+200 key Enter\n+1500 key Enter\n+2000 quit\n");
  const std::string args =
      "--headless --data " + Quoted(game.Path()) + " --script " + Quoted(work.Path() / "credits.script");
  std::vector<std::thread> runs;
  std::vector<ProgramRun> results(12);
  for (ProgramRun& r : results) runs.emplace_back([&r, &args] { r = RunTheProgram(args); });
  for (std::thread& t : runs) t.join();
  for (const ProgramRun& r : results) {
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("Error code"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Thanks for your interest in the demo!"), std::string::npos);
  }
  EXPECT_EQ(game.Read("Data/SPrefs.DAT"), settings);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(game.Path() / "Data")) entries += !e.path().empty();
  EXPECT_EQ(entries, 1);
}

// A warp to a map whose name holds an escape sequence: the error line on
// standard error and the text echo show it escaped.
TEST(ProgramFiles, DataBytesReachTheTerminalEscaped) {
  TestFolder game;
  WriteFullGame(game);
  MapFileData town = PatternMap(1);
  town.warps[0] = {1, 1, 75, 60, 5, 5, "\x1b[2J\x07"};
  WriteMap(game, "Town1", town);
  HeadlessGame hg(game.Path(), "1000 key Enter\n3000 key Enter\n5000 key Right\n9000 key Enter\n");
  std::ostringstream echo, err;
  hg.machine.Text().SetEcho(&echo);
  std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
  const int code = RunHeadless(hg);
  std::cerr.rdbuf(saved);
  EXPECT_EQ(code, 0);
  EXPECT_NE(err.str().find("Maps/\\x1B[2J\\x07"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find('\x1b'), std::string::npos);
  EXPECT_NE(echo.str().find("Error code: 53"), std::string::npos);

  TextScreen screen;
  std::ostringstream out;
  screen.SetEcho(&out);
  screen.Print("a\x1b[2Jb\nc\x9b", true);
  EXPECT_EQ(out.str(), "a\\x1B[2Jb\nc\\x9B\n");
}

}  // namespace
}  // namespace vr::test
