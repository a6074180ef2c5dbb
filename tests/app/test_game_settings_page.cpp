// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The host menu's page of the game's settings file: each row reads the
// file and writes it through the game's own writer, within the values the
// game can use, and says that it counts from the next start.
#include <gtest/gtest.h>

#include "game_settings_page.h"
#include "machine/game_folder.h"
#include "test_folder.h"

namespace vr {
namespace {

struct GamePage : ::testing::Test {
  test::TestFolder folder;
  GameFolder game{folder.Path()};
  std::vector<std::string> told;

  MenuPage Page() {
    return GameSettingsPage(game, [this](const std::string& s) { told.push_back(s); });
  }
  static MenuRow& Row(MenuPage& page, const std::string& name) {
    for (MenuRow& r : page.rows)
      if (r.name == name) return r;
    throw std::runtime_error("no row " + name);
  }
};

TEST_F(GamePage, EachRowWritesTheFileAndCountsFromTheNextStart) {
  folder.Write("Data/SPrefs.DAT", "0001:19\r\n0002:-1\r\n0003:0\r\n0004:-1\r\n0005:1\r\n");
  MenuPage page = Page();
  for (const MenuRow& r : page.rows) EXPECT_TRUE(r.atNextStart) << r.name;
  MenuRow& step = Row(page, "Pixel step");
  EXPECT_EQ(step.value(), "19");
  step.change(+1);
  step.change(+1);  // 20 is the largest step
  EXPECT_EQ(folder.Read("Data/SPrefs.DAT"), "0001:20\r\n0002:-1\r\n0003:0\r\n0004:-1\r\n0005:1\r\n");
  Row(page, "Vertical sync").change(+1);
  Row(page, "Clear key buffer").change(-1);
  Row(page, "Control").change(+1);
  EXPECT_EQ(folder.Read("Data/SPrefs.DAT"), "0001:20\r\n0002:0\r\n0003:-1\r\n0004:-1\r\n0005:2\r\n");
  EXPECT_EQ(Row(page, "Control").value(), "joystick");
  // A change made to the file meanwhile is read before the next one.
  folder.Write("Data/SPrefs.DAT", "0001:2\r\n0002:-1\r\n0003:0\r\n0004:0\r\n0005:1\r\n");
  step.change(-1);
  step.change(-1);  // 1 is the smallest
  EXPECT_EQ(folder.Read("Data/SPrefs.DAT"), "0001:1\r\n0002:-1\r\n0003:0\r\n0004:0\r\n0005:1\r\n");
  EXPECT_TRUE(told.empty());
}

TEST_F(GamePage, WithoutAFileAChangeWritesAWholeOneAndAFailureIsTold) {
  MenuPage page = Page();
  Row(page, "Audio").change(+1);  // no Data folder to write in
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind("Not written: ", 0), 0u) << told[0];
  EXPECT_EQ(Row(page, "Audio").value(), "on");  // what the file holds still
  std::filesystem::create_directories(folder.Path() / "Data");
  Row(page, "Audio").change(+1);
  EXPECT_EQ(folder.Read("Data/SPrefs.DAT"), "0001:4\r\n0002:-1\r\n0003:-1\r\n0004:0\r\n0005:1\r\n");
}

}  // namespace
}  // namespace vr
