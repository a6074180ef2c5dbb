#include "hostkit/play_request.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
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

// A file of the sender's own making in the mailbox, under a name the game
// does not look at ("." first, so that a watch leaves it out too): made
// exclusively, so that whatever is already there under that name (a FIFO,
// a link, a stale part) is never opened, and another name is tried.
std::optional<std::string> MakePart(int folder, int& fd) {
  std::random_device random;
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string name = ".request." + std::to_string(getpid());
    if (attempt > 0) name += "." + Hex((uint64_t{random()} << 32) | random());
    fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0) {
      struct stat st {};
      if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return name;
      close(fd);
      return std::nullopt;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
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
  // Written whole, then renamed into place.
  int fd = -1;
  const std::optional<std::string> part = MakePart(box.Fd(), fd);
  if (!part) return SendResult::NoWatchingGame;
  bool written = WriteAll(fd, text);
  written = close(fd) == 0 && written;
  if (!written || renameat(box.Fd(), part->c_str(), box.Fd(), kRequest) != 0) {
    unlinkat(box.Fd(), part->c_str(), 0);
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
