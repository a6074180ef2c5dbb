// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/safe_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vr {

namespace {

// Temporary names keep at most this much of the target's name, so that the
// prefix and suffix still fit a file name's 255 bytes.
constexpr size_t kTempNameStem = 200;
constexpr size_t kSuffixDigits = 16;
constexpr int kTempNameAttempts = 100;
// A temporary file this old belongs to no write still going on: writes
// take well under a second.
constexpr time_t kStaleAfterSeconds = 10 * 60;

constexpr const char* kNewEnding = ".tmp";
constexpr const char* kOldEnding = ".old";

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
  std::string s(kSuffixDigits, '0');
  for (size_t i = 0; i < kSuffixDigits; ++i) s[i] = kHex[(bits >> (4 * i)) & 15];
  return s;
}

std::string TemporaryName(const std::string& target, const char* ending) {
  return "." + target.substr(0, kTempNameStem) + "." + UniqueSuffix() + ending;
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

// Copies what is left to read of from into to; false with errno set.
bool CopyAll(int from, int to) {
  char buffer[1 << 14];
  for (;;) {
    ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, std::string_view(buffer, static_cast<size_t>(n)))) return false;
  }
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

std::optional<std::string> TargetOfTemporaryName(std::string_view entry) {
  const size_t ending = 4, fixed = 1 + 1 + kSuffixDigits + ending;  // ".", ".", digits, ending
  if (entry.size() <= fixed || entry[0] != '.') return std::nullopt;
  if (!EndsWith(entry, kNewEnding) && !EndsWith(entry, kOldEnding)) return std::nullopt;
  const std::string_view digits = entry.substr(entry.size() - ending - kSuffixDigits, kSuffixDigits);
  for (char c : digits)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  if (entry[entry.size() - fixed + 1] != '.') return std::nullopt;
  return std::string(entry.substr(1, entry.size() - fixed));
}

void WriteFileSafely(const std::filesystem::path& path, std::string_view bytes) { StagedFile(path, bytes).Commit(); }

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
      oldName_(std::move(other.oldName_)),
      existed_(other.existed_),
      done_(other.done_) {
  other.folderFd_ = -1;
  other.tempName_.clear();
  other.oldName_.clear();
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
  // The old copy of a target that was not replaced is the target itself.
  if (!done_) DropOld();
}

void StagedFile::DropOld() noexcept {
  if (!oldName_.empty() && folderFd_ >= 0) unlinkat(folderFd_, oldName_.c_str(), 0);
  oldName_.clear();
}

void RemoveStaleTemporariesIn(int folderFd, const std::function<bool(std::string_view target)>& ours) {
  const int listFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* dir = fdopendir(listFd);
  if (!dir) {
    close(listFd);
    return;
  }
  const time_t staleBefore = time(nullptr) - kStaleAfterSeconds;
  while (const dirent* e = readdir(dir)) {
    const std::optional<std::string> target = TargetOfTemporaryName(e->d_name);
    if (!target || !ours(*target)) continue;
    struct stat st {};
    if (fstatat(folderFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // Only our own leftovers: a regular file of ours, not touched lately.
    if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_mtime >= staleBefore) continue;
    unlinkat(folderFd, e->d_name, 0);
  }
  closedir(dir);
}

void StagedFile::RemoveStaleTemporaries() const {
  const std::string stem = name_.substr(0, kTempNameStem);
  RemoveStaleTemporariesIn(folderFd_, [&stem](std::string_view target) { return target == stem; });
}

int StagedFile::CreateTemporary(std::string& tempName, const char* ending, mode_t mode) const {
  int fd = -1;
  for (int attempt = 0; attempt < kTempNameAttempts && fd < 0; ++attempt) {
    tempName = TemporaryName(name_, ending);
    // O_EXCL with O_CREAT never opens an existing entry, a link included.
    fd = openat(folderFd_, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) tempName.clear();
  return fd;
}

void StagedFile::Stage(const std::string& name, std::string_view bytes) {
  name_ = name;
  struct stat old {};
  existed_ = fstatat(folderFd_, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!existed_ && errno != ENOENT) Fail(ErrnoText());
  if (existed_ && S_ISLNK(old.st_mode)) Fail("it is a symbolic link, which is never written through");
  if (existed_ && !S_ISREG(old.st_mode)) Fail("it is not a regular file");
  // A file without any write bit was made read-only on purpose; it stays
  // so even for a user whom the bits do not stop.
  if (existed_ &&
      ((old.st_mode & 0222) == 0 || faccessat(folderFd_, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0))
    Fail("it is read-only, and is left as it is");
  RemoveStaleTemporaries();

  const int fd = CreateTemporary(tempName_, kNewEnding, existed_ ? 0600 : 0666);
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM || errno == EROFS)
      Fail("its folder takes no new file (" + ErrnoText() +
           "), and a file is never rewritten in place, where an interruption could leave it torn");
    Fail("cannot create a new file in its folder: " + ErrnoText());
  }

  bool ok = true;
  std::string why;
  if (existed_) {
    // Keeping the owner works only where the system allows it; the
    // permission bits are kept in any case.
    if (fchown(fd, old.st_uid, old.st_gid) != 0) { /* another owner is not ours to give */
    }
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
}

bool StagedFile::CommitAsNew(const std::string& name) {
  if (done_) return true;
  if (!IsPlainName(name)) Fail("it does not name a file");
  // A second link takes the name only where nothing has it; the temporary
  // name then goes. A file system without links (or the browser's) has no
  // second writer to meet: a look, then the rename.
  if (linkat(folderFd_, tempName_.c_str(), folderFd_, name.c_str(), 0) == 0) {
    unlinkat(folderFd_, tempName_.c_str(), 0);
  } else {
    if (errno == EEXIST) return false;
    struct stat st {};
    if (fstatat(folderFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return false;
    if (renameat(folderFd_, tempName_.c_str(), folderFd_, name.c_str()) != 0) {
      const std::string why = ErrnoText();
      Discard();
      Fail(why);
    }
  }
  name_ = name;
  tempName_.clear();
  done_ = true;
  fsync(folderFd_);
  return true;
}

// The old file under a name of its own: a second hard link where the file
// system has them, else a copy.
void StagedFile::KeepOld() {
  if (!existed_ || done_) return;
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    oldName_ = TemporaryName(name_, kOldEnding);
    if (linkat(folderFd_, name_.c_str(), folderFd_, oldName_.c_str(), 0) == 0) return;
    if (errno != EEXIST) break;
  }
  oldName_.clear();
  if (errno == ENOENT) {  // gone meanwhile: there is nothing to put back
    existed_ = false;
    return;
  }
  const int from = openat(folderFd_, name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (from < 0) Fail("cannot keep the old file while the new ones are put in place: " + ErrnoText());
  struct stat st {};
  int to = -1;
  std::string why;
  if (fstat(from, &st) != 0 || !S_ISREG(st.st_mode)) why = "it is no longer a regular file";
  else if ((to = CreateTemporary(oldName_, kOldEnding, st.st_mode & 0777)) < 0) why = ErrnoText();
  else if (!CopyAll(from, to) || fsync(to) != 0) why = ErrnoText();
  if (to >= 0 && close(to) != 0 && why.empty()) why = ErrnoText();
  close(from);
  if (!why.empty()) {
    DropOld();
    Fail("cannot keep the old file while the new ones are put in place: " + why);
  }
}

std::string StagedFile::OldCopyNote() const {
  if (oldName_.empty()) return "";
  return " (the old file is kept as " + (std::filesystem::path(shownPath_).parent_path() / oldName_).string() + ")";
}

bool StagedFile::PutBack() noexcept {
  // A target that did not exist before goes again.
  bool ok = oldName_.empty() ? unlinkat(folderFd_, name_.c_str(), 0) == 0
                             : renameat(folderFd_, oldName_.c_str(), folderFd_, name_.c_str()) == 0;
  if (!ok) return false;
  oldName_.clear();
  done_ = false;
  fsync(folderFd_);
  return true;
}

namespace {

std::string Listed(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

}  // namespace

void CommitTogether(std::vector<StagedFile>& files) {
  try {
    for (StagedFile& f : files) f.KeepOld();
  } catch (const SafeWriteError& e) {
    throw SafeWriteError(std::string(e.what()) + "; nothing was replaced");
  }
  for (StagedFile& f : files) fsync(f.folderFd_);
  size_t placed = 0;
  std::string why;
  for (; placed < files.size(); ++placed) {
    StagedFile& f = files[placed];
    if (renameat(f.folderFd_, f.tempName_.c_str(), f.folderFd_, f.name_.c_str()) != 0) {
      why = ErrnoText();
      break;
    }
    f.tempName_.clear();
    f.done_ = true;
  }
  if (placed == files.size()) {
    for (StagedFile& f : files) fsync(f.folderFd_);
    for (StagedFile& f : files) f.DropOld();
    return;
  }

  std::vector<std::string> putBack, stuck;
  for (size_t i = placed; i-- > 0;) {
    StagedFile& f = files[i];
    if (f.PutBack()) putBack.insert(putBack.begin(), f.shownPath_);
    else stuck.insert(stuck.begin(), f.shownPath_ + f.OldCopyNote());
  }
  for (StagedFile& f : files) f.Discard();
  std::string message = "cannot write " + files[placed].shownPath_ + ": " + why;
  if (stuck.empty()) {
    message += "; nothing was replaced";
    if (!putBack.empty()) message += " (put back as they were: " + Listed(putBack) + ")";
  } else {
    message += "; replaced and not put back: " + Listed(stuck) + "; the others are as they were";
  }
  throw SafeWriteError(message);
}

}  // namespace vr
