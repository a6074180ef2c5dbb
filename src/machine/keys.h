// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// BIOS-style keys and their script names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vr {

// The character of an extended key (arrows, function keys and the like):
// the key reaches the game as this code followed by its scan code.
inline constexpr uint8_t kExtendedKeyPrefix = 0;

// One entry of the keyboard buffer: an ordinary key has a non-zero
// character; an extended key has character kExtendedKeyPrefix and its scan
// code.
struct BiosKey {
  uint8_t ch = 0;
  uint8_t scan = 0;
  bool operator==(const BiosKey&) const = default;

  bool IsExtended() const { return ch == kExtendedKeyPrefix; }
  // What PollKey hands to the game: one character, or the prefix plus the
  // scan code.
  std::string AsPollString() const;
};

// Scan codes.
namespace scan {
inline constexpr uint8_t Esc = 1, Backspace = 14, Tab = 15, Enter = 28, Space = 57;
inline constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82,
                         Del = 83;
inline constexpr uint8_t F1 = 59, F9 = 67, F10 = 68, F11 = 133, F12 = 134;
inline constexpr uint8_t ShiftF1 = 84, CtrlF1 = 94, AltF1 = 104;
inline constexpr uint8_t ShiftF11 = 135, CtrlF11 = 137, AltF11 = 139;
}  // namespace scan

// Characters of the keys that have one besides the letters and digits.
namespace chr {
inline constexpr uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27, Space = 32;
}  // namespace chr

// An extended key.
constexpr BiosKey ExtendedKey(uint8_t scanCode) { return {kExtendedKeyPrefix, scanCode}; }

// Parses a script key name: Enter, Esc, Space, Tab, Backspace, Up, Down,
// Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1..F12 with an optional
// Shift+, Ctrl+ or Alt+ prefix, or a single printable character.
std::optional<BiosKey> ParseKeyName(std::string_view name);

// The name that ParseKeyName reads back as the same key; used by --record.
std::string KeyName(BiosKey key);

// The key a function key F1..F12 (n = 1..12) gives with the modifiers held.
BiosKey FunctionKey(int n, bool shift, bool ctrl, bool alt);

}  // namespace vr
