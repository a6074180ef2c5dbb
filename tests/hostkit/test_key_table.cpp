// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The table of host keys every real-time host types into the BIOS
// keyboard buffer.
#include <gtest/gtest.h>

#include "hostkit/key_table.h"

namespace vr {
namespace {

// Every key of the table with the BIOS character and scan code it gives,
// written out rather than looked up, so that a wrong code anywhere shows.
TEST(KeyTable, EveryHostKeyGivesItsBiosCode) {
  const KeyModifiers none{}, numLock{false, false, false, true};
  struct Case {
    HostKey key;
    KeyModifiers mods;
    int ch, scan;  // ch -1: no key
  } cases[] = {
      {HostKey::Enter, none, 13, 28},
      {HostKey::KeypadEnter, none, 13, 28},
      {HostKey::Escape, none, 27, 1},
      {HostKey::Backspace, none, 8, 14},
      {HostKey::Tab, none, 9, 15},
      {HostKey::Up, none, 0, 72},
      {HostKey::Down, numLock, 0, 80},
      {HostKey::Left, none, 0, 75},
      {HostKey::Right, none, 0, 77},
      {HostKey::Home, none, 0, 71},
      {HostKey::End, none, 0, 79},
      {HostKey::PageUp, none, 0, 73},
      {HostKey::PageDown, none, 0, 81},
      {HostKey::Insert, none, 0, 82},
      {HostKey::Delete, none, 0, 83},
      // The keypad moves while Num Lock is off...
      {HostKey::Keypad7, none, 0, 71},
      {HostKey::Keypad8, none, 0, 72},
      {HostKey::Keypad9, none, 0, 73},
      {HostKey::Keypad4, none, 0, 75},
      {HostKey::Keypad6, none, 0, 77},
      {HostKey::Keypad1, none, 0, 79},
      {HostKey::Keypad2, none, 0, 80},
      {HostKey::Keypad3, none, 0, 81},
      {HostKey::Keypad0, none, 0, 82},
      {HostKey::KeypadPeriod, none, 0, 83},
      {HostKey::Keypad5, none, -1, 0},
      // ...and types digits, which arrive as text, while it is on.
      {HostKey::Keypad0, numLock, -1, 0},
      {HostKey::Keypad1, numLock, -1, 0},
      {HostKey::Keypad2, numLock, -1, 0},
      {HostKey::Keypad3, numLock, -1, 0},
      {HostKey::Keypad4, numLock, -1, 0},
      {HostKey::Keypad5, numLock, -1, 0},
      {HostKey::Keypad6, numLock, -1, 0},
      {HostKey::Keypad7, numLock, -1, 0},
      {HostKey::Keypad8, numLock, -1, 0},
      {HostKey::Keypad9, numLock, -1, 0},
      {HostKey::KeypadPeriod, numLock, -1, 0},
  };
  for (const auto& c : cases) {
    auto key = KeyFromHostKey(c.key, c.mods);
    const int id = static_cast<int>(c.key);
    if (c.ch < 0) {
      EXPECT_FALSE(key) << "host key " << id;
    } else {
      ASSERT_TRUE(key) << "host key " << id;
      EXPECT_EQ(*key, (BiosKey{static_cast<uint8_t>(c.ch), static_cast<uint8_t>(c.scan)})) << "host key " << id;
    }
  }
}

TEST(KeyTable, FunctionKeysGiveTheirScanCodesWithEachModifier) {
  // F1..F10 and F11, F12 lie in separate ranges of the scan codes.
  struct Case {
    KeyModifiers mods;
    int f1, f11;
  } cases[] = {
      {{}, 59, 133},
      {{true, false, false, false}, 84, 135},
      {{false, true, false, false}, 94, 137},
      {{false, false, true, false}, 104, 139},
      {{true, false, true, false}, 104, 139},  // Alt wins over Shift
  };
  for (const auto& c : cases) {
    for (int n = 1; n <= 12; ++n) {
      auto key = KeyFromHostKey(static_cast<HostKey>(static_cast<int>(HostKey::F1) + n - 1), c.mods);
      ASSERT_TRUE(key) << "F" << n;
      int scan = n <= 10 ? c.f1 + n - 1 : c.f11 + n - 11;
      EXPECT_EQ(*key, (BiosKey{0, static_cast<uint8_t>(scan)})) << "F" << n;
    }
  }
}

}  // namespace
}  // namespace vr
