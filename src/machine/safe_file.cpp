#include "machine/safe_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vr {

namespace {

// Temporary names keep at most this much of the target's name, so that the
// prefix and suffix still fit a file name's 255 bytes.
constexpr size_t kTempNameStem = 200;
constexpr int kTempNameAttempts = 100;

std::string ErrnoText() { return std::strerror(errno); }

// Sixteen hex digits that another process or thread will not pick: the
// kernel's random bytes, mixed with the process, a counter and the clock in
// case those are not available.
std::string UniqueSuffix() {
  static std::atomic<uint64_t> counter{0};
  uint64_t bits = 0;
  // getentropy rather than getrandom: the browser build's C library has only the former.
  if (getentropy(&bits, sizeof bits) != 0) bits = 0;
  bits ^= static_cast<uint64_t>(getpid()) << 40;
  bits ^= counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
  bits ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  static const char* kHex = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 0; i < 16; ++i) s[static_cast<size_t>(i)] = kHex[(bits >> (4 * i)) & 15];
  return s;
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

void WriteFileSafely(const std::filesystem::path& path, std::string_view bytes) {
  StagedFile(path, bytes).Commit();
}

StagedFile::StagedFile(const std::filesystem::path& path, std::string_view bytes) : shownPath_(path.string()) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::string name = path.filename().string();
  if (!IsPlainName(name)) Fail("it does not name a file");
  folderFd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) Fail("cannot open its folder " + folder.string() + ": " + ErrnoText());
  Stage(name, bytes);
}

StagedFile::StagedFile(int folderFd, const std::string& name, std::string_view bytes, std::string shownPath)
    : shownPath_(std::move(shownPath)) {
  if (!IsPlainName(name)) Fail("it does not name a file");
  folderFd_ = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  if (folderFd_ < 0) Fail("cannot use its folder: " + ErrnoText());
  Stage(name, bytes);
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : folderFd_(other.folderFd_),
      name_(std::move(other.name_)),
      shownPath_(std::move(other.shownPath_)),
      tempName_(std::move(other.tempName_)),
      inPlaceBytes_(std::move(other.inPlaceBytes_)),
      inPlace_(other.inPlace_),
      done_(other.done_) {
  other.folderFd_ = -1;
  other.tempName_.clear();
  other.done_ = true;
}

StagedFile::~StagedFile() {
  Discard();
  if (folderFd_ >= 0) close(folderFd_);
}

void StagedFile::Fail(const std::string& why) const { throw SafeWriteError("cannot write " + shownPath_ + ": " + why); }

void StagedFile::Discard() noexcept {
  if (!tempName_.empty() && folderFd_ >= 0) unlinkat(folderFd_, tempName_.c_str(), 0);
  tempName_.clear();
}

void StagedFile::Stage(const std::string& name, std::string_view bytes) {
  name_ = name;
  struct stat old {};
  bool exists = fstatat(folderFd_, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) Fail(ErrnoText());
  if (exists && S_ISLNK(old.st_mode)) Fail("it is a symbolic link, which is never written through");
  if (exists && !S_ISREG(old.st_mode)) Fail("it is not a regular file");

  int fd = -1;
  for (int attempt = 0; attempt < kTempNameAttempts && fd < 0; ++attempt) {
    tempName_ = "." + name.substr(0, kTempNameStem) + "." + UniqueSuffix() + ".tmp";
    // O_EXCL with O_CREAT never opens an existing entry, a link included.
    fd = openat(folderFd_, tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                exists ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int why = errno;
    tempName_.clear();
    if (exists && (why == EACCES || why == EPERM)) {
      // The folder takes no new file; the file itself may still be writable.
      if (old.st_nlink != 1) Fail("its folder is not writable and the file has other hard links");
      if (faccessat(folderFd_, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        Fail("neither the file nor its folder is writable");
      inPlace_ = true;
      inPlaceBytes_ = bytes;
      return;
    }
    errno = why;
    Fail("cannot create a new file in its folder: " + ErrnoText());
  }

  bool ok = true;
  std::string why;
  if (exists) {
    // Keeping the owner works only where the system allows it; the
    // permission bits are kept in any case.
    if (fchown(fd, old.st_uid, old.st_gid) != 0) { /* another owner is not ours to give */ }
    if (fchmod(fd, old.st_mode & 0777) != 0) ok = false, why = ErrnoText();
  }
  if (ok && !WriteAll(fd, bytes)) ok = false, why = ErrnoText();
  if (ok && fsync(fd) != 0) ok = false, why = ErrnoText();
  if (close(fd) != 0 && ok) ok = false, why = ErrnoText();
  if (!ok) {
    Discard();
    Fail(why);
  }
}

void StagedFile::Commit() {
  if (done_) return;
  if (!inPlace_) {
    if (renameat(folderFd_, tempName_.c_str(), folderFd_, name_.c_str()) != 0) {
      const std::string why = ErrnoText();
      Discard();
      Fail(why);
    }
    tempName_.clear();
    done_ = true;
    // The rename itself reaches the disk with the folder; a file system
    // that cannot flush folders keeps the file all the same.
    fsync(folderFd_);
    return;
  }
  int fd = openat(folderFd_, name_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) Fail(ErrnoText());
  struct stat st {};
  std::string why;
  if (fstat(fd, &st) != 0) why = ErrnoText();
  else if (!S_ISREG(st.st_mode)) why = "it is not a regular file";
  else if (st.st_nlink != 1) why = "its folder is not writable and the file has other hard links";
  else if (lseek(fd, 0, SEEK_SET) != 0 || !WriteAll(fd, inPlaceBytes_)) why = ErrnoText();
  else if (ftruncate(fd, static_cast<off_t>(inPlaceBytes_.size())) != 0) why = ErrnoText();
  else if (fsync(fd) != 0) why = ErrnoText();
  if (close(fd) != 0 && why.empty()) why = ErrnoText();
  done_ = true;
  if (!why.empty()) Fail(why);
}

}  // namespace vr
