// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "change_flood.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

namespace vr::test {

void FloodChanges(const std::filesystem::path& folder) {
  // Stays at 16384 when the file cannot be opened.
  int queueLength = 16384;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queueLength;
  const std::string files[] = {(folder / "flood-a").string(), (folder / "flood-b").string()};
  // The bound is inclusive: a queue of 16384 gets 16385 closes, even turns on flood-a and odd ones
  // on flood-b.
  for (int i = 0; i <= queueLength; ++i) close(open(files[i % 2].c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
}

}  // namespace vr::test
