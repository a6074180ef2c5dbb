// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The gamepad mapping: the buttons' default keys, the key lists of the
// settings file and the buttons' names.
#include <gtest/gtest.h>

#include "hostkit/gamepad_mapping.h"

namespace vr {
namespace {

// Comparing keys as text makes a failed expectation readable.
std::string Names(const std::vector<BiosKey>& keys) { return KeyListText(keys); }

TEST(GamepadMapping, DefaultsConfirmBackStatusDebugAndSpeak) {
  const GamepadMapping m = DefaultGamepadMapping();
  EXPECT_EQ(Names(m.For(PadButton::A)), "Space Enter");
  EXPECT_EQ(Names(m.For(PadButton::B)), "Esc");
  EXPECT_EQ(Names(m.For(PadButton::Start)), "Esc");
  EXPECT_EQ(Names(m.For(PadButton::X)), "a");
  EXPECT_EQ(Names(m.For(PadButton::Back)), "F9");
  EXPECT_EQ(Names(m.For(PadButton::Y)), "");
}

TEST(GamepadMapping, KeyListsAndButtonNames) {
  struct Case {
    const char* text;
    const char* parsed;  // nullptr: refused
  } cases[] = {
      {"Enter", "Enter"}, {"  Space \t Enter ", "Space Enter"},
      {"", ""},           {"Space\tEnter", "Space Enter"},
      {"\tEsc\t", "Esc"}, {"Space\t\tF9", "Space F9"},
      {"a A", "a A"},     {"Shift+F1 Alt+F12", "Shift+F1 Alt+F12"},
      {"esc", "Esc"},     {"Enter Nope", nullptr},
      {"F13", nullptr},
  };
  for (const auto& c : cases) {
    auto keys = ParseKeyList(c.text);
    EXPECT_EQ(keys ? Names(*keys) : "(refused)", c.parsed ? c.parsed : "(refused)") << c.text;
  }
  for (size_t i = 0; i < kPadButtonCount; ++i) {
    auto b = static_cast<PadButton>(i);
    EXPECT_EQ(ParsePadButton(PadButtonName(b)), b);
  }
  EXPECT_FALSE(ParsePadButton("dpup"));  // the D-pad always walks
  EXPECT_FALSE(ParsePadButton("A"));
}

}  // namespace
}  // namespace vr
