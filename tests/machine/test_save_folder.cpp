// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The installed game's settings in the player's own folder: the redirect of
// the one settings file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "base/prefs.h"
#include "machine/errors.h"
#include "machine/game_folder.h"
#include "machine/save_folder.h"
#include "test_folder.h"

namespace vr {
namespace {
namespace fs = std::filesystem;
using test::TestFolder;

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(SaveFolder, OnlyTheSettingsFileIsSentToThePlayersFolder) {
  struct Case {
    const char* gamePath;
    bool held;
  } cases[] = {
      {"Data\\SPrefs.DAT", true}, {"data/sprefs.dat", true},    {"Data/SPrefs.DAT.new", false},
      {"SPrefs.DAT", false},      {"Data/x/SPrefs.DAT", false}, {"Other\\SPrefs.DAT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveFolder::HoldsGamePath(c.gamePath), c.held) << c.gamePath;
}

TEST(SaveFolder, TheGameFoldersCopyStartsAndThePlayersCopyIsReadAndWritten) {
  TestFolder game, home;
  game.Write("Data/SPrefs.DAT", "starting copy");
  game.Write("Data/Other.DAT", "other");
  GameFolder folder(game.Path());
  const fs::path saves = home.Path() / ".local/share/veltorune";
  folder.KeepSettingsIn(saves, home.Path());

  EXPECT_EQ(Text(folder.ReadAll(kPrefsPath)), "starting copy");
  EXPECT_FALSE(fs::exists(saves));  // nothing is made before the game writes
  folder.ReplaceFile(kPrefsPath, "written");
  EXPECT_EQ(home.Read(".local/share/veltorune/SPrefs.DAT"), "written");
  EXPECT_EQ(game.Read("Data/SPrefs.DAT"), "starting copy");
  EXPECT_EQ(Text(folder.ReadAll("DATA/sprefs.dat")), "written");
  EXPECT_EQ(Text(folder.ReadAll("Data/Other.DAT")), "other");
  // The folders it made are the player's alone.
  for (const fs::path& made : {saves, saves.parent_path()})
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
}

TEST(SaveFolder, APlayersCopyThatIsNoFileOrTooLargeEndsOnTheErrorScreen) {
  TestFolder game, saves, elsewhere;
  game.Write("Data/SPrefs.DAT", "starting copy");
  GameFolder folder(game.Path());
  folder.KeepSettingsIn(saves.Path());
  const fs::path own = saves.Path() / "SPrefs.DAT";
  ASSERT_EQ(mkfifo(own.c_str(), 0600), 0);
  EXPECT_EQ(test::ErrorOf([&] { folder.ReadAll(kPrefsPath); }), err::FileNotFound);  // and does not block
  EXPECT_EQ(test::ErrorOf([&] { folder.ReplaceFile(kPrefsPath, "x"); }), 75);
  EXPECT_TRUE(fs::is_fifo(own));
  fs::remove(own);
  elsewhere.Write("target", "keep");
  fs::create_symlink(elsewhere.Path() / "target", own);
  EXPECT_EQ(test::ErrorOf([&] { folder.ReadAll(kPrefsPath); }), err::FileNotFound);
  EXPECT_EQ(test::ErrorOf([&] { folder.ReplaceFile(kPrefsPath, "x"); }), 75);
  EXPECT_EQ(elsewhere.Read("target"), "keep");
  fs::remove(own);
  saves.Write("SPrefs.DAT", "");
  fs::resize_file(own, std::uintmax_t{1} << 30);  // sparse
  EXPECT_EQ(test::ErrorOf([&] { folder.ReadAll(kPrefsPath); }), err::OutOfMemory);
}

// Told before the game starts, with the reason; a folder that is missing is
// made only below the one it is made from, which must be there (a missing
// home folder is never made).
TEST(SaveFolder, AnUnusableFolderIsRefusedWithTheReason) {
  TestFolder home;
  home.Write("file", "x");
  const fs::path h = home.Path();
  struct Case {
    const char* what;
    fs::path dir, createFrom;
    const char* problem;  // "" when usable
  } cases[] = {
      {"an empty name", "", "", "an empty name is no folder"},
      {"a file", h / "file", "", "is not a folder"},
      {"below a file", h / "file/veltorune", "", "is not a folder"},
      {"a missing parent", h / "missing/veltorune", "", "does not exist"},
      {"a missing home", h / "gone/.local/share/veltorune", h / "gone", "gone does not exist"},
      {"an existing folder", h, "", ""},
      {"a new folder in one that exists", h / "veltorune", "", ""},
      {"a chain below the home folder", h / ".local/share/veltorune", h, ""},
  };
  for (const Case& c : cases) {
    const std::string problem = SaveFolder(c.dir, c.createFrom).Problem();
    if (*c.problem == 0) EXPECT_EQ(problem, "") << c.what;
    else EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
  }
}

// A relative name is taken in the current folder, with or without "./".
TEST(SaveFolder, ARelativeNameIsInTheCurrentFolder) {
  TestFolder here;
  here.Write("file", "x");
  const fs::path was = fs::current_path();
  fs::current_path(here.Path());
  struct Case {
    const char* dir;
    const char* problem;  // "" when usable
  } cases[] = {
      {"newrel", ""},
      {"./newrel", ""},
      {"newrel/", ""},
      {"newrel/sub", "newrel does not exist"},
      {"file", "is not a folder"},
  };
  for (const Case& c : cases) {
    const std::string problem = SaveFolder(c.dir).Problem();
    if (*c.problem == 0) EXPECT_EQ(problem, "") << c.dir;
    else EXPECT_NE(problem.find(c.problem), std::string::npos) << c.dir << ": " << problem;
  }
  SaveFolder("newrel").Replace("settings");
  fs::current_path(was);
  EXPECT_EQ(here.Read("newrel/SPrefs.DAT"), "settings");
}

TEST(SaveFolder, AMissingHomeFolderIsNotMadeAndTheWriteSaysWhy) {
  TestFolder game, home;
  game.Write("Data/SPrefs.DAT", "starting copy");
  GameFolder folder(game.Path());
  const fs::path gone = home.Path() / "gone";
  folder.KeepSettingsIn(gone / ".local/share/veltorune", gone);
  try {
    folder.ReplaceFile(kPrefsPath, "written");
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), err::FileAccess);
    EXPECT_NE(std::string(e.what()).find(gone.string() + " does not exist"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(gone));
}

// A link swapped in for the copy while the game reads it is refused, never
// followed: the look and the open are one step on the folder's descriptor.
TEST(SaveFolder, ALinkSwappedInDuringTheReadIsNeverFollowed) {
  TestFolder game, saves, elsewhere;
  game.Write("Data/SPrefs.DAT", "starting copy");
  elsewhere.Write("secret", "outside");
  GameFolder folder(game.Path());
  folder.KeepSettingsIn(saves.Path());
  const fs::path own = saves.Path() / "SPrefs.DAT", file = saves.Path() / "file", link = saves.Path() / "link";
  saves.Write("file", "own copy");
  fs::create_symlink(elsewhere.Path() / "secret", link);
  fs::copy_file(file, own);
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    // Each rename puts a whole entry in place: the copy is always a file or a link.
    for (bool toLink = true; !stop; toLink = !toLink) {
      fs::create_hard_link(toLink ? link : file, saves.Path() / "next");
      fs::rename(saves.Path() / "next", own);
    }
  });
  int leaked = 0;
  for (int i = 0; i < 2000; ++i) {
    try {
      leaked += Text(folder.ReadAll(kPrefsPath)) == "outside";
    } catch (const RuntimeError&) {
    }
  }
  stop = true;
  swapper.join();
  EXPECT_EQ(leaked, 0);
}

}  // namespace
}  // namespace vr
