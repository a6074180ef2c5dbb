// The --record file: every key as a script line "TIME key NAME" as it is
// pressed, and a "quit" line at the end, so that a run replays as a script.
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

  void Key(int64_t ms, BiosKey key);
  void Quit(int64_t ms);

 private:
  void Append(const std::string& line);

  std::string path_;
  int fd_ = -1;
  bool quit_ = false;
};

}  // namespace vr
