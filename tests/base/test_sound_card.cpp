// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The sound-card check: the BLASTER line of the environment, read in memory.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "base/game.h"
#include "base/sound_card.h"
#include "test_folder.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

struct SoundCase {
  std::vector<std::string> env;
  int16_t port;
};

TEST(SoundCard, FindsTheBlasterLine) {
  SoundCase cases[] = {
      {{"PATH=/bin", "BLASTER=A220 I5 D1 T3"}, 544},
      {{"blaster=a240 i7"}, 576},
      {{"BLASTER=I5 A220 D1"}, -1},
      {{"BLASTER=A22"}, 34},
      {{"BLASTER=AXYZ"}, 0},
      {{"BLASTER=A220", "OTHER=1", "BLASTER=A330"}, 816},  // the last match
      {{"X=1,BLASTER=A220"}, 544},                         // a comma splits the line into fields
      {{"PATH=/bin"}, -1},
  };
  for (const auto& c : cases) {
    TestFolder folder;
    HeadlessGame hg(folder.Path());
    hg.machine.SetEnvironment(c.env);
    EXPECT_EQ(DetectSoundCard(hg.game), c.port) << c.env.back();
    EXPECT_EQ(hg.game.SoundCardFound, c.port == -1 ? 0 : -1);
    EXPECT_FALSE(folder.Exists("SBData.TMP"));
  }
}

TEST(SoundCard, AnEmptyListingEndsWithErrorSixtyTwoAndLeavesNoFile) {
  TestFolder folder;
  HeadlessGame hg(folder.Path());
  hg.machine.SetEnvironment({});
  try {
    DetectSoundCard(hg.game);
    ADD_FAILURE() << "an empty listing was read";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 62);
  }
  EXPECT_FALSE(folder.Exists("SBData.TMP"));
}

// The listing is read in memory: an entry planted at the listing's old
// name (a FIFO would block an open) is neither opened nor removed, and a
// folder that takes no file is no obstacle.
TEST(SoundCard, TheCheckTouchesNoFile) {
  TestFolder folder;
  ASSERT_EQ(mkfifo((folder.Path() / "SBData.TMP").c_str(), 0600), 0);
  chmod(folder.Path().c_str(), 0555);
  HeadlessGame hg(folder.Path());
  hg.machine.SetEnvironment({"BLASTER=A220"});
  EXPECT_EQ(DetectSoundCard(hg.game), 544);
  chmod(folder.Path().c_str(), 0755);
  EXPECT_EQ(std::filesystem::symlink_status(folder.Path() / "SBData.TMP").type(), std::filesystem::file_type::fifo);
}

}  // namespace
}  // namespace vr
