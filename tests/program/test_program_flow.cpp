// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Whole runs of the program on a small fixture game: the title fade, the
// error screens of bad pictures and palettes, a game from the title to the
// credits, and the game loop's keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "base/game.h"
#include "game_fixture.h"
#include "machine/png_image.h"
#include "program/program.h"
#include "test_folder.h"
#include "world_fixture.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::ReadText;
using test::ScreenLines;
using test::TestFolder;

std::string In(const TestFolder& f, const std::string& name) { return (f.Path() / name).string(); }

struct FlowFixture : ::testing::Test {
  TestFolder folder;
  void SetUp() override { test::WriteFullGame(folder); }
};

TEST_F(FlowFixture, TheTitleFadesInToThePictureAndItsPalette) {
  HeadlessGame hg(folder.Path(),
                  "100 state " + In(folder, "mid.json") + "\n1000 shot " + In(folder, "title.png") + "\n1100 quit\n");
  EXPECT_EQ(test::RunHeadless(hg), 0);

  IndexedImage shot = ReadPng(In(folder, "title.png"));
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 200);
  for (int i = 0; i < Machine::kFrameBytes; ++i)
    ASSERT_EQ(shot.pixels[static_cast<size_t>(i)], test::PicturePixel("Title", i)) << "pixel " << i;
  ASSERT_EQ(shot.palette.size(), 256u);
  for (int i = 0; i < 256; ++i) {
    auto e = test::PicturePaletteEntry("Title", i);
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(shot.palette[static_cast<size_t>(i)][static_cast<size_t>(c)],
                WidenLevel(static_cast<uint8_t>(e[static_cast<size_t>(c)])));
  }

  // The fade begins when the mode set, the clear and the picture (three
  // screens, 9.6 ms) have been drawn; at 100 ms eight of its steps (at 9.6,
  // 21.6, .., 93.6 ms) have been taken from black: every level stands at
  // min(target, 8).
  std::ifstream in(In(folder, "mid.json"));
  const nlohmann::json dac = nlohmann::json::parse(in)["Dac"];
  ASSERT_EQ(dac.size(), 256u);
  for (size_t i = 0; i < 256; ++i) {
    auto e = test::PicturePaletteEntry("Title", static_cast<int>(i));
    EXPECT_EQ(dac[i], (nlohmann::json{std::min(e[0], 8), std::min(e[1], 8), std::min(e[2], 8)})) << "colour " << i;
  }
}

TEST_F(FlowFixture, BadPicturesAndPalettesEndOnTheErrorScreen) {
  struct Case {
    const char* file;
    std::string content;
    const char* line;
    const char* code;
  } cases[] = {
      {"Images/Title.GPX", std::string("\xFD\x00\xA0\x00\x00\x00\xFA", 7) + std::string(1000, '\x05'),
       "An unidentified error or an internal code error has occured.", "Error code: 54"},
      {"Palettes/Title.PAL", "1,2,3\r\n4,5,6\r\n",
       "Required data from a game file has been erased. Reinstall Veltorune.", "Error code: 62"},
      {"Fonts/Veltor.FNT", "", "Required data from a game file has been erased. Reinstall Veltorune.",
       "Error code: 62"},
  };
  for (const auto& c : cases) {
    TestFolder broken;
    test::WriteFullGame(broken);
    broken.Write(c.file, c.content);
    HeadlessGame hg(broken.Path(), "3000 key Enter\n");
    EXPECT_EQ(test::RunHeadless(hg), 0) << c.file;
    std::vector<std::string> expected = {"Error", c.line, c.code, "Press any key to to exit..."};
    EXPECT_EQ(ScreenLines(hg.machine), expected) << c.file;
  }
}

// Title, new game, two steps right, the debug screen, the status screen and
// its exit, the title again, and out through the credits.
TEST_F(FlowFixture, FromTheTitleToTheCredits) {
  std::string script =
      "1000 key Enter\n"
      "3000 key Enter\n"
      "5000 key Right\n"
      "5100 key Right\n"
      "5200 key F9\n"
      "6100 key Enter\n"
      "6500 key Esc\n"
      "9100 key Up\n"
      "9200 key Enter\n"
      "11500 key Down\n"
      "11600 key Down\n"
      "11700 key Down\n"
      "11800 key Enter\n"
      "13000 text " +
      In(folder, "credits.txt") +
      "\n"
      "13100 key Enter\n";
  HeadlessGame hg(folder.Path(), script);

  EXPECT_EQ(test::RunHeadless(hg), 0);
  EXPECT_EQ(folder.Read("Data/SPrefs.DAT"), "0001:1\r\n0002:0\r\n0003:0\r\n0004:0\r\n0005:1\r\n");
  std::string credits = folder.Read("credits.txt");
  for (const char* line : {"You have been playing Veltorune", "from Orvex Software.", "Demo - Build 3",
                           "Visit the Official Veltorune HomePage at:", "Thanks for your interest in the demo!",
                           "XMS handles deallocated succesfully!", "Press any key to exit..."})
    EXPECT_NE(credits.find(line), std::string::npos) << line;
  // Back on the title after the status menu's exit, the party is new again.
  EXPECT_EQ(hg.game.PartyPos(1).X, 10);
  EXPECT_EQ(hg.game.PartyPos(1).Y, 7);
}

// Captures taken by a script while a screen is up; returns the machine's
// frame at that moment through a shot file.
IndexedImage ShotAt(const TestFolder& folder, const std::string& keys, int atMs) {
  std::string path = (folder.Path() / "probe.png").string();
  HeadlessGame hg(folder.Path(),
                  keys + std::to_string(atMs) + " shot " + path + "\n" + std::to_string(atMs + 1) + " quit\n");
  EXPECT_EQ(test::RunHeadless(hg), 0);
  return ReadPng(path);
}

// A machine whose frame is a shot, for reading text back.
struct ShotScreen {
  explicit ShotScreen(const IndexedImage& img) : machine(host, GameFolder(".")) {
    std::copy(img.pixels.begin(), img.pixels.end(), machine.Frame().begin());
  }
  HeadlessHost host;
  Machine machine;
};

TEST_F(FlowFixture, TheDebugScreenAfterTwoStepsRight) {
  IndexedImage shot =
      ShotAt(folder, "1000 key Enter\n3000 key Enter\n5000 key Right\n5100 key Right\n5200 key F9\n", 6000);
  ShotScreen s(shot);
  EXPECT_EQ(ReadText(s.machine, 17, 37, test::IsRampInk), "H: 12  V: 7  Dir: East");
  EXPECT_EQ(ReadText(s.machine, 17, 51, test::IsRampInk), "Loaded *.MAP File: Town1.MAP");
  EXPECT_EQ(ReadText(s.machine, 17, 65, test::IsRampInk), "Loaded *.EVT File: NULL.EVT");
  EXPECT_EQ(ReadText(s.machine, 17, 93, test::IsRampInk), "Pixel Skip: 1");
}

TEST_F(FlowFixture, TheStatusScreenShowsTheNewGameParty) {
  IndexedImage shot = ShotAt(folder, "1000 key Enter\n3000 key Enter\n5000 key Esc\n", 9000);
  ShotScreen s(shot);
  struct Line {
    int y;
    uint8_t colour;
    const char* text;
  } lines[] = {
      {42, 250, "Character: Caulyn"}, {62, 255, "HP: 15/15"},     {82, 255, "MP: 20/20"},
      {102, 255, "Level: 1"},         {122, 255, "Exp: 46 pts."}, {142, 255, "Level Up in: 23 pts."},
  };
  for (const auto& l : lines) EXPECT_EQ(ReadText(s.machine, 79, l.y, test::InkOf(l.colour)), l.text);
  EXPECT_EQ(ReadText(s.machine, 16, 17, test::InkOf(251)), "Stats");
  EXPECT_EQ(ReadText(s.machine, 16, 37, test::InkOf(240)), "Magic");
}

TEST_F(FlowFixture, FoldedExtendedKeysWalkAndOpenTheDebugScreen) {
  // Alt+F1 (scan code 104, "h") walks up like the up arrow; Ctrl+F6 (99, "c")
  // opens the debug screen like F9.
  IndexedImage shot =
      ShotAt(folder, "1000 key Enter\n3000 key Enter\n5000 key Alt+F1\n5100 key Alt+F6\n5200 key Ctrl+F6\n", 6000);
  ShotScreen s(shot);
  EXPECT_EQ(ReadText(s.machine, 17, 37, test::IsRampInk), "H: 11  V: 6  Dir: East");
}

TEST_F(FlowFixture, TheLetterAOpensThePartysDialogue) {
  IndexedImage shot = ShotAt(folder, "1000 key Enter\n3000 key Enter\n5000 key a\n", 5500);
  ShotScreen s(shot);
  // Two lines, centred: 29 characters at x = 160 - 130.5 -> 30 (ties to even),
  // 9 characters at 160 - 40.5 -> 120.
  EXPECT_EQ(ReadText(s.machine, 30, 149, test::IsRampInk), "CAULYN: Okay, everyone, let's");
  EXPECT_EQ(ReadText(s.machine, 120, 164, test::IsRampInk), "move out!");
}

}  // namespace
}  // namespace vr
