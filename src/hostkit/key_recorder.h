// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The --record file: every key as a script line "TIME key NAME" as it is
// pressed, and a "quit" line at the end, so that a run replays as a script.
// Times are the game's clock (machine/machine.h: it stops while paused and
// runs faster while fast-forward is on) to the microsecond, so that a
// headless replay types each key at the moment of the game it was typed
// at.
#pragma once

#include <cstdint>
#include <string>

#include "machine/keys.h"

namespace vr {

// Why a recording could not be made at recordPath while scriptPath (may be
// empty) is played, or an empty string when nothing stands in the way:
// the target must be absent or a regular file (a link is not written
// through), its folder must exist, and it must not be the script itself
// (the same file by device and inode, so another spelling or a link
// counts). Nothing is created or changed.
std::string RecordingProblem(const std::string& recordPath, const std::string& scriptPath);

// A script line's time: whole milliseconds, with three decimals when the
// time is not a whole millisecond ("1234", "1234.567").
std::string ScriptTime(int64_t micros);

// The file is created through a safe write (machine/safe_file.h) and then
// appended to; every line goes to the file at once, so a crash keeps what
// was played.
class KeyRecorder {
 public:
  // Throws SafeWriteError if the file cannot be created.
  explicit KeyRecorder(const std::string& path);
  ~KeyRecorder();
  KeyRecorder(const KeyRecorder&) = delete;
  KeyRecorder& operator=(const KeyRecorder&) = delete;

  // gameMicros: the game's clock when the key was typed.
  void Key(int64_t gameMicros, BiosKey key);
  void Quit(int64_t gameMicros);

 private:
  void Append(const std::string& line);

  std::string path_;
  int fd_ = -1;
  bool quit_ = false;
};

}  // namespace vr
