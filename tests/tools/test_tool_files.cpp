// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What the tool's commands open and what they replace: only regular files
// are read, never waited on and never past a sane size; an output never
// replaces something that is not a regular file, one of the command's own
// inputs or another output of the same command.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tool_fixture.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;

const char* kGpl = "GIMP Palette\n1 2 3\n";

TEST(ToolFiles, InputsThatAreNotRegularFilesOrTooLargeAreRefusedAtOnce) {
  TestFolder f;
  ASSERT_EQ(mkfifo(P(f, "fifo.gpl").c_str(), 0600), 0);
  fs::create_directory(f.Path() / "folder.gpl");
  f.Write("huge.gpl", "");
  fs::resize_file(f.Path() / "huge.gpl", std::uintmax_t{64} << 20);  // sparse
  struct Case {
    std::string input, expected;
  } cases[] = {
      {P(f, "fifo.gpl"), "is a FIFO, not a file"},
      {"/dev/zero", "is a device, not a file"},
      {P(f, "folder.gpl"), "is a folder, not a file"},
      {P(f, "huge.gpl"), "is larger than 16777216 bytes"},
  };
  for (const Case& c : cases) {
    // A FIFO with no writer would block a reader forever: this returns.
    ToolRun r = RunTool({"import-palette", c.input, P(f, "out.PAL")});
    EXPECT_EQ(r.code, 1) << c.input;
    EXPECT_NE(r.err.find(c.input + ": " + c.expected), std::string::npos) << r.err;
    EXPECT_FALSE(f.Exists("out.PAL"));
  }
  // The picture reader and the XML reader take the same road.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"import-picture", P(f, "fifo.gpl"), f.Path().string()},
        {"import-map", P(f, "fifo.gpl"), f.Path().string()}}) {
    ToolRun r = RunTool(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is a FIFO, not a file"), std::string::npos) << r.err;
  }
}

TEST(ToolFiles, AnOutputThatIsNotARegularFileIsLeftAlone) {
  TestFolder f, outside;
  f.Write("p.gpl", kGpl);
  outside.Write("victim.txt", "keep me");
  ASSERT_EQ(mkfifo(P(f, "fifo.PAL").c_str(), 0600), 0);
  fs::create_symlink(outside.Path() / "victim.txt", f.Path() / "link.PAL");
  fs::create_directory(f.Path() / "folder.PAL");
  for (const char* target : {"fifo.PAL", "link.PAL", "folder.PAL"}) {
    ToolRun r = RunTool({"import-palette", P(f, "p.gpl"), P(f, target)});
    EXPECT_EQ(r.code, 1) << target;
    EXPECT_NE(r.err.find(P(f, target)), std::string::npos) << r.err;
  }
  EXPECT_EQ(outside.Read("victim.txt"), "keep me");
  EXPECT_TRUE(fs::is_fifo(f.Path() / "fifo.PAL"));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.Path() / "link.PAL")));
  // Nothing half-done is left beside the targets.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(f.Path())) ++entries;
  EXPECT_EQ(entries, 4u);
}

TEST(ToolFiles, AnOutputNeverReplacesAnInputOrAnotherOutput) {
  TestFolder f;
  ToolRun made = RunTool(
      {"import-palette", (fs::path(VELTORUNE_SOURCE_DIR) / "data/palettes/Game.gpl").string(), P(f, "Game.PAL")});
  ASSERT_EQ(made.code, 0) << made.err;
  const std::string pal = f.Read("Game.PAL");
  f.Write("Title.GPX", SampleGpx());
  ASSERT_EQ(RunTool({"export-picture", P(f, "Title.GPX"), P(f, "Game.PAL"), P(f, "Title.png")}).code, 0);
  const std::string png = f.Read("Title.png");
  fs::create_hard_link(f.Path() / "Game.PAL", f.Path() / "Hard.PAL");
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      // Not even with --force.
      {{"export-palette", "--force", P(f, "Game.PAL"), P(f, "Game.PAL")}, "is also an input of the command"},
      {{"export-palette", "--force", P(f, "Game.PAL"), P(f, "Hard.PAL")}, "is also an input of the command"},
      {{"import-palette", "--force", P(f, "Title.png"), P(f, "Title.png")}, "is also an input of the command"},
      {{"export-picture", "--force", P(f, "Title.GPX"), P(f, "Game.PAL"), P(f, "Game.PAL")},
       "is also an input of the command"},
  };
  for (const Case& c : cases) {
    ToolRun r = RunTool(c.args);
    EXPECT_EQ(r.code, 1) << c.args[3];
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
  EXPECT_EQ(f.Read("Game.PAL"), pal);
  EXPECT_EQ(f.Read("Title.png"), png);
}

TEST(ToolFiles, AReplacedOutputKeepsItsPermissions) {
  TestFolder f;
  f.Write("p.gpl", kGpl);
  f.Write("p.PAL", "old");
  fs::permissions(f.Path() / "p.PAL", fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  ASSERT_EQ(RunTool({"import-palette", "--force", P(f, "p.gpl"), P(f, "p.PAL")}).code, 0);
  EXPECT_NE(f.Read("p.PAL"), "old");
  EXPECT_EQ(fs::status(f.Path() / "p.PAL").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace vr::test
