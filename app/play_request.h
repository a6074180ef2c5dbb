// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Handing a request to a running game that watches the same game folder:
// a mailbox folder of the user's runtime folder,
// $XDG_RUNTIME_DIR/veltorune/watch-<checksum of the game folder's path>,
// holding the watching game's process id in "pid". A sender writes its
// request beside "request" and renames it into place; the game takes it
// (reading at most kMaxRequestBytes) and removes it, which tells the sender
// it arrived. The request's text is only handed on: whoever acts on it
// checks it (a map name never becomes a path outside the game folder).
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace vr {

inline constexpr size_t kMaxRequestBytes = 256;

// The game folder's mailbox; nullopt without a usable runtime folder (the
// value must be an absolute path).
std::optional<std::filesystem::path> MailboxFolder(const std::string& runtimeDir,
                                                   const std::filesystem::path& gameFolder);

// The watching game's side: made on opening (the folder readable by this
// user alone; one left by a game that ended is taken over), removed on
// closing.
class Mailbox {
 public:
  // Throws std::runtime_error naming the problem.
  explicit Mailbox(std::filesystem::path folder);
  ~Mailbox();
  Mailbox(const Mailbox&) = delete;
  Mailbox& operator=(const Mailbox&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  // The waiting request's text, removed from the mailbox; nullopt when
  // there is none (or it is no regular file, or too long: then it is
  // removed unread).
  std::optional<std::string> Take();

 private:
  std::filesystem::path folder_;
};

enum class SendResult { Taken, NoWatchingGame, NotTaken, NotOwnMailbox };

// The sender's side: puts the request into the mailbox of a game that is
// running, and waits up to patience for the game to take it. A request not
// taken in time is removed again. Only a mailbox that is a folder (not a
// link) of this user's, closed to others, is used (NotOwnMailbox); the
// request is written into a file the sender makes there itself, never into
// one it finds (a FIFO planted there never blocks it).
SendResult SendRequest(const std::filesystem::path& mailbox, const std::string& text,
                       std::chrono::milliseconds patience);

}  // namespace vr
