// The command line of veltorune-tool.
#include <gtest/gtest.h>

#include "test_tool_fixture.h"

namespace vr::test {
namespace {

// The newline in the search string means that the usage must end its line, with nothing after the
// arguments.
TEST(ToolCli, HelpListsEveryCommandWithOneLineEach) {
  ToolRun r = RunTool({"help"});
  EXPECT_EQ(r.code, 0);
  for (const char* cmd : {"import-picture IN.png OUT.GPX OUT.PAL", "export-picture IN.GPX IN.PAL OUT.png",
                          "import-palette IN.gpl OUT.PAL", "export-palette IN.PAL OUT.gpl", "import-map IN.tmx GAMEDIR",
                          "export-map GAMEDIR NAME OUT.tmx", "import-font IN.png OUT.FNT", "export-font IN.FNT OUT.png",
                          "check GAMEDIR", "help"})
    EXPECT_NE(r.out.find(std::string("  ") + cmd + "\n"), std::string::npos) << cmd;
}

// Exit code 2 is for a command line that cannot be run, and 1, in the tests below, for a command
// that ran and failed. The wording follows the count: "1 argument" but "2 arguments".
TEST(ToolCli, CommandLineMistakesExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{}, "usage: veltorune-tool COMMAND"},
      {{"frobnicate"}, "unknown command \"frobnicate\""},
      {{"import-palette", "a.gpl"}, "import-palette takes 2 arguments, not 1\nusage: veltorune-tool import-palette IN.gpl OUT.PAL"},
      {{"check"}, "check takes 1 argument, not 0"},
      {{"check", "a", "b"}, "check takes 1 argument, not 2"},
  };
  for (const Case& c : cases) {
    ToolRun r = RunTool(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
}

TEST(ToolCli, MissingInputFileIsAnErrorNamingIt) {
  TestFolder f;
  // The first element names its type because the loop's list type cannot be deduced from nested
  // braces alone. The last command takes a folder as its output, hence the bare path.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"import-palette", P(f, "none.gpl"), P(f, "x.PAL")},
        {"export-palette", P(f, "none.PAL"), P(f, "x.gpl")},
        {"import-picture", P(f, "none.png"), P(f, "x.GPX"), P(f, "x.PAL")},
        {"export-font", P(f, "none.FNT"), P(f, "x.png")},
        {"import-map", P(f, "none.tmx"), f.Path().string()}}) {
    ToolRun r = RunTool(args);
    EXPECT_EQ(r.code, 1);
    // Each missing input is called "none" with some extension, so this finds the file's name in
    // the message whatever the command.
    EXPECT_NE(r.err.find("none."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("file not found"), std::string::npos) << r.err;
  }
}

TEST(ToolCli, OutputIntoAMissingFolderWritesNothing) {
  TestFolder f;
  // The palette itself is valid, which leaves the output folder as the only cause of failure.
  f.Write("p.gpl", "GIMP Palette\n1 2 3\n");
  ToolRun r = RunTool({"import-palette", P(f, "p.gpl"), P(f, "nowhere/p.PAL")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
  // The tool must not create the folder to make room for its output.
  EXPECT_FALSE(f.Exists("nowhere"));
}

}  // namespace
}  // namespace vr::test
