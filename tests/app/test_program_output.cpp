// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The real program, run headless: what it prints on standard output is the
// text screen as written, line for line, so a start-up report reads in a
// terminal or a log as it does on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_run.h"
#include "test_folder.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;

TEST(ProgramOutput, TheStartUpReportIsEchoedLineForLine) {
  TestFolder game;
  fs::copy(BuiltDemoFolder(), game.Path(), fs::copy_options::recursive);
  TestFolder work;
  work.Write("quit.script", "300 quit\n");
  ProgramRun r = RunTheProgram("--headless --data '" + game.Path().string() + "' --script '" +
                               (work.Path() / "quit.script").string() + "'");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "Free Array Space: 468545\n"
            "Available Unused Stack Space: 14584\n"
            "\n"
            "VGA Card Identified\n"
            "Processor Identified\n"
            "No SoundBlaster Identified\n"
            "XMS Identified\n"
            "\n"
            "Number of Free XMS Handles: 32\n"
            "Total Ammount of Free XMS: 16384 Kilobytes\n"
            "\n"
            "Allocating XMS Handles... done.\n"
            "Initializing Program Data... done.\n"
            "Initializing Item Data... done.\n"
            "Loading Map <Town1.MAP>... done.\n"
            "\n"
            "Pixel Skip: 2\n"
            "VSync Enabled\n"
            "KeyBuffer Clearing Enabled\n"
            "Audio Disabled\n"
            "Control Setting: Keyboard\n");
}

// A run-time error is told on stderr as well as on the error screen, with
// the file and the line where the game knows them, whatever its number.
TEST(ProgramOutput, EveryRunTimeErrorIsToldOnStderr) {
  struct Case {
    const char* what;
    const char* settings;
    const char* told;
  } cases[] = {
      {"62, a settings file cut short", "0001:2\r\n0002:-1\r\n",
       "veltorune: run-time error 62: Data\\SPrefs.DAT, line 3: the file ends where the game reads another field"},
      {"6, a value past 16 bits", "0001:99999\r\n0002:-1\r\n0003:-1\r\n0004:0\r\n0005:1\r\n",
       "veltorune: run-time error 6: Data\\SPrefs.DAT, line 1: the number 99999 does not fit 16 bits"},
      {"53, a missing settings file", nullptr, "veltorune: run-time error 53: "},
  };
  for (const Case& c : cases) {
    TestFolder game;
    fs::copy(BuiltDemoFolder(), game.Path(), fs::copy_options::recursive);
    if (c.settings) game.Write("Data/SPrefs.DAT", c.settings);
    else fs::remove(game.Path() / "Data/SPrefs.DAT");
    TestFolder work;
    work.Write("key.script", "5000 key Enter\n");
    ProgramRun r = RunTheProgram("--headless --data '" + game.Path().string() + "' --script '" +
                                 (work.Path() / "key.script").string() + "'");
    EXPECT_EQ(r.code, 0) << c.what;
    EXPECT_NE(r.err.find(c.told), std::string::npos) << c.what << ": " << r.err;
  }
}

}  // namespace
}  // namespace vr::test
