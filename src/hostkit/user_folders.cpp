// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/user_folders.h"

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <vector>

#include "machine/regular_file.h"
#include "machine/terminal_text.h"

namespace vr {

namespace {

// Works out where the user's settings, data and pictures belong. FromProcess takes the environment
// once, and the other functions work from that copy, so they can be given any values. Only
// absolute paths are accepted; without one, a function falls back to a folder under home or
// returns nothing. Variable makes an unset variable the same as an empty one.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::optional<std::filesystem::path> XdgFolder(const std::string& value, const std::string& home,
                                               const char* fallback) {
  // A relative value counts as unset, so it never depends on the current folder.
  if (!value.empty() && value[0] == '/') return std::filesystem::path(value);
  if (!home.empty() && home[0] == '/') return std::filesystem::path(home) / fallback;
  return std::nullopt;
}

// user-dirs.dirs is a few lines; a larger file is none.
constexpr size_t kMaxUserDirsBytes = 64 * 1024;

// The file's text, "" when there is none. One that is not a regular file
// (a FIFO is never waited on) or is too large is passed over with a word.
std::string ReadUserDirs(const std::filesystem::path& path, std::ostream* err) {
  try {
    std::vector<uint8_t> bytes = ReadRegularFile(path, kMaxUserDirsBytes);
    return std::string(bytes.begin(), bytes.end());
  } catch (const RegularFileError& e) {
    // A missing file is normal and passes in silence.
    if (e.kind() != RegularFileError::Kind::Missing && err)
      *err << "veltorune: " << EscapeForTerminal(e.what()) << "; the pictures folder is not taken from it\n";
    return "";
  }
}

}  // namespace

UserEnvironment UserEnvironment::FromProcess() {
  return {Variable("HOME"), Variable("XDG_CONFIG_HOME"), Variable("XDG_DATA_HOME"), Variable("XDG_PICTURES_DIR")};
}

std::optional<std::filesystem::path> ConfigHome(const UserEnvironment& env) {
  return XdgFolder(env.configHome, env.home, ".config");
}

std::optional<std::filesystem::path> DataHome(const UserEnvironment& env) {
  return XdgFolder(env.dataHome, env.home, ".local/share");
}

std::optional<std::filesystem::path> WindowSettingsPath(const UserEnvironment& env) {
  auto config = ConfigHome(env);
  if (!config) return std::nullopt;
  return *config / "veltorune" / "veltorune.ini";
}

std::optional<std::filesystem::path> PicturesDirFromUserDirs(const std::string& text, const std::string& home) {
  std::optional<std::filesystem::path> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::string prefix = "XDG_PICTURES_DIR=\"";
    // The assignment must open the line, so comments and indented lines are skipped.
    if (line.rfind(prefix, 0) != 0) continue;
    size_t end = line.find('"', prefix.size());
    if (end == std::string::npos) continue;
    std::string value = line.substr(prefix.size(), end - prefix.size());
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty() || home[0] != '/') continue;
      // Five characters are "$HOME": with home "/home/ann", "$HOME/Pictures" becomes
      // "/home/ann/Pictures".
      value = home + value.substr(5);
    }
    if (value.empty() || value[0] != '/') continue;
    // No break here: the last usable line wins, and a bad one after it changes nothing.
    found = std::filesystem::path(value).lexically_normal();
  }
  // lexically_normal keeps a trailing slash, so it is cut here; otherwise "$HOME/" would not equal
  // home.
  auto bare = [](const std::filesystem::path& p) {
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  // A pictures folder that is home itself counts as none, which sends screenshots to the data
  // folder.
  if (found && bare(*found) == bare(home)) return std::nullopt;
  return found;
}

std::optional<std::filesystem::path> DefaultScreenshotFolder(const UserEnvironment& env, std::ostream* err) {
  std::optional<std::filesystem::path> pictures;
  // The variable goes first, and user-dirs.dirs is then not read at all.
  if (!env.picturesDir.empty() && env.picturesDir[0] == '/') pictures = env.picturesDir;
  else if (auto config = ConfigHome(env))
    pictures = PicturesDirFromUserDirs(ReadUserDirs(*config / "user-dirs.dirs", err), env.home);
  if (pictures) return *pictures / "veltorune";
  auto data = DataHome(env);
  if (!data) return std::nullopt;
  return *data / "veltorune" / "screenshots";
}

std::optional<std::filesystem::path> ExpandUserPath(const std::string& value, const UserEnvironment& env) {
  if (value == "~" || value.rfind("~/", 0) == 0) {
    if (env.home.empty() || env.home[0] != '/') return std::nullopt;
    // "~/shots" loses two characters and "~" one. What is left must not start with "/", or the
    // path join would drop home. "~name" never gets here and yields nothing.
    return std::filesystem::path(env.home) / value.substr(value.size() > 1 ? 2 : 1);
  }
  if (!value.empty() && value[0] == '/') return std::filesystem::path(value);
  return std::nullopt;
}

}  // namespace vr
