// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The command line of veltorune-tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "cli.h"
#include "tool_fixture.h"

namespace vr::test {
namespace {

namespace fs = std::filesystem;

// The commands as help lists them: the lines "  NAME [--OPTION ...] WORDS".
std::vector<std::string> ListedCommands() {
  std::vector<std::string> names;
  std::istringstream lines(RunTool({"help"}).out);
  for (std::string line; std::getline(lines, line);) {
    // Commands are indented by two blanks. Lines with six or more are skipped as further text, and
    // so are lines with less indentation.
    if (line.rfind("  ", 0) != 0 || line.rfind("      ", 0) == 0) continue;
    std::string name;
    std::istringstream words(line);
    // Collects the leading words that belong to the name and stops at the first that looks like an
    // option or an argument: "[--palette" has a bracket, "IN.png" and "GAMEDIR" begin with a
    // capital. "translate apply" keeps both of its words this way.
    for (std::string w; words >> w && w[0] >= 'a' && w[0] <= 'z' && w.find('.') == std::string::npos &&
                        w.find_first_of("[|") == std::string::npos;)
      name += (name.empty() ? "" : " ") + w;
    names.push_back(name);
  }
  return names;
}

// The part of a documentation file between two lines, and where to put the
// text the tool would write there when they differ.
std::string Section(const std::string& text, const std::string& from, const std::string& to) {
  size_t start = text.find(from);
  if (start == std::string::npos) return "";
  size_t end = text.find(to, start + from.size());
  // The result includes the opening line but not the closing one, so the generated text has to
  // begin with that opening line as well. Without a closing line the section runs to the end of
  // the file, and without an opening line it is empty.
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void ExpectDocumented(const std::string& file, const std::string& from, const std::string& to,
                      const std::string& generated) {
  const std::string written = Section(ReadHostText(fs::path(VELTORUNE_SOURCE_DIR) / file), from, to);
  if (written == generated) return;
  const fs::path expected = fs::path(VELTORUNE_BINARY_DIR) / (fs::path(file).filename().string() + ".expected");
  // The stream is a temporary that is closed at the end of this statement, so the file is complete
  // before the failure names it. It goes to the build folder, for example as MODDING.md.expected,
  // and leaves the documentation untouched.
  std::ofstream(expected) << generated;
  ADD_FAILURE() << file << " differs from the tool's command table; the section as the table gives it is in "
                << expected << " (put it in place of the old one)";
}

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
  const std::vector<std::string> commands = ListedCommands();
  // Guards the loop below: if the help changed its layout and no names were found, the loop would
  // run over nothing and pass.
  EXPECT_GE(commands.size(), 15u);
  for (const char* cmd : {"import-picture", "import-map", "check", "walk-scripts", "translate apply", "web", "help"})
    EXPECT_NE(std::find(commands.begin(), commands.end(), cmd), commands.end()) << cmd;
  for (const std::string& cmd : commands) {
    // A name of two words, such as "translate apply", is passed as one argument.
    ToolRun r = RunTool({"help", cmd});
    EXPECT_EQ(r.code, 0) << cmd;
    EXPECT_EQ(r.out.rfind(std::string("usage: veltorune-tool ") + cmd, 0), 0u) << r.out;
    // The blank after the name demands that the example shows the command with at least one
    // argument.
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
  // Exit code 2 marks a command line that was refused, as opposed to 1 for a command that ran and
  // failed. In the case with "--" alone, that word only ends the options and does not count as an
  // argument, hence "not 0".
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
      {{"import-picture", "--palette"}, "--palette takes NAME"},
      {{"check", "-x"}, "check has no option -x"},
      {{"check", "--"}, "check takes 1 argument, not 0"},
      {{"web", "--title"}, "--title takes TEXT"},
      {{"translate", "frobnicate"}, "translate takes one of: extract, update, apply"},
  };
  for (const Case& c : cases) {
    ToolRun r = RunTool(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
}

// What the command line takes besides: an option's value after "=", words
// after "--" even when they begin with a dash.
TEST(ToolCli, OptionsAndWordsInEverySpellingReachTheCommand) {
  TestFolder f;
  // The proof that the words were understood is the kind of failure: exit code 1 and a message
  // about the missing folder or file mean that parsing had succeeded. The folder stays empty so
  // that none.png cannot be found.
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"check", "--", "-x"}, "-x: no such game folder"},
      {{"import-picture", "--palette=Nope", P(f, "none.png"), f.Path().string()}, "none.png"},
  };
  for (const Case& c : cases) {
    ToolRun r = RunTool(c.args);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
}

TEST(ToolCli, ManualPageAndGuideListTheCommandsAsTheToolDoes) {
  // A difference is recorded without ending the test, so the guide below is compared even when the
  // manual page is out of date.
  ExpectDocumented("packaging/veltorune-tool.1", ".SH COMMANDS\n", ".SH EXIT STATUS", tool::ManPageCommands());
  ExpectDocumented("docs/MODDING.md", "| command | what it does |\n", "\n`veltorune-tool help COMMAND`",
                   tool::MarkdownCommands());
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
    // The missing inputs are all called none with differing extensions, so this one pattern shows
    // for each command that the message names the input and not the output.
    EXPECT_NE(r.err.find("none."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("file not found"), std::string::npos) << r.err;
  }
}

TEST(ToolCli, OutputIntoAMissingFolderWritesNothing) {
  TestFolder f;
  // The input exists, which leaves the missing output folder as the reason to fail. The tool must
  // not create that folder on its own.
  f.Write("p.gpl", "GIMP Palette\n1 2 3\n");
  ToolRun r = RunTool({"import-palette", P(f, "p.gpl"), P(f, "nowhere/p.PAL")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
  EXPECT_FALSE(f.Exists("nowhere"));
}

}  // namespace
}  // namespace vr::test
