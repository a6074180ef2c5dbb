// Writing a file so that the write cannot be turned against the user.
//
// The bytes go to a new file beside the target, with a name no one else
// uses, created exclusively and never through a link (so never into a FIFO,
// a device or a file planted elsewhere). It gets the old file's permission
// bits (and owner, where the system allows), is flushed to disk, closed with
// its error checked and then renamed over the target, so that a reader sees
// either the old file or the new one, never half of one. Two programs
// writing the same target each finish with a whole file; the last rename
// wins.
//
// - A target that exists and is not a regular file (a folder, a FIFO, a
//   device, a symbolic link) is refused and left alone. A link is never
//   followed nor replaced, even when it points at a regular file.
// - When the folder cannot take a new file (no write permission) but the
//   target exists, is writable and has no other hard link, it is rewritten
//   in place: written from its start, cut to the new length and flushed.
// - On any failure the new file is removed and nothing else is touched.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vr {

// A write that did not happen; the message names the file and the reason.
class SafeWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Creates or replaces the file at path with bytes. The folders on the way
// are taken as given (links among them are followed); only the last
// component is guarded as above. Throws SafeWriteError.
void WriteFileSafely(const std::filesystem::path& path, std::string_view bytes);

// A file written and flushed beside its target but not yet in its place:
// for outputs that should appear together or not at all (write each, then
// commit each). Not committed, it leaves nothing behind.
class StagedFile {
 public:
  // Writes bytes for the target at path; throws SafeWriteError.
  StagedFile(const std::filesystem::path& path, std::string_view bytes);
  // The same for the entry name (no separators) of the folder open as
  // folderFd (the descriptor is duplicated); shownPath names it in messages.
  StagedFile(int folderFd, const std::string& name, std::string_view bytes, std::string shownPath);
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  // Puts the file in place of the target; throws SafeWriteError, and then
  // the target is as it was (or, written in place, as far as it got).
  void Commit();

 private:
  void Stage(const std::string& name, std::string_view bytes);
  void Discard() noexcept;
  [[noreturn]] void Fail(const std::string& why) const;

  int folderFd_ = -1;
  std::string name_;
  std::string shownPath_;
  std::string tempName_;     // empty when the target is rewritten in place
  std::string inPlaceBytes_;  // what an in-place rewrite writes at commit
  bool inPlace_ = false;
  bool done_ = false;
};

}  // namespace vr
