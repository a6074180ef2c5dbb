// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Files of the host system as the commands read and write them.
#pragma once

#include "machine/game_folder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vr::tool {

// No input of any command is anywhere near this large; a bigger file is
// refused before it is read.
inline constexpr size_t kMaxInputBytes = size_t{16} << 20;

// The whole file; a ToolError naming the file when it is missing, is not a
// regular file (a FIFO or a device is never waited on), is larger than
// maxBytes or cannot be read.
std::vector<uint8_t> ReadHostFile(const std::filesystem::path& path, size_t maxBytes = kMaxInputBytes);

std::vector<uint8_t> ToBytes(std::string_view text);

// The regular files of a game folder, as paths relative to it, in order.
// Dot files (the safe writes' leftovers) are no part of the game; links and
// special files are left out with a warning.
std::vector<std::filesystem::path> GameFolderFiles(std::ostream& warn, const std::filesystem::path& dir);

// The last name of a folder's path, "game" of "build/game/".
std::string FolderName(const std::filesystem::path& dir);

// A ToolError when outDir is the game folder or lies in it: what a command
// makes of a whole game folder (named by what) goes beside it.
void RefuseOutputInside(const std::filesystem::path& gameDir, const std::filesystem::path& outDir,
                        const std::string& what);

// Outputs that appear together or not at all: every file is first written
// safely beside its target (machine/safe_file.h), and only when all of
// them have been written are they put in place, the old ones kept until
// every new one is there and put back when one fails (CommitTogether). Nothing is written when a
// target is not a regular file, when two outputs name the same file, or
// when an output would replace one of the command's inputs.
class OutputSet {
 public:
  OutputSet() = default;
  OutputSet(const OutputSet&) = delete;
  OutputSet& operator=(const OutputSet&) = delete;

  void Add(const std::filesystem::path& target, std::vector<uint8_t> bytes);
  void Add(const std::filesystem::path& target, std::string_view text) { Add(target, ToBytes(text)); }
  // A file the command read: no output may replace it.
  void ReadFrom(const std::filesystem::path& input);
  // Writes the files, then puts them in place; a ToolError on failure.
  void Commit();

 private:
  struct Pending {
    std::filesystem::path target;
    std::vector<uint8_t> bytes;
  };
  void RefuseClashes() const;
  std::vector<Pending> files_;
  std::vector<std::filesystem::path> inputs_;
};

using vr::FindIgnoringCase;
using vr::SameIgnoringCase;

}  // namespace vr::tool
