// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The game folder as the game sees it: DOS-style relative paths such as
// "Maps/Town1.MAP" or "Images\Title.GPX", either separator, letter case
// ignored, and nothing outside the folder reachable.
//
// A path is confined and opened in one step: every folder on the way is
// opened from the one before it without following links, so nothing swapped
// in meanwhile can lead elsewhere. A link is followed only by reading it and
// walking its text the same way, and only while it stays inside the folder.
// Only regular files are data files: a FIFO, a device or a folder counts as
// missing, and nothing is ever opened in a way that could block.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

class SaveFolder;

// Names compared as the game's file system compares them: letter case ignored.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Which entry a name means when letter case is ignored: the exact spelling
// when it is there, else, of the names that differ from it only in case, the
// first in byte order (capitals before small letters), so that the choice
// never depends on the order in which the folder lists its entries.
std::optional<std::string> ChooseCaseVariant(const std::vector<std::string>& entries, std::string_view name);

// The entry of dir that name means by that rule, or dir / name when there is none.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& dir, const std::string& name);

// Data files are read whole only up to this size; a larger one is more than
// any data file of the game can need and ends the game as out of memory.
inline constexpr size_t kMaxDataFileBytes = size_t{4} << 20;

class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }
  // The folder's absolute path with links resolved: what save states name
  // the game they belong to by.
  std::string Identity() const { return canonicalRoot_.string(); }

  // Keeps the settings file "Data\SPrefs.DAT" in the player's own folder
  // instead (machine/save_folder.h): an installed game folder is never
  // written.
  // createFrom as SaveFolder takes it.
  void KeepSettingsIn(std::filesystem::path saveDir, std::filesystem::path createFrom = {});

  // The host path of an existing regular file. Raises run-time error 76
  // when a folder on the way does not exist and 53 when the file does not
  // (a path that would leave the game folder counts as a missing file).
  std::filesystem::path ResolveExisting(std::string_view gamePath) const;

  // Whole file contents; raises 53 or 76 as ResolveExisting does, and 7
  // (out of memory) for a file of more than maxBytes.
  std::vector<uint8_t> ReadAll(std::string_view gamePath, size_t maxBytes = kMaxDataFileBytes) const;

  // The first maxBytes bytes (fewer if the file is shorter) and the file's
  // size, for formats whose tail is never read.
  struct Head {
    std::vector<uint8_t> bytes;
    uint64_t fileSize = 0;
  };
  Head ReadHead(std::string_view gamePath, size_t maxBytes) const;

  // Replaces the file with the content, or creates it, through a safe write
  // (machine/safe_file.h): a failure never leaves half a file. The folder
  // must exist (76 otherwise); a file that cannot be written, or is not a
  // regular file, raises 75 and stays as it was. A link at its place is
  // written through to its target when that lies in the game folder.
  void ReplaceFile(std::string_view gamePath, std::string_view content) const;

 private:
  class OpenFile;
  struct Split {
    std::vector<std::string> folders;
    std::string file;
    bool valid = false;
  };
  static Split SplitPath(std::string_view gamePath);
  OpenFile Open(std::string_view gamePath) const;

  std::filesystem::path root_;
  std::filesystem::path canonicalRoot_;
  std::shared_ptr<const SaveFolder> saves_;

  // The folder opened once, so that every path starts from the same folder.
  std::shared_ptr<const int> rootFd_;
};

}  // namespace vr
