// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/web/dom_gamepads.h"

namespace vr {

namespace {

// Turns snapshots of the browser's pads into keys by comparing each with the one kept from the
// previous call. Look sends every changed button through the direction or button table to that
// pad's own input object, then passes on stick movement and asks for repeats. The snapshot is
// stored last, so one press is reported once however often Look runs.
constexpr int kStandardButtons = 17;

void Add(std::vector<BiosKey>& keys, const std::vector<BiosKey>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
}

}  // namespace

std::optional<PadButton> DomPadButton(int index) {
  switch (index) {
    case 0: return PadButton::A;
    case 1: return PadButton::B;
    case 2: return PadButton::X;
    case 3: return PadButton::Y;
    case 4: return PadButton::LeftShoulder;
    case 5: return PadButton::RightShoulder;
    case 8: return PadButton::Back;
    case 9: return PadButton::Start;
    case 10: return PadButton::LeftStick;
    case 11: return PadButton::RightStick;
    case 16: return PadButton::Guide;
    default: return std::nullopt;  // the triggers (6, 7): unmapped, as in the window host
  }
}

std::optional<PadDirection> DomPadDirection(int index) {
  switch (index) {
    case 12: return PadDirection::Up;
    case 13: return PadDirection::Down;
    case 14: return PadDirection::Left;
    case 15: return PadDirection::Right;
    default: return std::nullopt;
  }
}

std::vector<BiosKey> DomGamepads::Look(const std::array<DomPad, kDomPads>& pads, int64_t now) {
  std::vector<BiosKey> keys;
  for (size_t i = 0; i < kDomPads; ++i) {
    const DomPad& pad = pads[i];
    DomPad& last = last_[i];
    // A pad plugged in starts from rest; one pulled out stops what it held.
    if (pad.connected != last.connected) {
      // Only the connected flag is copied, so a button already held at plug-in differs from the
      // zeroed state and counts as a press below.
      last = DomPad{pad.connected};
      if (pad.connected) inputs_[i].emplace(mapping_);
      else inputs_[i].reset();
    }
    if (!pad.connected) continue;
    // Filled exactly while last.connected is true, which the block above has just ensured.
    GamepadInput& input = *inputs_[i];
    // With 0x1001 before and 0x1000 now this is 0x0001: button 0 was released, while 12, still
    // held, is not reported again.
    const uint32_t changed = pad.buttons ^ last.buttons;
    for (int b = 0; b < kStandardButtons; ++b) {
      const uint32_t bit = 1u << b;
      if ((changed & bit) == 0) continue;
      const bool down = (pad.buttons & bit) != 0;
      if (auto direction = DomPadDirection(b)) Add(keys, input.Dpad(*direction, down, now));
      else if (auto button = DomPadButton(b)) Add(keys, input.Button(*button, down));
    }
    if (pad.x != last.x || pad.y != last.y) Add(keys, input.Stick(pad.x, pad.y, now));
    Add(keys, input.Repeat(now));
    last = pad;
  }
  return keys;
}

}  // namespace vr
