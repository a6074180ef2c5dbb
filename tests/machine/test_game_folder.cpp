// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Opening data files: only regular files, never blocking, confined to the
// folder (links are followed only while they stay inside it, for a file and
// for every folder on the way, even while entries are swapped), a fixed
// choice among case variants, and files too large for any data file ending
// as out of memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "game_fixture.h"
#include "machine/errors.h"
#include "machine/game_folder.h"
#include "program/program.h"
#include "test_folder.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void MakeSparse(const fs::path& p, uint64_t size) {
  fs::create_directories(p.parent_path());
  { std::ofstream touch(p); }
  ASSERT_EQ(truncate(p.c_str(), static_cast<off_t>(size)), 0);
}

// A FIFO would block an open for reading until a writer comes; every one
// of these must come back at once as a missing file or folder.
TEST(GameFolderOpens, OnlyRegularFilesAreDataFiles) {
  struct Case {
    const char* what;
    const char* read;
    int16_t error;
    std::function<void(const fs::path& root)> plant;
  } cases[] = {
      {"FIFO", "Maps/Town1.MAP", err::FileNotFound,
       [](const fs::path& r) { mkfifo((r / "Maps/Town1.MAP").c_str(), 0644); }},
      {"folder", "Maps/Town1.MAP", err::FileNotFound,
       [](const fs::path& r) { fs::create_directory(r / "Maps/Town1.MAP"); }},
      {"link to a FIFO inside", "Maps/Town1.MAP", err::FileNotFound,
       [](const fs::path& r) {
         mkfifo((r / "Maps/pipe").c_str(), 0644);
         fs::create_symlink("pipe", r / "Maps/Town1.MAP");
       }},
      {"FIFO as a folder", "Data/SPrefs.DAT", err::PathNotFound,
       [](const fs::path& r) { mkfifo((r / "Data").c_str(), 0644); }},
      {"file as a folder", "Data/SPrefs.DAT", err::PathNotFound,
       [](const fs::path& r) { std::ofstream(r / "Data") << "x"; }},
      {"link to a device", "Maps/Town1.MAP", err::FileNotFound,
       [](const fs::path& r) { fs::create_symlink("/dev/zero", r / "Maps/Town1.MAP"); }},
  };
  for (const Case& c : cases) {
    TestFolder game;
    fs::create_directories(game.Path() / "Maps");
    c.plant(game.Path());
    GameFolder folder(game.Path());
    EXPECT_EQ(ErrorOf([&] { folder.ReadAll(c.read); }), c.error) << c.what;
    EXPECT_EQ(ErrorOf([&] { folder.ReadHead(c.read, 7); }), c.error) << c.what;
  }
  // A device node itself can be made only by root.
  if (geteuid() == 0) {
    TestFolder game;
    fs::create_directories(game.Path() / "Maps");
    ASSERT_EQ(mknod((game.Path() / "Maps/Town1.MAP").c_str(), S_IFCHR | 0644, makedev(1, 5)), 0);
    EXPECT_EQ(ErrorOf([&] { GameFolder(game.Path()).ReadAll("Maps/Town1.MAP"); }), err::FileNotFound);
  }
}

TEST(GameFolderOpens, CaseVariantsAreChosenInByteOrder) {
  TestFolder game;
  game.Write("DATA/x.txt", "DATA");
  game.Write("data/x.txt", "data");
  game.Write("Maps/town1.map", "town1.map");
  game.Write("Maps/TOWN1.map", "TOWN1.map");
  game.Write("Maps/Town1.Map", "Town1.Map");
  game.Write("Maps/Exact.MAP", "exact");
  game.Write("Maps/EXACT.MAP", "upper");
  GameFolder folder(game.Path());
  EXPECT_EQ(AsText(folder.ReadAll("Maps/Town1.MAP")), "TOWN1.map");
  EXPECT_EQ(AsText(folder.ReadAll("Maps/Exact.MAP")), "exact");  // the exact spelling first
  EXPECT_EQ(AsText(folder.ReadAll("Data\\X.TXT")), "DATA");
  EXPECT_EQ(FindIgnoringCase(game.Path() / "Maps", "Town1.MAP").filename(), "TOWN1.map");
}

TEST(GameFolderOpens, AFileLargerThanAnyDataFileIsOutOfMemory) {
  TestFolder game;
  MakeSparse(game.Path() / "Maps/Town1.MAP", uint64_t{64} << 30);
  GameFolder folder(game.Path());
  EXPECT_EQ(ErrorOf([&] { folder.ReadAll("Maps/Town1.MAP"); }), err::OutOfMemory);
  game.Write("Maps/Small.MAP", std::string(100, 'x'));
  EXPECT_EQ(ErrorOf([&] { folder.ReadAll("Maps/Small.MAP", 99); }), err::OutOfMemory);
  EXPECT_EQ(folder.ReadAll("Maps/Small.MAP", 100).size(), 100u);
  // A head is read however large the file.
  GameFolder::Head head = folder.ReadHead("Maps/Town1.MAP", 64007);
  EXPECT_EQ(head.bytes.size(), 64007u);
  EXPECT_EQ(head.fileSize, uint64_t{64} << 30);
}

// The whole game over such files: the text ones end on error 7's screen;
// a picture is read only as far as the frame goes, and loads.
TEST(GameFolderOpens, TheGameEndsOnTheOutOfMemoryScreenForAHugeMap) {
  TestFolder game;
  WriteFullGame(game);
  MakeSparse(game.Path() / "Maps/Town1.MAP", uint64_t{64} << 30);
  HeadlessGame hg(game.Path(), "1000 key Enter\n");
  EXPECT_EQ(RunHeadless(hg), 0);
  std::vector<std::string> expected = {"Error", "Out of memory. Veltorune cannot run.", "Error code: 7",
                                       "Press any key to to exit..."};
  EXPECT_EQ(ScreenLines(hg.machine), expected);
}

TEST(GameFolderOpens, AHugePictureShowsItsFrameBytes) {
  TestFolder game;
  WriteFullGame(game);
  const fs::path title = game.Path() / "Images/Title.GPX";
  ASSERT_EQ(truncate(title.c_str(), off_t{1} << 30), 0);  // the same picture, a gigabyte of tail
  HeadlessGame hg(game.Path(), "3000 quit\n");
  EXPECT_EQ(RunHeadless(hg), 0);
  int wrong = 0;
  for (int i = 0; i < Machine::kFrameBytes; ++i)
    wrong += hg.machine.Frame()[static_cast<size_t>(i)] != PicturePixel("Title", i);
  EXPECT_EQ(wrong, 0);
}

// A data file swapped for a link out of the folder, and back, while it is
// read over and over: no read may ever see the outside file.
TEST(GameFolderOpens, ASwappedInLinkIsNeverFollowedOut) {
  TestFolder game, outside;
  outside.Write("secret", "outside");
  game.Write("Maps/Town1.MAP", "inside");
  game.Write("Maps/file.tmp", "inside");
  const fs::path map = game.Path() / "Maps/Town1.MAP";
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    const fs::path link = game.Path() / "Maps/link.tmp", file = game.Path() / "Maps/file.tmp";
    while (!stop) {
      fs::create_symlink(outside.Path() / "secret", link);
      fs::rename(link, map);
      std::ofstream(file) << "inside";
      fs::rename(file, map);
    }
  });
  GameFolder folder(game.Path());
  int outsideReads = 0, insideReads = 0;
  for (int i = 0; i < 3000; ++i) {
    try {
      const std::string text = AsText(folder.ReadAll("Maps/Town1.MAP"));
      outsideReads += text == "outside";
      insideReads += text == "inside";
    } catch (const RuntimeError&) {
    }
  }
  stop = true;
  swapper.join();
  EXPECT_EQ(outsideReads, 0);
  EXPECT_GT(insideReads, 0);
}

TEST(GameFolderLinks, OnlyLinksThatStayInsideTheFolderAreFollowed) {
  struct Case {
    const char* what;
    const char* link;    // game path of the link
    const char* target;  // where it points: "OUT/..." outside the folder, else relative to the link
    const char* read;    // game path read through it
    int16_t error;       // 0: the read gives "inside"
  } cases[] = {
      {"file link out", "Maps/Town1.MAP", "OUT/secret.MAP", "Maps/Town1.MAP", err::FileNotFound},
      {"folder link out", "Maps", "OUT", "Maps/secret.MAP", err::PathNotFound},
      {"folder link out, deeper", "Data/Maps", "OUT", "Data/Maps/secret.MAP", err::PathNotFound},
      {"file link in", "Maps/Town1.MAP", "../Other/real.MAP", "Maps/Town1.MAP", 0},
      {"folder link in", "Maps", "Other", "Maps/real.MAP", 0},
  };
  for (const Case& c : cases) {
    TestFolder outside;
    outside.Write("secret.MAP", "outside");
    TestFolder game;
    game.Write("Other/real.MAP", "inside");
    game.Write("Data/keep", "");
    fs::path link = game.Path() / c.link;
    fs::create_directories(link.parent_path());
    std::string target = c.target;
    if (target.rfind("OUT", 0) == 0) target = outside.Path().string() + target.substr(3);
    fs::create_symlink(target, link);

    GameFolder folder(game.Path());
    if (c.error == 0) {
      EXPECT_EQ(AsText(folder.ReadAll(c.read)), "inside") << c.what;
    } else {
      EXPECT_EQ(ErrorOf([&] { folder.ReadAll(c.read); }), c.error) << c.what;
    }
  }
}

}  // namespace
}  // namespace vr::test
