// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// SDL's key events as the window host turns them into host keys and text.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "hosts/sdl/sdl_keys.h"
#include "machine/keys.h"

namespace vr {
namespace {

// Feeds SDL keycodes, modifier masks and UTF-8 text straight to the conversion functions, with no
// window or event queue. A key-down is looked at in three ways: as a bare host key, as the game
// key it makes with its modifiers, and as a host action. Text input is converted on its own path.
// Expected game keys with names are built by ParseKeyName, so both sides must agree on the key.
TEST(WindowKeys, SdlKeycodesReachTheKeyTable) {
  struct Case {
    SDL_Keycode sym;
    // Empty where the keycode has no host key, as for the digit 0, the space and left Shift.
    std::optional<HostKey> key;
  } cases[] = {
      {SDLK_RETURN, HostKey::Enter},
      {SDLK_KP_ENTER, HostKey::KeypadEnter},
      {SDLK_ESCAPE, HostKey::Escape},
      {SDLK_BACKSPACE, HostKey::Backspace},
      {SDLK_TAB, HostKey::Tab},
      {SDLK_UP, HostKey::Up},
      {SDLK_DOWN, HostKey::Down},
      {SDLK_LEFT, HostKey::Left},
      {SDLK_RIGHT, HostKey::Right},
      {SDLK_HOME, HostKey::Home},
      {SDLK_END, HostKey::End},
      {SDLK_PAGEUP, HostKey::PageUp},
      {SDLK_PAGEDOWN, HostKey::PageDown},
      {SDLK_INSERT, HostKey::Insert},
      {SDLK_DELETE, HostKey::Delete},
      {SDLK_F1, HostKey::F1},
      {SDLK_F9, HostKey::F9},
      {SDLK_F12, HostKey::F12},
      {SDLK_KP_0, HostKey::Keypad0},
      {SDLK_KP_1, HostKey::Keypad1},
      {SDLK_KP_2, HostKey::Keypad2},
      {SDLK_KP_3, HostKey::Keypad3},
      {SDLK_KP_4, HostKey::Keypad4},
      {SDLK_KP_5, HostKey::Keypad5},
      {SDLK_KP_6, HostKey::Keypad6},
      {SDLK_KP_7, HostKey::Keypad7},
      {SDLK_KP_8, HostKey::Keypad8},
      {SDLK_KP_9, HostKey::Keypad9},
      {SDLK_KP_PERIOD, HostKey::KeypadPeriod},
      // Letters are keys too, for [keys]; what they type comes from text
      // input, as every other character does.
      {SDLK_a, HostKey::A},
      {SDLK_z, HostKey::Z},
      {SDLK_0, std::nullopt},
      {SDLK_SPACE, std::nullopt},
      {SDLK_LSHIFT, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(HostKeyFromSdl(c.sym), c.key) << SDL_GetKeyName(c.sym);
  // The modifiers as the table reads them.
  EXPECT_EQ(KeyFromKeyDown(SDLK_F10, KMOD_RCTRL), *ParseKeyName("Ctrl+F10"));
  // With Alt and Shift both down, Alt decides and Shift is dropped.
  EXPECT_EQ(KeyFromKeyDown(SDLK_F9, KMOD_LALT | KMOD_LSHIFT), *ParseKeyName("Alt+F9"));
  EXPECT_EQ(KeyFromKeyDown(SDLK_F1, KMOD_LSHIFT), *ParseKeyName("Shift+F1"));
  // The Num Lock bit alone decides here: without it keypad 8 is Up, with it the key-down gives
  // nothing, which leaves the digit to text input.
  EXPECT_EQ(KeyFromKeyDown(SDLK_KP_8, KMOD_NONE), *ParseKeyName("Up"));
  EXPECT_EQ(KeyFromKeyDown(SDLK_KP_8, KMOD_NUM), std::nullopt);
}

TEST(WindowKeys, SdlKeysReachTheHostActions) {
  EXPECT_EQ(HostActionFromSdl(SDLK_RETURN, KMOD_LALT), HostAction::Fullscreen);
  EXPECT_EQ(HostActionFromSdl(SDLK_KP_ENTER, KMOD_RALT), HostAction::Fullscreen);
  EXPECT_EQ(HostActionFromSdl(SDLK_RETURN, KMOD_NONE), std::nullopt);
  EXPECT_EQ(HostActionFromSdl(SDLK_F1, KMOD_LALT), std::nullopt);
  // Shift does not stop the screenshot, whereas Ctrl does stop Home from repeating the words
  // below.
  EXPECT_EQ(HostActionFromSdl(SDLK_F12, KMOD_LSHIFT), HostAction::Screenshot);
  EXPECT_EQ(HostActionFromSdl(SDLK_a, KMOD_LALT), std::nullopt);
  EXPECT_EQ(HostActionFromSdl(SDLK_HOME, KMOD_NONE), HostAction::RepeatWords);
  EXPECT_EQ(HostActionFromSdl(SDLK_HOME, KMOD_LCTRL), std::nullopt);
}

TEST(WindowKeys, TextInputKeepsPrintableAscii) {
  EXPECT_EQ(KeysFromText("a"), (std::vector<BiosKey>{{'a', 0}}));
  EXPECT_EQ(KeysFromText("Q?"), (std::vector<BiosKey>{{'Q', 0}, {'?', 0}}));
  // The space must equal the key table's named key, not just carry its character.
  EXPECT_EQ(KeysFromText(" "), (std::vector<BiosKey>{*ParseKeyName("Space")}));
  EXPECT_EQ(KeysFromText("\xC3\xA9"), std::vector<BiosKey>{});  // e acute
  // The three bytes of the euro sign are dropped together, and the characters on both sides keep
  // their order.
  EXPECT_EQ(KeysFromText("x\xE2\x82\xACy"), (std::vector<BiosKey>{{'x', 0}, {'y', 0}}));
  EXPECT_EQ(KeysFromText(""), std::vector<BiosKey>{});
}

}  // namespace
}  // namespace vr
