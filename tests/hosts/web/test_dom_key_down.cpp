// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Which key-downs the browser must not act on as well: the game's own answer
// (the game in the page's thread) and the rule the page applies alone when
// the game runs in a worker, which must give the same answer.
#include <gtest/gtest.h>

#include <string>

#include "hosts/web/dom_key_down.h"
#include "hosts/web/dom_keys.h"

namespace vr {
namespace {

std::string Described(const DomKeyEvent& e) {
  return std::string(e.meta ? "Meta+" : "") + (e.mods.shift ? "Shift+" : "") + (e.mods.ctrl ? "Ctrl+" : "") +
         (e.mods.alt ? "Alt+" : "") + std::string(e.key) + " (" + std::string(e.code) + ")";
}

constexpr KeyModifiers kNone{}, kShift{.shift = true}, kCtrl{.ctrl = true}, kAlt{.alt = true},
    kCtrlAlt{.ctrl = true, .alt = true};

TEST(PageKeyRule, ThePageKeepsFromTheBrowserWhatTheGameTakes) {
  struct Case {
    DomKeyEvent e;
    bool taken;
  } cases[] = {
      {{"ArrowUp", "ArrowUp", kNone}, true},
      {{"Enter", "Enter", kNone}, true},
      {{"F1", "F1", kShift}, true},          // a host key: save into slot 1
      {{"F12", "F12", kCtrl}, true},         // a host key with Ctrl: the screenshot
      {{"Enter", "Enter", kCtrlAlt}, true},  // Alt+Enter with Ctrl too: fullscreen
      {{"F1", "F1", kCtrl}, true},           // Ctrl+F1 is a game key
      {{"ArrowLeft", "ArrowLeft", kCtrl}, true},
      {{"F4", "F4", kAlt}, true},
      // The keypad by its code: the middle key has no game key, so it is
      // the browser's with Ctrl.
      {{"Insert", "Numpad0", kNone}, true},
      {{"ArrowUp", "Numpad8", kCtrl}, true},
      {{"Enter", "NumpadEnter", kAlt}, true},
      {{"Clear", "Numpad5", kNone}, true},
      {{"Clear", "Numpad5", kAlt}, true},
      {{"Clear", "Numpad5", kCtrl}, false},
      {{"Clear", "Numpad5", kCtrlAlt}, false},
      // Printable characters, unless Ctrl or Alt makes them a shortcut;
      // the keypad's digits (Num Lock on) are characters too.
      {{"s", "KeyS", kNone}, true},
      {{"S", "KeyS", kShift}, true},
      {{" ", "Space", kNone}, true},
      {{"~", "Backquote", kShift}, true},
      {{"8", "Numpad8", kNone}, true},
      {{"s", "KeyS", kCtrl}, false},
      {{"8", "Numpad8", kCtrl}, false},
      {{"x", "KeyX", kAlt}, false},
      {{"@", "KeyQ", kCtrlAlt}, false},
      // Keys the game has no use for.
      {{"\xC3\xA9", "KeyE", kNone}, false},
      {{"Dead", "BracketLeft", kNone}, false},
      {{"Shift", "ShiftLeft", kShift}, false},
      {{"Control", "ControlLeft", kCtrl}, false},
      {{"AudioVolumeUp", "AudioVolumeUp", kNone}, false},
      // The system key's shortcuts are the browser's and the system's.
      {{"c", "KeyC", kNone, true}, false},
      {{"F5", "F5", kNone, true}, false},
      {{"ArrowUp", "ArrowUp", kShift, true}, false},
  };
  const PageKeyRule rule = ThePageKeyRule();
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDomKeyDown(c.e).taken, c.taken) << "the game, " << Described(c.e);
    EXPECT_EQ(PageRuleTakes(rule, c.e), c.taken) << "the page, " << Described(c.e);
  }
}

// Every key the game knows by name, with every combination of Shift, Ctrl
// and Alt, and characters of every kind: the page answers as the game.
TEST(PageKeyRule, ThePageAnswersAsTheGameForEveryKeyAndModifiers) {
  std::vector<DomKeyEvent> events;
  for (std::string_view name : DomKeyNames()) events.push_back({name, ""});
  for (std::string_view code : DomKeypadCodes()) events.push_back({"Unidentified", code});
  for (const char* character : {"a", "Z", " ", "~", "\x7F", "\xC3\xA9", "\xF0\x9F\x99\x82"})
    events.push_back({character, ""});
  const PageKeyRule rule = ThePageKeyRule();
  for (DomKeyEvent e : events)
    for (int combo = 0; combo < 8; ++combo) {
      e.mods = {.shift = (combo & 1) != 0, .ctrl = (combo & 2) != 0, .alt = (combo & 4) != 0};
      EXPECT_EQ(PageRuleTakes(rule, e), ReadDomKeyDown(e).taken) << Described(e);
    }
}

TEST(PageKeyRule, WithTheSystemKeyTheGameGetsNothing) {
  for (const DomKeyEvent& e : {DomKeyEvent{"c", "KeyC", kNone, true}, DomKeyEvent{"F5", "F5", kNone, true},
                               DomKeyEvent{"Enter", "Enter", kAlt, true}}) {
    const DomKeyDown down = ReadDomKeyDown(e);
    EXPECT_FALSE(down.action.has_value()) << Described(e);
    EXPECT_TRUE(down.keys.empty()) << Described(e);
  }
}

}  // namespace
}  // namespace vr
