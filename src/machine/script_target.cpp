// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/script_target.h"

#include <sys/stat.h>

namespace vr {

namespace fs = std::filesystem;

namespace {

// No folder lies deeper than a path the system takes can reach.
constexpr int kMaxDepth = 2048;

std::optional<FileId> Stat(const fs::path& path, bool followLink) {
  struct stat st {};
  if ((followLink ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino};
}

// Whether the folder lies below the game folder (not the game folder
// itself), walked up through ".." as the system walks the path.
bool LiesBelow(fs::path folder, const FileId& gameFolder) {
  std::optional<FileId> at = Stat(folder, true);
  for (int depth = 0; at && depth < kMaxDepth; ++depth) {
    if (*at == gameFolder) return depth > 0;
    folder /= "..";
    std::optional<FileId> up = Stat(folder, true);
    if (up == at) return false;  // the root
    at = up;
  }
  return false;
}

}  // namespace

std::optional<FileId> IdOf(const fs::path& path) { return Stat(path, true); }

std::string ScriptTargetProblem(const fs::path& target, const fs::path& gameFolder,
                                const std::optional<FileId>& script) {
  if (script && Stat(target, false) == script) return "it is the script being played; name another file";
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::optional<FileId> game = Stat(gameFolder, true);
  if (game && LiesBelow(folder, *game))
    return "it lies in a folder of the game folder (Maps, Images, Data...), whose files a script never writes "
           "over; name a file outside them";
  return {};
}

}  // namespace vr
