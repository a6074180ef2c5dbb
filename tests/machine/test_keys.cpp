// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The names of BIOS keys, as scripts and the settings file write them.
#include <gtest/gtest.h>

#include "machine/keys.h"

namespace vr {
namespace {

TEST(KeyNames, ParseAndNameRoundTrip) {
  struct Case {
    const char* name;
    BiosKey key;
  } cases[] = {
      {"Enter", {13, 28}},  {"Esc", {27, 1}},      {"Space", {32, 57}},   {"Up", {0, 72}},      {"Down", {0, 80}},
      {"Left", {0, 75}},    {"Right", {0, 77}},    {"F1", {0, 59}},       {"F9", {0, 67}},      {"F10", {0, 68}},
      {"F11", {0, 133}},    {"F12", {0, 134}},     {"Shift+F1", {0, 84}}, {"Ctrl+F6", {0, 99}}, {"Alt+F1", {0, 104}},
      {"Alt+F9", {0, 112}}, {"Alt+F12", {0, 140}}, {"a", {'a', 0}},       {"#", {'#', 0}},
  };
  for (const auto& c : cases) {
    auto parsed = ParseKeyName(c.name);
    ASSERT_TRUE(parsed) << c.name;
    EXPECT_EQ(*parsed, c.key) << c.name;
    EXPECT_EQ(KeyName(c.key), c.name);
  }
  EXPECT_FALSE(ParseKeyName("F13"));
  EXPECT_FALSE(ParseKeyName("Hyper+F1"));
  EXPECT_FALSE(ParseKeyName(""));
}

}  // namespace
}  // namespace vr
