// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The folder watch: which files of a game folder changed, read without
// waiting, in every folder below the root; changes lost to an overflow, and
// folders that cannot be watched.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "folder_watch.h"
#include "change_flood.h"
#include "deep_folder.h"
#include "test_folder.h"

namespace vr {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

Paths Files(FolderWatch& watch) {
  FolderChanges changes = watch.Changes();
  EXPECT_FALSE(changes.lost);
  return changes.files;
}

TEST(FolderWatch, NamesEachChangedFileOnceBelowTheRoot) {
  test::TestFolder folder;
  folder.Write("Maps/Town1.MAP", "old");
  FolderWatch watch(folder.Path());
  EXPECT_EQ(Files(watch), Paths{}) << "nothing has changed yet";

  folder.Write("Maps/Town1.MAP", "new");
  folder.Write("Maps/Town1.MAP", "newer");
  folder.Write("Data/SPrefs.DAT", "x");  // a folder that was not there
  folder.Write("Data/SPrefs.DAT", "y");
  EXPECT_EQ(Files(watch), (Paths{"Maps/Town1.MAP", "Data/SPrefs.DAT"})) << "a folder made later is watched";
  EXPECT_EQ(Files(watch), Paths{});
}

TEST(FolderWatch, ASafeWriteIsItsTargetAndATemporaryFileIsNoChange) {
  test::TestFolder folder;
  folder.Write("Maps/Town1.MAP", "old");
  FolderWatch watch(folder.Path());
  folder.Write("Maps/.Town1.MAP.0123456789abcdef.tmp", "new");
  ASSERT_EQ(std::rename((folder.Path() / "Maps/.Town1.MAP.0123456789abcdef.tmp").c_str(),
                        (folder.Path() / "Maps/Town1.MAP").c_str()),
            0);
  EXPECT_EQ(Files(watch), Paths{"Maps/Town1.MAP"});
  fs::remove(folder.Path() / "Maps/Town1.MAP");
  EXPECT_EQ(Files(watch), Paths{"Maps/Town1.MAP"}) << "a removed file changed too";
}

TEST(FolderWatch, LinksToFoldersAreNotFollowed) {
  test::TestFolder folder, outside;
  fs::create_symlink(outside.Path(), folder.Path() / "Maps");
  FolderWatch watch(folder.Path());
  outside.Write("Town1.MAP", "x");
  EXPECT_EQ(Files(watch), Paths{});
}

TEST(FolderWatch, AFolderThatIsNotThereCannotBeWatched) {
  test::TestFolder folder;
  EXPECT_THROW(FolderWatch(folder.Path() / "missing"), std::system_error);
}

// More changes than the system's queue holds (16384 by default): the watch
// says changes were lost, and watches a folder made meanwhile, whose own
// event was lost with the rest.
TEST(FolderWatch, ChangesLostToAnOverflowAreSaidToBeLost) {
  test::TestFolder folder;
  FolderWatch watch(folder.Path());
  test::FloodChanges(folder.Path());
  folder.Write("Maps/Town1.MAP", "new");
  FolderChanges changes = watch.Changes();
  EXPECT_TRUE(changes.lost);
  EXPECT_EQ(Files(watch), Paths{}) << "the lost changes are told once";
  folder.Write("Maps/Town1.MAP", "newer");
  EXPECT_EQ(Files(watch), Paths{"Maps/Town1.MAP"}) << "the folder made while changes were lost is watched";
}

TEST(FolderWatch, AFolderThatCannotBeWatchedIsToldAndTheRestIsWatched) {
  test::TestFolder folder;
  test::DeepFolder deep(folder.Path(), "Deep");
  folder.Write("Maps/Town1.MAP", "old");
  FolderWatch watch(folder.Path());
  std::vector<UnwatchedFolder> unwatched = watch.Unwatched();
  ASSERT_EQ(unwatched.size(), 1u);
  EXPECT_EQ(deep.Below().substr(0, unwatched[0].folder.size()), unwatched[0].folder);
  EXPECT_GT(folder.Path().native().size() + unwatched[0].folder.size(), 4000u) << "the folders above it are watched";
  EXPECT_EQ(unwatched[0].why, std::strerror(ENAMETOOLONG));
  EXPECT_TRUE(watch.Unwatched().empty()) << "told once";
  folder.Write("Maps/Town1.MAP", "new");
  EXPECT_EQ(Files(watch), Paths{"Maps/Town1.MAP"});
}

}  // namespace
}  // namespace vr
