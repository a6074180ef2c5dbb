// Window key events as BIOS keys, and the --record file.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace vr {

// The key a key-down event gives, for the keys that type no text: Enter,
// Esc, Backspace, Tab, the cursor block, F1..F12 with their modifiers, and the
// keypad's cursor keys while Num Lock is off. Printable characters come from
// text input instead (KeysFromText), so that the keyboard layout and Shift
// are the system's.
std::optional<BiosKey> KeyFromKeyDown(SDL_Keycode sym, uint16_t mod);

// Alt+Enter switches fullscreen on and off; it is not a key for the game.
bool IsFullscreenToggle(SDL_Keycode sym, uint16_t mod);

// The keys of a text-input event: printable ASCII only, anything else is
// dropped (the game's text screen and fonts know no other characters).
std::vector<BiosKey> KeysFromText(const char* utf8);

// Writes each key as a script line "TIME key NAME" as it is pressed, and a
// "quit" line at the end, so that a run replays as a script. Every line is
// flushed at once: a crash keeps what was played.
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
