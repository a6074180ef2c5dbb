// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The installed game folder, found beside the running program.
#include <gtest/gtest.h>

#include <filesystem>

#include "machine/install_layout.h"
#include "test_folder.h"

namespace vr {
namespace {
namespace fs = std::filesystem;
using test::TestFolder;

TEST(InstallLayout, TheGameFolderIsFoundBesideTheProgramWhereverThePrefixLies) {
  TestFolder prefix;
  fs::create_directories(prefix.Path() / "games");
  fs::create_directories(prefix.Path() / "share/games/veltorune/game");
  const fs::path program = prefix.Path() / "games/veltorune";
  EXPECT_EQ(InstalledGameFolder(program, "../share/games/veltorune/game"),
            prefix.Path() / "share/games/veltorune/game");
  EXPECT_EQ(InstalledGameFolder(program, "../share/games/other/game"), std::nullopt);
  EXPECT_EQ(InstalledGameFolder(program, ""), std::nullopt);
  EXPECT_EQ(InstalledGameFolder("", "../share/games/veltorune/game"), std::nullopt);
}

// The program is found as the file it runs from, by its whole path, even
// when it was started through a link or from another folder.
TEST(InstallLayout, TheRunningProgramIsThisTestProgramByItsWholePath) {
  const fs::path self = RunningProgram();
  EXPECT_TRUE(self.is_absolute()) << self;
  EXPECT_EQ(self.filename(), fs::path(VELTORUNE_TESTS_PROGRAM).filename());
  std::error_code ec;
  EXPECT_TRUE(fs::equivalent(self, VELTORUNE_TESTS_PROGRAM, ec)) << self << " " << ec.message();
}

}  // namespace
}  // namespace vr
