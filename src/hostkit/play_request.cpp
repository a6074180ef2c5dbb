#include "hostkit/play_request.h"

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

bool IsRegularFile(const fs::path& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<pid_t> WatchingPid(const fs::path& mailbox) {
  try {
    std::vector<uint8_t> bytes = ReadRegularFile(mailbox / kPid, 32);
    std::string text(bytes.begin(), bytes.end());
    pid_t pid = static_cast<pid_t>(std::stol(text));
    if (pid > 0 && (kill(pid, 0) == 0 || errno == EPERM)) return pid;
  } catch (const std::exception&) {
  }
  return std::nullopt;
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
  if (!WatchingPid(mailbox)) return SendResult::NoWatchingGame;
  // Written under a name the game does not look at, then renamed into place
  // whole. The names begin with "." so that a watch leaves them out.
  const fs::path part = mailbox / (".request." + std::to_string(getpid()));
  const fs::path request = mailbox / kRequest;
  int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return SendResult::NoWatchingGame;
  bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  written = close(fd) == 0 && written;
  if (!written || rename(part.c_str(), request.c_str()) != 0) {
    unlink(part.c_str());
    return SendResult::NoWatchingGame;
  }
  const auto until = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < until) {
    if (!IsRegularFile(request)) return SendResult::Taken;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  unlink(request.c_str());
  return SendResult::NotTaken;
}

}  // namespace vr
