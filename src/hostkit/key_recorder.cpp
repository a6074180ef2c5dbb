// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/key_recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/safe_file.h"

namespace vr {

namespace {
// Writes played keys to a script file, one line for each key, and checks beforehand whether the
// path can be used. RecordingProblem only looks; the KeyRecorder constructor creates the file with
// its header and keeps a descriptor open for appending. Key and Quit build their lines with
// ScriptTime and hand them to Append. After Quit, nothing more is written.
constexpr const char* kHeader = "# keys played in a window, on the game's clock; replay with --script\n";
}  // namespace

std::string RecordingProblem(const std::string& recordPath, const std::string& scriptPath) {
  struct stat target {};
  // lstat looks at a link itself, where stat would report the file behind it and the link test
  // below would never match.
  if (lstat(recordPath.c_str(), &target) != 0) {
    std::filesystem::path folder = std::filesystem::path(recordPath).parent_path();
    // A bare file name has an empty parent path, which stands for the current folder.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "its folder " + folder.string() + " does not exist";
    return {};
  }
  if (S_ISLNK(target.st_mode)) return "it is a symbolic link, which is never written through";
  if (!S_ISREG(target.st_mode)) return "it is not a regular file";
  struct stat script {};
  if (!scriptPath.empty() && stat(scriptPath.c_str(), &script) == 0 && script.st_dev == target.st_dev &&
      script.st_ino == target.st_ino)
    return "it is the script being played";
  return {};
}

KeyRecorder::KeyRecorder(const std::string& path) : path_(path) {
  WriteFileSafely(path, kHeader);
  // The file is the one just put in place: a regular file, reopened
  // without following a link in case one was swapped in meanwhile.
  fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    const std::string why = std::strerror(errno);
    // The message was taken first because close may change errno. The destructor does not run when
    // a constructor throws, so the descriptor is closed here.
    if (fd_ >= 0) close(fd_);
    throw SafeWriteError("cannot write " + path + ": " + why);
  }
}

KeyRecorder::~KeyRecorder() {
  if (fd_ >= 0) close(fd_);
}

void KeyRecorder::Append(const std::string& line) {
  // A line that cannot be written is lost; the game goes on.
  size_t done = 0;
  // write may take only part of the line; the loop goes on from the first byte not yet written,
  // and tries again after a signal.
  while (done < line.size()) {
    ssize_t n = write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::string ScriptTime(int64_t micros) {
  std::string text = std::to_string(micros / 1000);
  // 1234567 gives "1234" and ".567"; the padding to three digits makes 1000005 "1000.005" and not
  // "1000.5".
  if (const int64_t rest = micros % 1000) {
    char decimals[8];
    std::snprintf(decimals, sizeof decimals, ".%03d", static_cast<int>(rest));
    text += decimals;
  }
  return text;
}

void KeyRecorder::Key(int64_t gameMicros, BiosKey key) {
  std::string name = KeyName(key);
  if (name.empty() || quit_) return;
  Append(ScriptTime(gameMicros) + " key " + name + "\n");
}

void KeyRecorder::Quit(int64_t gameMicros) {
  if (quit_) return;
  quit_ = true;
  Append(ScriptTime(gameMicros) + " quit\n");
  // Appended lines have only been handed to the system so far; this waits until they reach the
  // disk.
  fsync(fd_);
}

}  // namespace vr
