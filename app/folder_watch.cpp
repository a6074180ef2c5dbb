// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace vr {

namespace {

constexpr uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;
// A folder that appears is watched as well; links are never followed.
constexpr uint32_t kEvents = kFileEvents | IN_CREATE | IN_ONLYDIR | IN_DONT_FOLLOW;
// A look reads at most this many buffers, so that a flood of changes that
// goes on cannot keep the game from going on; the rest waits for the next.
constexpr int kMaxReadsPerLook = 64;

std::string Below(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string WhyUnwatched(int error) {
  std::string why = std::strerror(error);
  if (error == ENOSPC) why += " (the system's limit of watches, fs.inotify.max_user_watches, is reached)";
  return why;
}

}  // namespace

FolderWatch::FolderWatch(std::filesystem::path root) : root_(std::move(root)) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "inotify");
  try {
    Watch(root_, "", nullptr);
  } catch (...) {
    close(fd_);
    throw;
  }
}

FolderWatch::~FolderWatch() { close(fd_); }

std::vector<UnwatchedFolder> FolderWatch::Unwatched() { return std::exchange(unwatched_, {}); }

void FolderWatch::Watch(const std::filesystem::path& folder, const std::string& relative,
                        std::vector<std::string>* found) {
  int wd = inotify_add_watch(fd_, folder.c_str(), kEvents);
  if (wd < 0) {
    const int error = errno;
    if (relative.empty()) throw std::system_error(error, std::generic_category(), "cannot watch " + folder.string());
    // A folder gone again at once is no change of a file.
    if (error == ENOENT || error == ENOTDIR) return;
    if (told_.insert(relative).second) unwatched_.push_back({relative, WhyUnwatched(error)});
    return;
  }
  folders_[wd] = relative;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name[0] == '.' || entry.is_symlink(ec)) continue;
    if (entry.is_directory(ec)) Watch(entry.path(), Below(relative, name), found);
    else if (found) found->push_back(Below(relative, name));
  }
}

FolderChanges FolderWatch::Changes() {
  FolderChanges changes;
  Read(changes);
  if (changes.lost) {
    // A folder made while changes were lost has no watch yet.
    try {
      Watch(root_, "", nullptr);
    } catch (const std::system_error&) {
      // The root gone: nothing more to watch, and nothing more to tell.
    }
  }
  return changes;
}

void FolderWatch::Read(FolderChanges& changes) {
  std::unordered_set<std::string> named;
  auto add = [&](std::string path) {
    if (named.insert(path).second) changes.files.push_back(std::move(path));
  };
  alignas(inotify_event) char buffer[16 * 1024];
  for (int reads = 0; reads < kMaxReadsPerLook; ++reads) {
    ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) break;  // nothing more now (EAGAIN), or the watch is gone
    for (ssize_t at = 0; at < got;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      if (e->mask & IN_Q_OVERFLOW) {
        changes.lost = true;
        continue;
      }
      auto folder = folders_.find(e->wd);
      if (folder == folders_.end()) continue;
      if (e->mask & IN_IGNORED) {
        folders_.erase(folder);  // the folder is gone, and its watch with it
        continue;
      }
      if (e->len == 0 || e->name[0] == '.') continue;
      const std::string path = Below(folder->second, e->name);
      if (e->mask & IN_ISDIR) {
        if (e->mask & (IN_CREATE | IN_MOVED_TO)) {
          std::error_code ec;
          std::vector<std::string> found;
          if (!std::filesystem::is_symlink(root_ / path, ec)) Watch(root_ / path, path, &found);
          for (std::string& f : found) add(std::move(f));
        }
        continue;
      }
      if (e->mask & kFileEvents) add(path);
    }
  }
}

}  // namespace vr
