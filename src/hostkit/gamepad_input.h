// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// One gamepad's buttons and stick turned into BIOS keys: the action buttons
// type their mapped keys once a press; the D-pad and the left stick type
// arrow keys, repeating while held as a keyboard's typematic does. Times
// are the host's microseconds, so the repeat runs on virtual time in tests.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hostkit/gamepad_mapping.h"
#include "machine/keys.h"

namespace vr {

enum class PadDirection : uint8_t { Up, Down, Left, Right };

class GamepadInput {
 public:
  // The first repeat comes this long after the press, then one every interval:
  // a desktop keyboard's usual typematic (30 keys a second).
  static constexpr int64_t kRepeatDelayMicros = 500000;
  static constexpr int64_t kRepeatIntervalMicros = 33333;
  // The stick counts as pushed past half way and as let go below 3/8, so
  // that it does not chatter at the edge.
  static constexpr int kStickPress = 16384;
  static constexpr int kStickRelease = 12288;

  explicit GamepadInput(const GamepadMapping& mapping) : mapping_(mapping) {}

  // Each returns the keys the change types now.
  std::vector<BiosKey> Button(PadButton button, bool down);
  std::vector<BiosKey> Dpad(PadDirection direction, bool down, int64_t now);
  // The left stick's axes, -32768 (left, up) .. 32767 (right, down).
  std::vector<BiosKey> Stick(int x, int y, int64_t now);
  // The repeat of a held direction, once it is due; at most one key a call,
  // so a host that looks late does not fill the buffer with a burst.
  std::vector<BiosKey> Repeat(int64_t now);

 private:
  std::optional<PadDirection> Held() const;
  std::vector<BiosKey> Follow(std::optional<PadDirection> before, int64_t now);

  const GamepadMapping& mapping_;
  // The D-pad directions held, the latest pressed last.
  std::vector<PadDirection> dpad_;
  std::optional<PadDirection> stick_;
  int64_t nextRepeat_ = 0;
};

BiosKey ArrowKey(PadDirection direction);

}  // namespace vr
