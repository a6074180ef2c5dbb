// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The per-user folders of the XDG base directory and user-dirs conventions:
// where the window settings and the screenshots go.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace vr {

// The variables the folders come from; empty when unset. Taken from the
// process's environment in the program, written out in tests.
struct UserEnvironment {
  std::string home;         // HOME
  std::string configHome;   // XDG_CONFIG_HOME
  std::string dataHome;     // XDG_DATA_HOME
  std::string picturesDir;  // XDG_PICTURES_DIR

  static UserEnvironment FromProcess();
};

// $XDG_CONFIG_HOME, else ~/.config; a relative XDG value is ignored, as the
// convention says. nullopt without any usable home.
std::optional<std::filesystem::path> ConfigHome(const UserEnvironment& env);
// $XDG_DATA_HOME, else ~/.local/share.
std::optional<std::filesystem::path> DataHome(const UserEnvironment& env);

// $XDG_CONFIG_HOME/veltorune/veltorune.ini
std::optional<std::filesystem::path> WindowSettingsPath(const UserEnvironment& env);

// Where screenshots go unless the settings name a folder: the user's
// pictures folder ($XDG_PICTURES_DIR, else the one user-dirs.dirs names)
// plus "veltorune"; without one, $XDG_DATA_HOME/veltorune/screenshots.
// A user-dirs.dirs that cannot be read as one (a FIFO, a device, too
// large) is passed over, with a warning on err when given.
std::optional<std::filesystem::path> DefaultScreenshotFolder(const UserEnvironment& env, std::ostream* err = nullptr);

// The value user-dirs.dirs gives XDG_PICTURES_DIR ("$HOME/..." or an
// absolute path), with $HOME put in; nullopt when the text sets none, or
// sets it to the home folder itself (a folder switched off).
std::optional<std::filesystem::path> PicturesDirFromUserDirs(const std::string& text, const std::string& home);

// "~/x" in a setting means the home folder's x; other paths must be absolute.
std::optional<std::filesystem::path> ExpandUserPath(const std::string& value, const UserEnvironment& env);

}  // namespace vr
