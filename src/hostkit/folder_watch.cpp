/*
 * Keeps one inotify watch per folder and a map from each watch descriptor to its path below the
 * root. The constructor walks the tree to set the watches; each later call drains the queued
 * events and turns them into relative paths. A folder that appears meanwhile goes through the same
 * walk, which then also reports the files it finds.
 */
#include "hostkit/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace vr {

namespace {

constexpr uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;
// A folder that appears is watched as well; links are never followed.
constexpr uint32_t kEvents = kFileEvents | IN_CREATE | IN_ONLYDIR | IN_DONT_FOLLOW;

std::string Below(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

FolderWatch::FolderWatch(std::filesystem::path root) : root_(std::move(root)) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "inotify");
  try {
    Watch(root_, "", nullptr);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the descriptor is closed here.
    close(fd_);
    throw;
  }
}

FolderWatch::~FolderWatch() { close(fd_); }

void FolderWatch::Watch(const std::filesystem::path& folder, const std::string& relative,
                        std::vector<std::string>* found) {
  // The watch comes before the listing: a file written in between then shows up as an event, where
  // the other order could miss it.
  int wd = inotify_add_watch(fd_, folder.c_str(), kEvents);
  if (wd < 0) throw std::system_error(errno, std::generic_category(), "cannot watch " + folder.string());
  folders_[wd] = relative;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name[0] == '.' || entry.is_symlink(ec)) continue;
    if (entry.is_directory(ec)) Watch(entry.path(), Below(relative, name), found);
    else if (found) found->push_back(Below(relative, name));
  }
}

std::vector<std::string> FolderWatch::Changes() {
  std::vector<std::string> changed;
  alignas(inotify_event) char buffer[16 * 1024];
  for (;;) {
    ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) break;  // nothing more now (EAGAIN), or the watch is gone
    for (ssize_t at = 0; at < got;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      // Events vary in length with their names. Stepping on before the checks lets every continue
      // below move to the next event.
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      auto folder = folders_.find(e->wd);
      if (folder == folders_.end() || e->len == 0 || e->name[0] == '.') continue;
      const std::string path = Below(folder->second, e->name);
      if (e->mask & IN_ISDIR) {
        if (e->mask & (IN_CREATE | IN_MOVED_TO)) {
          std::error_code ec;
          if (!std::filesystem::is_symlink(root_ / path, ec)) {
            try {
              Watch(root_ / path, path, &changed);
            } catch (const std::system_error&) {
              // A folder gone again at once is no change of a file.
            }
          }
        }
        continue;
      }
      // A new file's IN_CREATE is passed over; the file counts once its writer closes it.
      if (!(e->mask & kFileEvents)) continue;
      if (std::find(changed.begin(), changed.end(), path) == changed.end()) changed.push_back(path);
    }
  }
  return changed;
}

}  // namespace vr
