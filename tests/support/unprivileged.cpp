// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vr::test {

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
}  // namespace

int AsUnprivilegedUser(const std::function<int()>& body) {
  if (geteuid() != 0) return body();
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The groups must change first, because setuid gives up the right to change them.
    if (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0) _exit(125);
    // An exit status keeps only the low eight bits, so a result of 256 would arrive as 0.
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void GiveToUnprivilegedUser(const std::filesystem::path& path) {
  if (geteuid() != 0) return;
  if (lchown(path.c_str(), kNobody, kNogroup) != 0) {
    // A file that stays root's makes the test fail on its own.
  }
}

}  // namespace vr::test
