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

}  // namespace
}  // namespace vr::test
