// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/regular_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vr {

namespace {

using Kind = RegularFileError::Kind;

[[noreturn]] void Fail(Kind kind, const std::filesystem::path& path, const std::string& why) {
  throw RegularFileError(kind, path.string() + ": " + why);
}

const char* KindOfEntry(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

void RequireRegular(const std::filesystem::path& path, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) Fail(Kind::NotRegular, path, std::string("is ") + KindOfEntry(st.st_mode) + ", not a file");
}

// Not copyable, since two owners would close the same number twice; a negative number from a
// failed open is held but not closed.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

namespace {

// Opens the entry and checks it on the descriptor; links are followed or
// refused as asked.
std::vector<uint8_t> ReadAt(int folderFd, const char* name, const std::filesystem::path& path, size_t maxBytes,
                            bool followLinks) {
  // Looking first keeps a device from ever being opened (opening some has
  // effects of its own); the open's own check below closes the gap to it.
  struct stat st {};
  if (fstatat(folderFd, name, &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) Fail(Kind::Missing, path, "file not found");
    Fail(Kind::Unreadable, path, std::string("cannot be read: ") + std::strerror(errno));
  }
  if (S_ISLNK(st.st_mode)) Fail(Kind::NotRegular, path, "is a symbolic link, not a file");
  RequireRegular(path, st);
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
  Descriptor fd(openat(folderFd, name, flags));
  if (fd.get() < 0 && errno == ELOOP && !followLinks) Fail(Kind::NotRegular, path, "is a symbolic link, not a file");
  if (fd.get() < 0) Fail(Kind::Unreadable, path, std::string("cannot be opened for reading: ") + std::strerror(errno));
  if (fstat(fd.get(), &st) != 0) Fail(Kind::Unreadable, path, std::string("cannot be read: ") + std::strerror(errno));
  RequireRegular(path, st);
  auto tooLarge = [&] {
    Fail(Kind::TooLarge, path,
         "is larger than " + std::to_string(maxBytes) + " bytes, more than a file of its kind can need");
  };
  if (static_cast<uint64_t>(st.st_size) > maxBytes) tooLarge();

  // The size is only a hint: a file that grows meanwhile is still cut off
  // one byte past the limit.
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > maxBytes) tooLarge();
      bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
    }
    ssize_t n = read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(Kind::Unreadable, path, std::string("read failed: ") + std::strerror(errno));
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

std::vector<uint8_t> ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
  return ReadAt(AT_FDCWD, path.c_str(), path, maxBytes, true);
}

std::vector<uint8_t> ReadRegularFileIn(int folderFd, const std::string& name, const std::filesystem::path& shownPath,
                                       size_t maxBytes) {
  if (name.empty() || name.find('/') != std::string::npos) Fail(Kind::Missing, shownPath, "not a file name");
  return ReadAt(folderFd, name.c_str(), shownPath, maxBytes, false);
}

}  // namespace vr
