// BIOS-style keys and their script names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vr {

// One entry of the keyboard buffer: an ordinary key has a non-zero
// character; an extended key has character 0 and its scan code.
struct BiosKey {
  uint8_t ch = 0;
  uint8_t scan = 0;
  bool operator==(const BiosKey&) const = default;

  // What PollKey hands to the game: one character, or code 0 plus the scan code.
  std::string AsPollString() const;
};

namespace scan {
inline constexpr uint8_t Up = 72, Down = 80, Left = 75, Right = 77;
inline constexpr uint8_t F1 = 59, F9 = 67, F10 = 68, F11 = 133, F12 = 134;
inline constexpr uint8_t ShiftF1 = 84, CtrlF1 = 94, AltF1 = 104;
inline constexpr uint8_t ShiftF11 = 135, CtrlF11 = 137, AltF11 = 139;
}  // namespace scan

// Parses a script key name: Enter, Esc, Space, Tab, Backspace, Up, Down,
// Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1..F12 with an optional
// Shift+, Ctrl+ or Alt+ prefix, or a single printable character.
std::optional<BiosKey> ParseKeyName(std::string_view name);

// The name that ParseKeyName reads back as the same key; used by --record.
std::string KeyName(BiosKey key);

// The key a function key F1..F12 (n = 1..12) gives with the modifiers held.
BiosKey FunctionKey(int n, bool shift, bool ctrl, bool alt);

}  // namespace vr
