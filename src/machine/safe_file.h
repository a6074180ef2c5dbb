// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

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
// - A target that may not be written (no write permission, or no write bit
//   at all: made read-only on purpose) is refused, whoever runs the write.
// - A file is never rewritten in place: when its folder takes no new file
//   the write is refused, since a rewrite in place that is interrupted (or
//   meets another writer) can leave new bytes before an old tail.
// - On any failure the new file is removed and nothing else is touched.
// - Temporary files of earlier writes of the same target that were
//   interrupted (ours by their name, owned by us, older than a few minutes)
//   are removed when the target is next written.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// The name of the target whose temporary file (or kept old copy) an entry
// of a folder is, when the entry's name is one the safe write makes
// (".NAME.0123456789abcdef.tmp" or ".old"; long names are cut short).
std::optional<std::string> TargetOfTemporaryName(std::string_view entry);

// Removes the temporary files (and kept old copies) of interrupted writes
// in the folder open as folderFd whose target's name ours accepts: only
// regular files of this user, by their name our own, not touched for a few
// minutes. For folders whose targets are never written twice (each write a
// new name), where the sweep of a target's own write never comes.
void RemoveStaleTemporariesIn(int folderFd, const std::function<bool(std::string_view target)>& ours);

// A file written and flushed beside its target but not yet in its place:
// for outputs that should appear together or not at all (stage each, then
// CommitTogether). Not committed, it leaves nothing behind.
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
  // the target is as it was.
  void Commit();
  // Puts the file in place under name (an entry of the same folder), only
  // where no entry has that name yet, so that two writers of one new name
  // both keep their file: false, with the file still staged for another
  // name, when one has. Throws SafeWriteError when it cannot be done.
  bool CommitAsNew(const std::string& name);

  const std::string& ShownPath() const { return shownPath_; }

 private:
  friend void CommitTogether(std::vector<StagedFile>& files);

  void Stage(const std::string& name, std::string_view bytes);
  void RemoveStaleTemporaries() const;
  int CreateTemporary(std::string& tempName, const char* ending, mode_t mode) const;
  void KeepOld();
  bool PutBack() noexcept;
  std::string OldCopyNote() const;
  void DropOld() noexcept;
  void Discard() noexcept;
  [[noreturn]] void Fail(const std::string& why) const;

  int folderFd_ = -1;
  std::string name_;
  std::string shownPath_;
  std::string tempName_;  // the new bytes until they are put in place
  std::string oldName_;   // the old file, kept while a set is put in place
  bool existed_ = false;
  bool done_ = false;
};

// Puts several staged files in place, all of them or, as far as the file
// system allows, none: every old file is first kept under a name of its
// own, then each new one is renamed into place; when a step fails, those
// already in place are put back. Throws SafeWriteError naming the file
// that failed, and what was and was not replaced. A crash while the files
// are renamed can leave some of them new and some old, with the old copies
// beside them as ".NAME.<16 hex digits>.old"; one after the renames leaves
// only those copies. Either way the next write of a target removes its
// copies once they are a few minutes old.
void CommitTogether(std::vector<StagedFile>& files);

}  // namespace vr
