// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Where a script line may write (a capture, a save state): never over the
// script being played, which would be lost, and never into the folders of
// the game folder, where every file the game reads lies (a capture there
// would replace or shadow one of them, Data/SPrefs.DAT or a map). The game
// folder's top level holds none of them and takes captures. Files and
// folders are compared by device and inode, so that no spelling of a path
// (a link on the way, "..", a relative path from inside the folder) slips
// past.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vr {

struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileId&) const = default;
};

// The file or folder a path names now, following links; nullopt when there
// is none.
std::optional<FileId> IdOf(const std::filesystem::path& path);

// Why target may not be written by a script line, or "" when it may.
std::string ScriptTargetProblem(const std::filesystem::path& target, const std::filesystem::path& gameFolder,
                                const std::optional<FileId>& script);

}  // namespace vr
