// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The browser's key events as BIOS keys and host actions: the page's
// keydowns (KeyboardEvent.key and .code) through the key table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostkit/gamepad_mapping.h"
#include "hostkit/host_actions.h"
#include "hosts/web/dom_keys.h"

namespace vr {
namespace {

std::string Typed(const std::vector<BiosKey>& keys) { return KeyListText(keys); }

// The page with the game in a worker is told what the game takes of every
// key the game knows by name, and only of those.
TEST(BrowserKeys, ThePageIsToldEveryKeyTheGameKnowsByName) {
  const std::vector<std::string_view> names = DomKeyNames(), codes = DomKeypadCodes();
  EXPECT_EQ(names.size(), 26u);
  EXPECT_EQ(names.front(), "Enter");
  EXPECT_EQ(names.back(), "F12");
  for (std::string_view name : names) EXPECT_TRUE(HostKeyFromDom(name, "").has_value()) << name;
  EXPECT_EQ(codes.size(), 12u);
  EXPECT_EQ(codes.front(), "Numpad0");
  EXPECT_EQ(codes.back(), "NumpadEnter");
  for (std::string_view code : codes) EXPECT_TRUE(HostKeyFromDom("Unidentified", code).has_value()) << code;
  EXPECT_FALSE(HostKeyFromDom("AudioVolumeUp", "AudioVolumeUp").has_value());
}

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
      {"F12", "F12", {.shift = true}, HostAction::Screenshot},
      {"F12", "F12", {.ctrl = true}, HostAction::Report},  // the bug report
      {"F11", "F11", {}, std::nullopt},
      {"Home", "Home", {}, HostAction::RepeatWords},
      {"Home", "Home", {.shift = true}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<HostKey> key = HostKeyFromDom(c.key, c.code);
    ASSERT_TRUE(key) << c.code;
    EXPECT_EQ(HostActionOf(*key, c.mods), c.action) << c.code;
  }
}

}  // namespace
}  // namespace vr
