// The browser's key events and gamepads as BIOS keys: the page's keydowns
// (KeyboardEvent.key and .code) through the key table, and the Gamepad API's
// standard layout through the shared gamepad mapping.
#include <gtest/gtest.h>

#include "hosts/web/dom_gamepads.h"
#include "hosts/web/dom_keys.h"
#include "hostkit/gamepad_mapping.h"
#include "hostkit/host_actions.h"

namespace vr {
namespace {

std::string Typed(const std::vector<BiosKey>& keys) { return KeyListText(keys); }

TEST(BrowserKeys, KeydownsGiveTheKeysOfTheKeyTable) {
  struct Case {
    const char* key;
    const char* code;
    KeyModifiers mods;
    const char* typed;
  } cases[] = {
      {"ArrowUp", "ArrowUp", {}, "Up"},
      {"ArrowLeft", "ArrowLeft", {}, "Left"},
      {"Enter", "Enter", {}, "Enter"},
      {"Enter", "NumpadEnter", {}, "Enter"},
      {"Escape", "Escape", {}, "Esc"},
      {"F9", "F9", {}, "F9"},
      {"F1", "F1", {.shift = true}, "Shift+F1"},
      {"F12", "F12", {.alt = true}, "Alt+F12"},
      {" ", "Space", {}, "Space"},
      {"a", "KeyA", {}, "a"},
      {"A", "KeyA", {.shift = true}, "A"},
      // The keypad's cursor keys with Num Lock off; digits with it on.
      {"ArrowUp", "Numpad8", {}, "Up"},
      {"Home", "Numpad7", {}, "Home"},
      {"8", "Numpad8", {}, "8"},
      // What the game has no use for types nothing.
      {"c", "KeyC", {.ctrl = true}, ""},
      {"x", "KeyX", {.alt = true}, ""},
      {"Shift", "ShiftLeft", {.shift = true}, ""},
      {"\xC3\xA9", "KeyE", {}, ""},
      {"Dead", "BracketLeft", {}, ""},
      {"Clear", "Numpad5", {}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Typed(KeysFromDomKeyDown(c.key, c.code, c.mods)), c.typed) << c.key << " / " << c.code;
}

// The browser's keys reach the same host actions as the window's: Alt+Enter
// switches fullscreen and F12 takes a screenshot, in the page as well.
TEST(BrowserKeys, BrowserKeysReachTheHostActions) {
  struct Case {
    const char* key;
    const char* code;
    KeyModifiers mods;
    std::optional<HostAction> action;
  } cases[] = {
      {"Enter", "Enter", {.alt = true}, HostAction::Fullscreen},
      {"Enter", "NumpadEnter", {.alt = true}, HostAction::Fullscreen},
      {"Enter", "Enter", {}, std::nullopt},
      {"F12", "F12", {}, HostAction::Screenshot},
      {"F12", "F12", {.ctrl = true}, HostAction::Screenshot},
      {"F11", "F11", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<HostKey> key = HostKeyFromDom(c.key, c.code);
    ASSERT_TRUE(key) << c.code;
    EXPECT_EQ(HostActionOf(*key, c.mods), c.action) << c.code;
  }
}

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
  EXPECT_EQ(Typed(pads.Look(OnePad(1u << 9), 4000)), "Esc");   // Start
  EXPECT_EQ(Typed(pads.Look(OnePad(1u << 8 | 1u << 9), 5000)), "F9");  // Back
  EXPECT_EQ(Typed(pads.Look(OnePad(1u << 6 | 1u << 7), 6000)), "");  // the triggers are unmapped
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

}  // namespace
}  // namespace vr
