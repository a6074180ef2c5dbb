// The --record file: every key as a script line "TIME key NAME" as it is
// pressed, and a "quit" line at the end, so that a run replays as a script.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/keys.h"

namespace vr {

// Every line is flushed at once: a crash keeps what was played.
class KeyRecorder {
 public:
  // Throws std::runtime_error if the file cannot be created.
  explicit KeyRecorder(const std::string& path);
  void Key(int64_t ms, BiosKey key);
  void Quit(int64_t ms);

 private:
  std::string path_;
  std::ofstream out_;
  bool quit_ = false;
};

}  // namespace vr
