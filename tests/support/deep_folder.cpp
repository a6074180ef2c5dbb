// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "deep_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vr::test {

namespace {
const std::string kName(200, 'd');
constexpr size_t kDepth = 22;  // past 4096 bytes however short the parent's path
}  // namespace

DeepFolder::DeepFolder(const std::filesystem::path& parent, const std::string& top) : top_(parent / top), below_(top) {
  mkdir(top_.c_str(), 0700);
  int fd = open(top_.c_str(), O_DIRECTORY | O_CLOEXEC);
  for (size_t i = 0; i < kDepth && fd >= 0; ++i) {
    mkdirat(fd, kName.c_str(), 0700);
    int next = openat(fd, kName.c_str(), O_DIRECTORY | O_CLOEXEC);
    close(fd);
    fd = next;
    below_ += "/" + kName;
  }
  if (fd >= 0) close(fd);
}

DeepFolder::~DeepFolder() {
  // Each folder is opened from the one above it, then they are removed
  // from the bottom up.
  std::vector<int> fds{open(top_.c_str(), O_DIRECTORY | O_CLOEXEC)};
  for (size_t i = 1; i < kDepth && fds.back() >= 0; ++i)
    fds.push_back(openat(fds.back(), kName.c_str(), O_DIRECTORY | O_CLOEXEC));
  for (size_t i = fds.size(); i-- > 0;) {
    if (fds[i] < 0) continue;
    unlinkat(fds[i], kName.c_str(), AT_REMOVEDIR);
    close(fds[i]);
  }
  rmdir(top_.c_str());
}

}  // namespace vr::test
