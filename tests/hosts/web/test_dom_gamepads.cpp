// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The browser's gamepads as BIOS keys: the Gamepad API's standard layout,
// looked at now and then, through the shared gamepad mapping.
#include <gtest/gtest.h>

#include "hostkit/gamepad_mapping.h"
#include "hosts/web/dom_gamepads.h"

namespace vr {
namespace {

std::string Typed(const std::vector<BiosKey>& keys) { return KeyListText(keys); }

std::array<DomPad, kDomPads> OnePad(uint32_t buttons, int x = 0, int y = 0) {
  std::array<DomPad, kDomPads> pads{};
  pads[1] = DomPad{true, buttons, x, y};
  return pads;
}

TEST(BrowserGamepads, ButtonsTypeTheirMappedKeysOncePerPress) {
  DomGamepads pads(DefaultGamepadMapping());
  EXPECT_EQ(Typed(pads.Look(OnePad(0), 0)), "");
  EXPECT_EQ(Typed(pads.Look(OnePad(1u << 0), 1000)), "Space Enter");  // A
  EXPECT_EQ(Typed(pads.Look(OnePad(1u << 0), 2000)), "");
  EXPECT_EQ(Typed(pads.Look(OnePad(0), 3000)), "");
  EXPECT_EQ(Typed(pads.Look(OnePad(1u << 9), 4000)), "Esc");           // Start
  EXPECT_EQ(Typed(pads.Look(OnePad(1u << 8 | 1u << 9), 5000)), "F9");  // Back
  EXPECT_EQ(Typed(pads.Look(OnePad(1u << 6 | 1u << 7), 6000)), "");    // the triggers are unmapped
}

TEST(BrowserGamepads, DpadAndStickWalkAndRepeatUntilThePadGoes) {
  DomGamepads pads(DefaultGamepadMapping());
  EXPECT_EQ(Typed(pads.Look(OnePad(1u << 12), 0)), "Up");
  EXPECT_EQ(Typed(pads.Look(OnePad(1u << 12), GamepadInput::kRepeatDelayMicros)), "Up");
  EXPECT_EQ(Typed(pads.Look(OnePad(0), GamepadInput::kRepeatDelayMicros + 1000)), "");
  EXPECT_EQ(Typed(pads.Look(OnePad(0, 32767, 0), 2000000)), "Right");
  std::array<DomPad, kDomPads> none{};
  EXPECT_EQ(Typed(pads.Look(none, 2100000)), "");
  EXPECT_EQ(Typed(pads.Look(none, 4000000)), "") << "a pad pulled out repeats nothing";
  EXPECT_EQ(Typed(pads.Look(OnePad(0, 32767, 0), 5000000)), "Right") << "plugged in again, it starts from rest";
}

// The stick is read whenever either axis moves: straight up or down walks,
// and letting go on one axis alone stops the walk and its repeats.
TEST(BrowserGamepads, TheStickIsReadWhenOnlyOneAxisMoves) {
  constexpr int64_t kDelay = GamepadInput::kRepeatDelayMicros;
  struct Step {
    int x, y;
    int64_t at;
    const char* typed;
  } steps[] = {
      {0, 32767, 0, "Down"},       // y alone pushed
      {0, 32767, kDelay, "Down"},  // held: it repeats
      {0, 0, kDelay + 1000, ""},   // y alone let go
      {0, 0, 3 * kDelay, ""},      // no repeat after the release
      {0, -32768, 4 * kDelay, "Up"},
      {32767, 0, 4 * kDelay + 1000, "Right"},  // both axes at once
      {32767, 0, 5 * kDelay + 1000, "Right"},
      {0, 0, 5 * kDelay + 2000, ""},  // x alone let go
      {0, 0, 7 * kDelay, ""},
  };
  DomGamepads pads(DefaultGamepadMapping());
  for (const Step& s : steps)
    EXPECT_EQ(Typed(pads.Look(OnePad(0, s.x, s.y), s.at)), s.typed) << s.x << "," << s.y << " at " << s.at;
}

}  // namespace
}  // namespace vr
