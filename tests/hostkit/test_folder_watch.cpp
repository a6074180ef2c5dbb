// The folder watch: which files of a game folder changed, read without
// waiting, in every folder below the root.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "hostkit/folder_watch.h"
#include "test_folder.h"

namespace vr {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

// Paths come back relative to the root, in the order of their first change. Two writes to one file
// between two calls give one entry.
TEST(FolderWatch, NamesEachChangedFileOnceBelowTheRoot) {
  test::TestFolder folder;
  folder.Write("Maps/Town1.MAP", "old");
  // The watch starts after the first write, so files already there do not count as changes.
  FolderWatch watch(folder.Path());
  EXPECT_EQ(watch.Changes(), Paths{}) << "nothing has changed yet";

  folder.Write("Maps/Town1.MAP", "new");
  folder.Write("Maps/Town1.MAP", "newer");
  folder.Write("Data/SPrefs.DAT", "x");  // a folder that was not there
  folder.Write("Data/SPrefs.DAT", "y");
  EXPECT_EQ(watch.Changes(), (Paths{"Maps/Town1.MAP", "Data/SPrefs.DAT"})) << "a folder made later is watched";
  // Changes hands over what has gathered and forgets it, so a second call finds nothing.
  EXPECT_EQ(watch.Changes(), Paths{});
}

TEST(FolderWatch, ASafeWriteIsItsTargetAndATemporaryFileIsNoChange) {
  test::TestFolder folder;
  folder.Write("Maps/Town1.MAP", "old");
  FolderWatch watch(folder.Path());
  // The new content goes to a hidden temporary name and is then renamed over the target. Only the
  // target may be reported, though the temporary file was created and moved in the same folder.
  folder.Write("Maps/.Town1.MAP.0123456789abcdef.tmp", "new");
  ASSERT_EQ(std::rename((folder.Path() / "Maps/.Town1.MAP.0123456789abcdef.tmp").c_str(),
                        (folder.Path() / "Maps/Town1.MAP").c_str()),
            0);
  EXPECT_EQ(watch.Changes(), Paths{"Maps/Town1.MAP"});
  fs::remove(folder.Path() / "Maps/Town1.MAP");
  EXPECT_EQ(watch.Changes(), Paths{"Maps/Town1.MAP"}) << "a removed file changed too";
}

TEST(FolderWatch, LinksToFoldersAreNotFollowed) {
  test::TestFolder folder, outside;
  // The link exists before the watch starts. If it were followed, the write below would show up as
  // Maps/Town1.MAP.
  fs::create_symlink(outside.Path(), folder.Path() / "Maps");
  FolderWatch watch(folder.Path());
  outside.Write("Town1.MAP", "x");
  EXPECT_EQ(watch.Changes(), Paths{});
}

TEST(FolderWatch, AFolderThatIsNotThereCannotBeWatched) {
  test::TestFolder folder;
  EXPECT_THROW(FolderWatch(folder.Path() / "missing"), std::system_error);
}

}  // namespace
}  // namespace vr
