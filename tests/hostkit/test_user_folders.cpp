// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Where the player's files live: the settings file and the screenshots
// folder by the XDG rules, and the pictures folder of user-dirs.dirs (read
// as every file from outside is).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "hostkit/user_folders.h"
#include "test_folder.h"

namespace vr {
namespace {

TEST(UserFolders, ConfigAndScreenshotFolders) {
  UserEnvironment env{"/home/p", "", "", ""};
  EXPECT_EQ(WindowSettingsPath(env), "/home/p/.config/veltorune/veltorune.ini");
  env.configHome = "/cfg";
  EXPECT_EQ(WindowSettingsPath(env), "/cfg/veltorune/veltorune.ini");
  env.configHome = "relative/cfg";  // not absolute: ignored
  EXPECT_EQ(WindowSettingsPath(env), "/home/p/.config/veltorune/veltorune.ini");
  EXPECT_FALSE(WindowSettingsPath(UserEnvironment{}));

  env = {"/nonexistent-home", "", "", ""};
  EXPECT_EQ(DefaultScreenshotFolder(env), "/nonexistent-home/.local/share/veltorune/screenshots");
  env.dataHome = "/data";
  EXPECT_EQ(DefaultScreenshotFolder(env), "/data/veltorune/screenshots");
  env.picturesDir = "/pics";
  EXPECT_EQ(DefaultScreenshotFolder(env), "/pics/veltorune");

  EXPECT_EQ(ExpandUserPath("~/shots", env), "/nonexistent-home/shots");
  EXPECT_EQ(ExpandUserPath("/abs", env), "/abs");
  EXPECT_FALSE(ExpandUserPath("rel/shots", env));
  EXPECT_FALSE(ExpandUserPath("~other/shots", env));
}

// user-dirs.dirs is read like every file from outside: a FIFO is never
// waited on and a device never read without end; the default stands.
TEST(UserFolders, AUserDirsFileThatIsNoFileIsPassedOverWithAWord) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> plant;
    const char* warning;  // "" for none
  } cases[] = {
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
      {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is a device"},
      {"too large",
       [](const std::filesystem::path& p) {
         std::ofstream(p) << "XDG_PICTURES_DIR=\"/pics\"\n" << std::string(64 * 1024, '#');
       },
       "is larger than 65536 bytes"},
      {"missing", [](const std::filesystem::path&) {}, ""},
  };
  for (const Case& c : cases) {
    test::TestFolder config;
    c.plant(config.Path() / "user-dirs.dirs");
    std::ostringstream err;
    const UserEnvironment env{"/home/p", config.Path().string(), "/data", ""};
    EXPECT_EQ(DefaultScreenshotFolder(env, &err), "/data/veltorune/screenshots") << c.what;
    if (*c.warning) EXPECT_NE(err.str().find(c.warning), std::string::npos) << c.what << ": " << err.str();
    else EXPECT_EQ(err.str(), "") << c.what;
  }
}

TEST(UserFolders, PicturesFolderFromUserDirs) {
  struct Case {
    const char* text;
    const char* folder;  // empty: none
  } cases[] = {
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/pics/\"\n", "/srv/pics/"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // switched off
      {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
      {"XDG_PICTURES_DIR=\"relative\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/unterminated\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    auto folder = PicturesDirFromUserDirs(c.text, "/home/p");
    EXPECT_EQ(folder ? folder->string() : "", c.folder) << c.text;
  }
}

}  // namespace
}  // namespace vr
