// Which files of a folder changed: the folder and every folder below it are
// watched through inotify, and the changes are read without waiting.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vr {

class FolderWatch {
 public:
  // Throws std::system_error when the folder cannot be watched.
  explicit FolderWatch(std::filesystem::path root);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // The files written, moved in, moved away or removed since the last call,
  // each once, as paths below the root with "/" between the folders, in the
  // order they first changed. Names beginning with "." (the temporary files
  // of a safe write) are left out. Never blocks.
  std::vector<std::string> Changes();

 private:
  // Watches the folder and those below it; the files already in a folder
  // that appeared while watching are changes too (written before its watch
  // began), and are added to found.
  void Watch(const std::filesystem::path& folder, const std::string& relative, std::vector<std::string>* found);

  std::filesystem::path root_;
  int fd_ = -1;
  std::map<int, std::string> folders_;  // watch descriptor: the folder below the root ("" for the root)
};

}  // namespace vr
