// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// A gamepad's presses as BIOS keys: buttons, the D-pad, the stick's
// thresholds and the repeat of a held direction on virtual time.
#include <gtest/gtest.h>

#include "hostkit/gamepad_input.h"
#include "hostkit/gamepad_mapping.h"

namespace vr {
namespace {

std::string Names(const std::vector<BiosKey>& keys) { return KeyListText(keys); }

constexpr int64_t kDelay = GamepadInput::kRepeatDelayMicros;
constexpr int64_t kInterval = GamepadInput::kRepeatIntervalMicros;

TEST(GamepadInput, ButtonsTypeTheirKeysOncePerPress) {
  const GamepadMapping m = DefaultGamepadMapping();
  GamepadInput pad(m);
  EXPECT_EQ(Names(pad.Button(PadButton::A, true)), "Space Enter");
  EXPECT_EQ(Names(pad.Repeat(10 * kDelay)), "");  // buttons do not repeat
  EXPECT_EQ(Names(pad.Button(PadButton::A, false)), "");
  EXPECT_EQ(Names(pad.Button(PadButton::Back, true)), "F9");
}

TEST(GamepadInput, AHeldDirectionRepeatsLikeAKeyboard) {
  const GamepadMapping m = DefaultGamepadMapping();
  GamepadInput pad(m);
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Right, true, 0)), "Right");
  EXPECT_EQ(Names(pad.Repeat(kDelay - 1)), "");
  EXPECT_EQ(Names(pad.Repeat(kDelay)), "Right");
  EXPECT_EQ(Names(pad.Repeat(kDelay + 1)), "");
  EXPECT_EQ(Names(pad.Repeat(kDelay + kInterval)), "Right");
  // A host that looks late gets one key, not a burst.
  EXPECT_EQ(Names(pad.Repeat(kDelay + 20 * kInterval)), "Right");
  EXPECT_EQ(Names(pad.Repeat(kDelay + 20 * kInterval + 1)), "");
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Right, false, 2 * kDelay)), "");
  EXPECT_EQ(Names(pad.Repeat(4 * kDelay)), "");
}

TEST(GamepadInput, TheLatestDirectionWinsAndReleasingItFallsBack) {
  const GamepadMapping m = DefaultGamepadMapping();
  GamepadInput pad(m);
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Up, true, 0)), "Up");
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Left, true, 100)), "Left");
  EXPECT_EQ(Names(pad.Repeat(100 + kDelay)), "Left");  // the delay starts anew
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Left, false, 200 + kDelay)), "Up");
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Up, false, 300 + kDelay)), "");
  // The D-pad goes before the stick; the stick takes over when it is let go.
  EXPECT_EQ(Names(pad.Stick(0, 30000, 0)), "Down");
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Right, true, 10)), "Right");
  EXPECT_EQ(Names(pad.Stick(0, 31000, 20)), "");
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Right, false, 30)), "Down");
}

TEST(GamepadInput, TheStickPushesPastHalfWayAndLetsGoBelowThreeEighths) {
  const GamepadMapping m = DefaultGamepadMapping();
  struct Step {
    int x, y;
    const char* keys;
  } steps[] = {
      {16000, 0, ""},                          // not yet half way
      {16384, 0, "Right"},    {14000, 0, ""},  // still held: no chatter
      {12000, 0, ""},                          // let go
      {-20000, 5000, "Left"},                  // the larger axis decides
      {-20000, -25000, "Up"}, {3000, 32767, "Down"}, {0, -32768, "Up"}, {0, 0, ""},
  };
  GamepadInput pad(m);
  int64_t now = 0;
  for (const auto& s : steps) {
    EXPECT_EQ(Names(pad.Stick(s.x, s.y, now)), s.keys) << s.x << "," << s.y;
    now += 1000;
  }
  EXPECT_EQ(Names(pad.Repeat(now + kDelay)), "");  // centred: nothing repeats
}

}  // namespace
}  // namespace vr
