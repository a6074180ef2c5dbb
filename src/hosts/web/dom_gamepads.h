// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The browser's gamepads (the Gamepad API in its "standard" layout) as BIOS
// keys, through the mapping every host shares. Kept free of emscripten so
// that it is tested with the other hosts' tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "hostkit/gamepad_input.h"
#include "hostkit/gamepad_mapping.h"

namespace vr {

// One look at one of the browser's pads: navigator.getGamepads()[i].
struct DomPad {
  bool connected = false;
  uint32_t buttons = 0;  // bit i: buttons[i].pressed
  int x = 0, y = 0;      // the left stick, axes[0] and axes[1] as -32768..32767
  bool operator==(const DomPad&) const = default;
};
inline constexpr size_t kDomPads = 4;

// The standard layout's button i: an action button, or a D-pad direction.
std::optional<PadButton> DomPadButton(int index);
std::optional<PadDirection> DomPadDirection(int index);

class DomGamepads {
 public:
  explicit DomGamepads(GamepadMapping mapping) : mapping_(std::move(mapping)) {}
  // Each pad's input refers to the mapping held here.
  DomGamepads(const DomGamepads&) = delete;
  DomGamepads& operator=(const DomGamepads&) = delete;

  // The keys that the changes since the last look type, and the repeats due.
  std::vector<BiosKey> Look(const std::array<DomPad, kDomPads>& pads, int64_t now);

 private:
  GamepadMapping mapping_;
  std::array<DomPad, kDomPads> last_{};
  std::array<std::optional<GamepadInput>, kDomPads> inputs_{};
};

}  // namespace vr
