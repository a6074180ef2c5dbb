// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "play_request.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "machine/fnv_hash.h"
#include "machine/regular_file.h"
#include "machine/safe_file.h"

namespace vr {

namespace {

namespace fs = std::filesystem;

constexpr const char* kRequest = "request";
constexpr const char* kPid = "pid";

std::string Hex(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<size_t>(i)] = digits[v & 15];
  return out;
}

// A folder of this user's alone: made readable by the user only, or one
// already there that is a folder (no link) owned by the user.
void OwnFolder(const fs::path& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw std::runtime_error("cannot make " + folder.string() + ": " + std::strerror(errno));
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
    throw std::runtime_error(folder.string() + " is not a folder of this user's own");
  if ((st.st_mode & 077) != 0) chmod(folder.c_str(), 0700);
}

std::optional<pid_t> PidIn(const std::vector<uint8_t>& bytes) {
  try {
    std::string text(bytes.begin(), bytes.end());
    pid_t pid = static_cast<pid_t>(std::stol(text));
    if (pid > 0 && (kill(pid, 0) == 0 || errno == EPERM)) return pid;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::optional<pid_t> WatchingPid(const fs::path& mailbox) {
  try {
    return PidIn(ReadRegularFile(mailbox / kPid, 32));
  } catch (const RegularFileError&) {
    return std::nullopt;
  }
}

// The mailbox folder as the sender opens it: never through a link, and only
// a folder of this user's that no one else may write into.
class SenderMailbox {
 public:
  explicit SenderMailbox(const fs::path& folder) {
    fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    missing_ = fd_ < 0 && errno == ENOENT;
    struct stat st {};
    own_ = fd_ >= 0 && fstat(fd_, &st) == 0 && st.st_uid == getuid() && (st.st_mode & 077) == 0;
  }
  ~SenderMailbox() {
    if (fd_ >= 0) close(fd_);
  }
  SenderMailbox(const SenderMailbox&) = delete;
  SenderMailbox& operator=(const SenderMailbox&) = delete;

  bool Missing() const { return missing_; }
  bool Own() const { return own_; }
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
  bool missing_ = false, own_ = false;
};

bool HoldsRegularFile(int folder, const char* name) {
  struct stat st {};
  return fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::optional<fs::path> MailboxFolder(const std::string& runtimeDir, const fs::path& gameFolder) {
  if (runtimeDir.empty() || runtimeDir[0] != '/') return std::nullopt;
  std::error_code ec;
  fs::path folder = fs::weakly_canonical(fs::absolute(gameFolder, ec), ec);
  if (ec) return std::nullopt;
  return fs::path(runtimeDir) / "veltorune" / ("watch-" + Hex(Fnv1a(folder.native().data(), folder.native().size())));
}

Mailbox::Mailbox(fs::path folder) : folder_(std::move(folder)) {
  OwnFolder(folder_.parent_path());
  OwnFolder(folder_);
  // A request left from before this game ran is not for it.
  unlink((folder_ / kRequest).c_str());
  WriteFileSafely(folder_ / kPid, std::to_string(getpid()) + "\n");
}

Mailbox::~Mailbox() {
  // A game that took the mailbox over since keeps it.
  if (WatchingPid(folder_) != getpid()) return;
  unlink((folder_ / kPid).c_str());
  unlink((folder_ / kRequest).c_str());
  rmdir(folder_.c_str());
}

std::optional<std::string> Mailbox::Take() {
  const fs::path request = folder_ / kRequest;
  struct stat st {};
  if (lstat(request.c_str(), &st) != 0) return std::nullopt;
  std::optional<std::string> text;
  if (S_ISREG(st.st_mode)) {
    try {
      std::vector<uint8_t> bytes = ReadRegularFile(request, kMaxRequestBytes);
      text = std::string(bytes.begin(), bytes.end());
    } catch (const RegularFileError&) {
    }
  }
  unlink(request.c_str());
  return text;
}

SendResult SendRequest(const fs::path& mailbox, const std::string& text, std::chrono::milliseconds patience) {
  SenderMailbox box(mailbox);
  if (box.Missing()) return SendResult::NoWatchingGame;
  if (!box.Own()) return SendResult::NotOwnMailbox;
  try {
    if (!PidIn(ReadRegularFileIn(box.Fd(), kPid, mailbox / kPid, 32))) return SendResult::NoWatchingGame;
  } catch (const RegularFileError&) {
    return SendResult::NoWatchingGame;
  }
  // Written whole beside it, into a file the sender makes itself (never one
  // it finds there: a FIFO would block it), then renamed into place. The
  // temporary name begins with ".", which a watch leaves out.
  try {
    StagedFile request(box.Fd(), kRequest, text, (mailbox / kRequest).string());
    request.Commit();
  } catch (const SafeWriteError&) {
    return SendResult::NoWatchingGame;
  }
  const auto until = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < until) {
    if (!HoldsRegularFile(box.Fd(), kRequest)) return SendResult::Taken;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  unlinkat(box.Fd(), kRequest, 0);
  return SendResult::NotTaken;
}

}  // namespace vr
