/*
 * Turns key presses into timed script lines on a stream that stays open as long as the recorder
 * lives. Once Quit has written its line, later calls write nothing, so that line stays last.
 */
#include "platform/key_recorder.h"

#include <stdexcept>

namespace vr {

KeyRecorder::KeyRecorder(const std::string& path) : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error("cannot create the recording " + path);
  out_ << "# keys played in a window; replay with --script\n" << std::flush;
}

void KeyRecorder::Key(int64_t ms, BiosKey key) {
  std::string name = KeyName(key);
  // A key that has no script name is left out of the file.
  if (name.empty() || quit_) return;
  out_ << ms << " key " << name << "\n" << std::flush;
}

void KeyRecorder::Quit(int64_t ms) {
  if (quit_) return;
  quit_ = true;
  out_ << ms << " quit\n" << std::flush;
}

}  // namespace vr
