// The command line of veltorune-tool.
#include <gtest/gtest.h>

#include "tool_fixture.h"

namespace vr::test {
namespace {

const char* const kCommands[] = {"import-picture", "export-picture", "import-palette", "export-palette", "import-map",
                                 "export-map",     "import-font",    "export-font",    "check",          "help"};

TEST(ToolCli, HelpListsEveryCommandWithItsUse) {
  ToolRun r = RunTool({"help"});
  EXPECT_EQ(r.code, 0);
  for (const char* cmd :
       {"import-picture [--palette NAME] [--force] IN.png GAMEDIR", "export-picture [--force] IN.GPX IN.PAL OUT.png",
        "import-palette [--force] IN.gpl|IN.png OUT.PAL", "export-palette [--force] IN.PAL OUT.gpl",
        "import-map [--force] [--new] IN.tmx... GAMEDIR", "export-map [--force] GAMEDIR NAME OUT",
        "import-font [--force] IN.png OUT.FNT", "export-font [--force] IN.FNT OUT.png", "check GAMEDIR",
        "help [COMMAND]"})
    EXPECT_NE(r.out.find(std::string("  ") + cmd + "\n"), std::string::npos) << cmd;
}

TEST(ToolCli, HelpOfACommandShowsItsUseAndAnExampleOfIt) {
  for (const char* cmd : kCommands) {
    ToolRun r = RunTool({"help", cmd});
    EXPECT_EQ(r.code, 0) << cmd;
    EXPECT_EQ(r.out.rfind(std::string("usage: veltorune-tool ") + cmd, 0), 0u) << r.out;
    EXPECT_NE(r.out.find(std::string("\nexample:\n  veltorune-tool ") + cmd + " "), std::string::npos) << r.out;
  }
  EXPECT_NE(RunTool({"help", "import-map"}).out.find("  --force         replace output files that hold something else"),
            std::string::npos);
  // What a crash part way through putting the maps in place can leave.
  EXPECT_NE(
      RunTool({"help", "import-map"}).out.find("the old files then stay\nbeside them as .NAME.<16 hex digits>.old"),
      std::string::npos);
  ToolRun r = RunTool({"help", "frobnicate"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("help takes one command name"), std::string::npos) << r.err;
}

TEST(ToolCli, CommandLineMistakesExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{}, "usage: veltorune-tool COMMAND"},
      {{"frobnicate"}, "unknown command \"frobnicate\""},
      {{"import-palette", "a.gpl"},
       "import-palette takes 2 arguments, not 1\nusage: veltorune-tool import-palette [--force] IN.gpl|IN.png OUT.PAL"},
      {{"check"}, "check takes 1 argument, not 0"},
      {{"check", "a", "b"}, "check takes 1 argument, not 2"},
      {{"check", "--force", "a"}, "check has no option --force"},
      {{"import-map", "game"}, "import-map takes at least 2 arguments, not 1"},
      {{"import-picture", "a.png", "game", "--palette"}, "--palette takes NAME"},
  };
  for (const Case& c : cases) {
    ToolRun r = RunTool(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
}

TEST(ToolCli, MissingInputFileIsAnErrorNamingIt) {
  TestFolder f;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"import-palette", P(f, "none.gpl"), P(f, "x.PAL")},
        {"export-palette", P(f, "none.PAL"), P(f, "x.gpl")},
        {"import-picture", P(f, "none.png"), f.Path().string()},
        {"export-font", P(f, "none.FNT"), P(f, "x.png")},
        {"import-map", P(f, "none.tmx"), f.Path().string()}}) {
    ToolRun r = RunTool(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("none."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("file not found"), std::string::npos) << r.err;
  }
}

TEST(ToolCli, OutputIntoAMissingFolderWritesNothing) {
  TestFolder f;
  f.Write("p.gpl", "GIMP Palette\n1 2 3\n");
  ToolRun r = RunTool({"import-palette", P(f, "p.gpl"), P(f, "nowhere/p.PAL")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
  EXPECT_FALSE(f.Exists("nowhere"));
}

}  // namespace
}  // namespace vr::test
