// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Which BIOS keys a gamepad's buttons type. Shared by every host that reads
// a gamepad (SDL's game controllers, the browser's Gamepad API), so that a
// button means the same in each, and changeable in the settings file.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/enum_table.h"
#include "machine/keys.h"

namespace vr {

// The buttons of a standard (Xbox-style) pad by position: A is the bottom
// face button, B the right, X the left, Y the top. The D-pad is not among
// them: it and the left stick always walk.
enum class PadButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
};
inline constexpr size_t kPadButtonCount = kEnumCount<PadButton>;

// The names the settings file uses: a, b, x, y, back, guide, start,
// leftstick, rightstick, leftshoulder, rightshoulder (SDL's names).
std::optional<PadButton> ParsePadButton(std::string_view name);
std::string_view PadButtonName(PadButton button);

struct GamepadMapping {
  // The keys each button types, in order, when pressed.
  std::array<std::vector<BiosKey>, kPadButtonCount> keys;

  const std::vector<BiosKey>& For(PadButton b) const { return keys[static_cast<size_t>(b)]; }
  std::vector<BiosKey>& For(PadButton b) { return keys[static_cast<size_t>(b)]; }
};

// A confirms in the menus (Enter) and uses on the map (Space): it types
// Space, then Enter. The menus ignore Space and the map ignores Enter, and
// every screen that waits for any key clears the buffer before it waits, so
// the pair does one thing on every screen. B backs out and Start opens the
// status menu (both Esc), X makes the party speak (a), Back shows the debug
// screen (F9).
GamepadMapping DefaultGamepadMapping();

// Key names as in scripts (Enter, Esc, Space, F9, a, ...), separated by
// blanks; an empty list is a button that does nothing. nullopt when a name
// is not a key.
std::optional<std::vector<BiosKey>> ParseKeyList(std::string_view text);
std::string KeyListText(const std::vector<BiosKey>& keys);

}  // namespace vr
