// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The keys a host reports, as BIOS keys. Every host (window, browser) turns
// its own key events into a HostKey plus the modifiers held and asks this
// table, so that a key means the same to the game in every host. A host
// first asks the table of its own keys (host_actions.h), which the game
// never sees.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "machine/keys.h"

namespace vr {

// The keys that type no text, and the letter keys. Printable characters
// arrive as text (KeysFromText), so that the keyboard layout and Shift are
// the system's; a letter's key-down counts only where the player bound it
// ([keys]), and the bound letter then types no text.
enum class HostKey : uint8_t {
  Enter,
  KeypadEnter,
  Escape,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
};
inline constexpr bool IsLetterKey(HostKey key) { return key >= HostKey::A && key <= HostKey::Z; }

struct KeyModifiers {
  bool shift = false, ctrl = false, alt = false, numLock = false;
};

// The BIOS key a key-down gives: Enter, Esc, Backspace, Tab, the cursor
// block, F1..F12 with their modifiers, and the keypad's cursor keys while
// Num Lock is off (with Num Lock on the keypad types digits, as text).
std::optional<BiosKey> KeyFromHostKey(HostKey key, KeyModifiers mods);

// The keys of a text-input event: printable ASCII only, anything else is
// dropped (the game's text screen and fonts know no other characters).
std::vector<BiosKey> KeysFromText(const char* utf8);

}  // namespace vr
