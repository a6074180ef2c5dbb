// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/gamepad_input.h"

#include <algorithm>
#include <cstdlib>

namespace vr {

// Turns pad events into keys by tracking one held direction. Dpad and Stick note Held before they
// change their own state, then pass it to Follow, which types an arrow only for a new direction
// and sets the time of the first repeat. Repeat continues from that time while something is held.
BiosKey ArrowKey(PadDirection direction) {
  switch (direction) {
    case PadDirection::Up: return ExtendedKey(scan::Up);
    case PadDirection::Down: return ExtendedKey(scan::Down);
    case PadDirection::Left: return ExtendedKey(scan::Left);
    case PadDirection::Right: return ExtendedKey(scan::Right);
  }
  return ExtendedKey(scan::Up);
}

std::vector<BiosKey> GamepadInput::Button(PadButton button, bool down) {
  if (!down) return {};
  return mapping_.For(button);
}

std::optional<PadDirection> GamepadInput::Held() const {
  // The D-pad outranks the stick, and releasing its latest direction falls back to an earlier one
  // still down.
  if (!dpad_.empty()) return dpad_.back();
  return stick_;
}

std::vector<BiosKey> GamepadInput::Follow(std::optional<PadDirection> before, int64_t now) {
  std::optional<PadDirection> held = Held();
  if (!held || held == before) return {};
  nextRepeat_ = now + kRepeatDelayMicros;
  return {ArrowKey(*held)};
}

std::vector<BiosKey> GamepadInput::Dpad(PadDirection direction, bool down, int64_t now) {
  std::optional<PadDirection> before = Held();
  // Erasing first keeps a direction in the list at most once, even if its press is reported twice.
  std::erase(dpad_, direction);
  if (down) dpad_.push_back(direction);
  return Follow(before, now);
}

std::vector<BiosKey> GamepadInput::Stick(int x, int y, int64_t now) {
  std::optional<PadDirection> before = Held();
  const int ax = std::abs(x), ay = std::abs(y);
  // At 14000 a centred stick stays centred and a pushed one stays pushed.
  const int threshold = stick_ ? kStickRelease : kStickPress;
  if (std::max(ax, ay) < threshold) stick_.reset();
  else if (ax > ay) stick_ = x < 0 ? PadDirection::Left : PadDirection::Right;
  else stick_ = y < 0 ? PadDirection::Up : PadDirection::Down;
  return Follow(before, now);
}

std::vector<BiosKey> GamepadInput::Repeat(int64_t now) {
  std::optional<PadDirection> held = Held();
  if (!held || now < nextRepeat_) return {};
  nextRepeat_ += kRepeatIntervalMicros;
  // Missed repeats are dropped: due at 500000 but called at 600000, the next is 633333, not
  // 533333.
  if (nextRepeat_ <= now) nextRepeat_ = now + kRepeatIntervalMicros;
  return {ArrowKey(*held)};
}

}  // namespace vr
