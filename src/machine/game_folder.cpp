// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/game_folder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <deque>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/errors.h"
#include "machine/safe_file.h"
#include "machine/save_folder.h"

namespace vr {
namespace fs = std::filesystem;

// Finds, reads and replaces files by game paths, ignoring letter case and keeping within one
// folder. SplitPath turns a game path into components; Walker opens them one after another from
// the descriptor taken in the constructor, reading links itself, and hands back either the opened
// file or the folder that holds the entry. Open, which ReadAll and ReadHead build on, asks for the
// first, ReplaceFile for the second. Once KeepSettingsIn has set saves_, ReadAll and ReplaceFile
// ask SaveFolder about the path before they walk. Failures on the way reach the caller as
// RuntimeError.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// An exact match returns at once wherever it stands in entries; otherwise the smallest match so
// far is kept. With entries town1.map and Town1.MAP and the name TOWN1.map, the result is
// Town1.MAP, since T (84) sorts before t (116).
std::optional<std::string> ChooseCaseVariant(const std::vector<std::string>& entries, std::string_view name) {
  std::optional<std::string> best;
  for (const std::string& e : entries) {
    if (e == name) return e;
    if (SameIgnoringCase(e, name) && (!best || e < *best)) best = e;
  }
  return best;
}

fs::path FindIgnoringCase(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  fs::path exact = dir / name;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  std::vector<std::string> variants;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, name)) variants.push_back(std::move(entry));
  }
  auto chosen = ChooseCaseVariant(variants, name);
  return chosen ? dir / *chosen : exact;
}

namespace {

// Links followed on one path at most, as the system itself allows.
constexpr int kMaxLinkHops = 40;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Fd& operator=(Fd&& o) noexcept {
    std::swap(fd_, o.fd_);
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

// The entry of the folder that name means by the case rule, if any.
std::optional<std::string> EntryName(int dirFd, const std::string& name) {
  struct stat st {};
  if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
  // A listing of its own, so that no two listings share a read position.
  int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return std::nullopt;
  // On success the DIR stream owns listFd and closedir closes it; only a failed fdopendir leaves
  // it to be closed here.
  DIR* dir = fdopendir(listFd);
  if (!dir) {
    close(listFd);
    return std::nullopt;
  }
  std::vector<std::string> variants;
  while (const dirent* e = readdir(dir))
    if (SameIgnoringCase(e->d_name, name)) variants.emplace_back(e->d_name);
  closedir(dir);
  return ChooseCaseVariant(variants, name);
}

// Splits at slashes, dropping empty parts and single dots but keeping .. for Walker::Open to act
// on: ../Maps//a.map gives .., Maps and a.map.
std::deque<std::string> LinkComponents(const std::string& text) {
  std::deque<std::string> out;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('/', pos);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(pos, end - pos);
    if (!part.empty() && part != ".") out.push_back(std::move(part));
    pos = end + 1;
  }
  return out;
}

std::optional<std::string> ReadLink(int dirFd, const std::string& name) {
  std::string text(4096, '\0');
  ssize_t n = readlinkat(dirFd, name.c_str(), text.data(), text.size());
  // readlinkat cuts a long text short without an error, so a full buffer may hold only part of it
  // and is refused.
  if (n < 0 || static_cast<size_t>(n) >= text.size()) return std::nullopt;
  text.resize(static_cast<size_t>(n));
  return text;
}

// The walk of a path from the game folder, one entry at a time.
class Walker {
 public:
  // The root is duplicated so that dirs_ can close all its descriptors while the caller keeps its
  // own. canonicalRoot is kept by reference and must outlive the walker.
  Walker(int rootFd, const fs::path& canonicalRoot) : canonicalRoot_(canonicalRoot) {
    dirs_.emplace_back(fcntl(rootFd, F_DUPFD_CLOEXEC, 0));
  }

  enum class Want {
    File,    // the regular file at the end
    Folder,  // the folder at the end
    Parent,  // the folder that holds the end, which need not exist yet
  };

  // Walks the components; returns the descriptor asked for, and for Parent
  // the entry's own name there (links at the end followed). Raises 76 for a
  // folder on the way, and for the end 53 (File) or 75 (Parent).
  Fd Open(std::deque<std::string> pending, Want want, std::string_view gamePath, std::string* entry = nullptr) {
    if (!dirs_.front().ok()) throw RuntimeError(err::PathNotFound, "the game folder cannot be opened");
    int hops = 0;
    while (!pending.empty()) {
      std::string part = std::move(pending.front());
      pending.pop_front();
      const bool last = pending.empty();
      // Chosen anew for every component, so folders inside a link's target count as folders on the
      // way: if a file's last entry links to Old/a.map and Old is missing, the error is
      // PathNotFound; if only a.map is missing, it is FileNotFound.
      const int16_t missing = !last                  ? err::PathNotFound
                              : want == Want::File   ? err::FileNotFound
                              : want == Want::Parent ? err::FileAccess
                                                     : err::PathNotFound;
      // Never returns, so the code after each call may rely on name, text and target holding a
      // value.
      auto fail = [&](const char* why) -> Fd {
        throw RuntimeError(missing, std::string(why) + ": " + std::string(gamePath));
      };
      if (part == "..") {
        // SplitPath refuses .., so one met here came from a link. The stack of open folders leads
        // back up, and its first element is the game folder itself, which must stay.
        if (dirs_.size() == 1) fail("a link leads out of the game folder");
        dirs_.pop_back();
        continue;
      }
      const int dir = dirs_.back().get();
      auto name = EntryName(dir, part);
      struct stat st {};
      const bool exists = name && fstatat(dir, name->c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
      if (last && want == Want::Parent && !exists) {
        *entry = name.value_or(part);
        break;
      }
      if (!exists) fail("not found");
      if (S_ISLNK(st.st_mode)) {
        auto text = ReadLink(dir, *name);
        // hops counts over the whole walk, so links that lead to each other stop at the 41st.
        if (!text || ++hops > kMaxLinkHops) fail("a link that cannot be followed");
        auto target = LinkTarget(*text);
        if (!target || (last && target->empty())) fail("a link leads out of the game folder");
        // LinkTarget made an absolute text relative to the game folder, so the walk restarts
        // there; a relative one goes on from the folder that holds the link. Its components go
        // ahead of those still pending.
        if (text->front() == '/') dirs_.resize(1);
        pending.insert(pending.begin(), target->begin(), target->end());
        continue;
      }
      if (last && want == Want::Parent) {
        *entry = *name;
        break;
      }
      if (last && want == Want::File) {
        if (!S_ISREG(st.st_mode)) fail("not a regular file");
        // Not blocking, in case the entry was swapped for a FIFO meanwhile.
        Fd fd(openat(dir, name->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        // The earlier check concerned the name, this one the descriptor: O_NOFOLLOW refuses a link
        // put there in between, and fstat any other kind of entry.
        if (!fd.ok() || fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) fail("cannot be opened");
        return fd;
      }
      if (!S_ISDIR(st.st_mode)) fail("not a folder");
      Fd next(openat(dir, name->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      if (!next.ok()) fail("cannot be opened");
      dirs_.push_back(std::move(next));
    }
    if (want == Want::File) throw RuntimeError(err::FileNotFound, "not a file: " + std::string(gamePath));
    return Fd(fcntl(dirs_.back().get(), F_DUPFD_CLOEXEC, 0));
  }

 private:
  // The components of a link's text, from the folder that holds the link
  // (from the game folder for an absolute text), or none when it points
  // outside the game folder.
  std::optional<std::deque<std::string>> LinkTarget(const std::string& text) const {
    if (text.empty()) return std::nullopt;
    if (text.front() != '/') return LinkComponents(text);
    // With the root /g, /g/Maps/../a.dat becomes a.dat, while /other/x becomes ../other/x and is
    // refused. Only the text is compared; no file is looked up.
    const fs::path rel = fs::path(text).lexically_normal().lexically_relative(canonicalRoot_);
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return LinkComponents(rel.generic_string());
  }

  const fs::path& canonicalRoot_;
  std::vector<Fd> dirs_;
};

// bytes may arrive sized to the expected length. Once full it grows by up to 65536 at a time while
// below limit, and at the end it is cut to what was read. One read may return less than asked,
// hence the loop.
void ReadUpTo(int fd, std::vector<uint8_t>& bytes, size_t limit) {
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() >= limit) break;
      bytes.resize(std::min(limit, bytes.size() + 65536));
    }
    ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // A file that cannot be read further ends there, as a shorter one would.
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
}

uint64_t SizeOf(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

}  // namespace

class GameFolder::OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  int fd() const { return fd_.get(); }
  fs::path hostPath;

 private:
  Fd fd_;
};

GameFolder::GameFolder(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  canonicalRoot_ = fs::weakly_canonical(fs::absolute(root_, ec), ec);
  int fd = open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Copies of the GameFolder share this descriptor, and the last one closes it. A failed open is
  // kept as -1 and shows up as PathNotFound at the first walk.
  rootFd_ = std::shared_ptr<const int>(new int(fd), [](const int* p) {
    if (*p >= 0) close(*p);
    delete p;
  });
}

// valid stays false on every early return. Data\SPrefs.DAT gives the folder Data and the file
// SPrefs.DAT; Maps//a.map drops the empty part; Maps/ names no file and is refused.
GameFolder::Split GameFolder::SplitPath(std::string_view gamePath) {
  Split s;
  if (gamePath.empty()) return s;
  // Absolute paths and drive letters point outside the folder.
  if (gamePath.front() == '/' || gamePath.front() == '\\') return s;
  std::vector<std::string> parts;
  std::string cur;
  for (char c : gamePath) {
    if (c == '/' || c == '\\') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    bool last = i + 1 == parts.size();
    if (p.empty() || p == ".") {
      if (last) return s;
      continue;
    }
    // A .. is refused even where it would stay inside; a colon could name a drive, and a zero byte
    // would cut the name short in the system calls.
    if (p == ".." || p.find(':') != std::string::npos || p.find('\0') != std::string::npos) return s;
    if (last) s.file = p;
    else s.folders.push_back(p);
  }
  s.valid = !s.file.empty();
  return s;
}

GameFolder::OpenFile GameFolder::Open(std::string_view gamePath) const {
  Split parts = SplitPath(gamePath);
  if (!parts.valid) throw RuntimeError(err::FileNotFound, "not a file in the game folder: " + std::string(gamePath));
  std::deque<std::string> pending(parts.folders.begin(), parts.folders.end());
  pending.push_back(parts.file);
  Fd fd = Walker(*rootFd_, canonicalRoot_).Open(std::move(pending), Walker::Want::File, gamePath);
  OpenFile file(fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
  file.hostPath = root_;
  for (const auto& f : parts.folders) file.hostPath /= f;
  file.hostPath /= parts.file;
  return file;
}

void GameFolder::KeepSettingsIn(fs::path saveDir, fs::path createFrom) {
  saves_ = std::make_shared<const SaveFolder>(std::move(saveDir), std::move(createFrom));
}

fs::path GameFolder::ResolveExisting(std::string_view gamePath) const { return Open(gamePath).hostPath; }

std::vector<uint8_t> GameFolder::ReadAll(std::string_view gamePath, size_t maxBytes) const {
  // The game folder's own file is read until HasCopy says there is a copy; ReplaceFile goes to
  // saves_ in either case.
  if (saves_ && SaveFolder::HoldsGamePath(gamePath) && saves_->HasCopy()) return saves_->Read(maxBytes);
  OpenFile file = Open(gamePath);
  auto tooLarge = [&] {
    return RuntimeError(err::OutOfMemory, std::string(gamePath) + ": more than the " + std::to_string(maxBytes) +
                                              " bytes any data file of its kind can need");
  };
  const uint64_t size = SizeOf(file.fd());
  if (size > maxBytes) throw tooLarge();
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // One byte past the limit tells a file that grew meanwhile.
  ReadUpTo(file.fd(), bytes, maxBytes + 1);
  if (bytes.size() > maxBytes) throw tooLarge();
  return bytes;
}

GameFolder::Head GameFolder::ReadHead(std::string_view gamePath, size_t maxBytes) const {
  OpenFile file = Open(gamePath);
  Head head;
  head.fileSize = SizeOf(file.fd());
  head.bytes.resize(static_cast<size_t>(std::min<uint64_t>(head.fileSize, maxBytes)));
  ReadUpTo(file.fd(), head.bytes, maxBytes);
  return head;
}

void GameFolder::ReplaceFile(std::string_view gamePath, std::string_view content) const {
  if (saves_ && SaveFolder::HoldsGamePath(gamePath)) return saves_->Replace(content);
  Split parts = SplitPath(gamePath);
  if (!parts.valid) throw RuntimeError(err::FileNotFound, "not a file in the game folder: " + std::string(gamePath));
  // A link at the file's place is written through to its target, which
  // must lie in the game folder like any data file.
  std::deque<std::string> pending(parts.folders.begin(), parts.folders.end());
  pending.push_back(parts.file);
  std::string name;
  // The walk returns the folder that holds the target, and name gets the entry's spelling there,
  // so asking for sprefs.dat names an existing SPrefs.DAT rather than a second file.
  Fd dir = Walker(*rootFd_, canonicalRoot_).Open(std::move(pending), Walker::Want::Parent, gamePath, &name);
  fs::path shown = root_;
  for (const auto& f : parts.folders) shown /= f;
  shown /= parts.file;
  try {
    StagedFile(dir.get(), name, content, shown.string()).Commit();
  } catch (const SafeWriteError& e) {
    throw RuntimeError(err::FileAccess, e.what());
  }
}

}  // namespace vr
