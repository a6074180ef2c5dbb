// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Which files of a folder changed: the folder and every folder below it are
// watched through inotify, and the changes are read without waiting.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vr {

// What changed since the last look.
struct FolderChanges {
  // The files written, moved in, moved away or removed, each once, as paths
  // below the root with "/" between the folders, in the order they first
  // changed.
  std::vector<std::string> files;
  // Changes came faster than the system keeps them (its queue overflowed):
  // any file may have changed, named here or not.
  bool lost = false;
};

// A folder below the root whose files' changes are not seen, and why.
struct UnwatchedFolder {
  std::string folder;  // below the root, with "/"
  std::string why;
};

class FolderWatch {
 public:
  // Throws std::system_error when the root itself cannot be watched; a
  // folder below it that cannot be is left out and told of by Unwatched.
  explicit FolderWatch(std::filesystem::path root);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // The changes since the last call. Names beginning with "." (the
  // temporary files of a safe write) are left out. Never blocks.
  FolderChanges Changes();

  // The folders that could not be watched (a path too long, the system's
  // limit of watches reached) since the last call, each told once.
  std::vector<UnwatchedFolder> Unwatched();

 private:
  // Watches the folder and those below it; the files already in a folder
  // that appeared while watching are changes too (written before its watch
  // began), and are added to found.
  void Watch(const std::filesystem::path& folder, const std::string& relative, std::vector<std::string>* found);
  void Read(FolderChanges& changes);

  std::filesystem::path root_;
  int fd_ = -1;
  std::map<int, std::string> folders_;  // watch descriptor: the folder below the root ("" for the root)
  std::vector<UnwatchedFolder> unwatched_;
  std::set<std::string> told_;  // the folders told of, so that a look again tells each once
};

}  // namespace vr
