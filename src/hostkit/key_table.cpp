// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/key_table.h"

namespace vr {

namespace {

// Translates host key-downs and typed text into BIOS keys. Key-downs go through KeyFromHostKey,
// and printable characters through KeysFromText, so a key that types text gives nothing in the
// first. Named uses the parsed key without a check, so it may only be given names that
// ParseKeyName knows.
BiosKey Named(const char* name) { return *ParseKeyName(name); }

// Keypad5 has no cursor key and falls to the default, as do keys outside the keypad.
std::optional<BiosKey> KeypadCursorKey(HostKey key) {
  switch (key) {
    case HostKey::Keypad8: return Named("Up");
    case HostKey::Keypad2: return Named("Down");
    case HostKey::Keypad4: return Named("Left");
    case HostKey::Keypad6: return Named("Right");
    case HostKey::Keypad7: return Named("Home");
    case HostKey::Keypad1: return Named("End");
    case HostKey::Keypad9: return Named("PgUp");
    case HostKey::Keypad3: return Named("PgDn");
    case HostKey::Keypad0: return Named("Ins");
    case HostKey::KeypadPeriod: return Named("Del");
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<BiosKey> KeyFromHostKey(HostKey key, KeyModifiers mods) {
  // Counts on F1 to F12 standing next to each other in HostKey: F3 is two after F1 and gives 3.
  // Shift, Ctrl and Alt matter only here; Shift+Up gives the same key as Up.
  if (key >= HostKey::F1 && key <= HostKey::F12) {
    return FunctionKey(static_cast<int>(key) - static_cast<int>(HostKey::F1) + 1, mods.shift, mods.ctrl, mods.alt);
  }
  switch (key) {
    case HostKey::Enter:
    case HostKey::KeypadEnter: return Named("Enter");
    case HostKey::Escape: return Named("Esc");
    case HostKey::Backspace: return Named("Backspace");
    case HostKey::Tab: return Named("Tab");
    case HostKey::Up: return Named("Up");
    case HostKey::Down: return Named("Down");
    case HostKey::Left: return Named("Left");
    case HostKey::Right: return Named("Right");
    case HostKey::Home: return Named("Home");
    case HostKey::End: return Named("End");
    case HostKey::PageUp: return Named("PgUp");
    case HostKey::PageDown: return Named("PgDn");
    case HostKey::Insert: return Named("Ins");
    case HostKey::Delete: return Named("Del");
    default: break;
  }
  // With Num Lock on the digit arrives as text, so a key from here as well would type twice.
  // Letters end up with no key either way.
  if (!mods.numLock) return KeypadCursorKey(key);
  return std::nullopt;
}

std::vector<BiosKey> KeysFromText(const char* utf8) {
  std::vector<BiosKey> keys;
  // A null pointer gives an empty list, like an empty text.
  for (const char* p = utf8; p && *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c < 32 || c > 126) continue;  // bytes of a longer UTF-8 character are all >= 0x80
    if (c == ' ') keys.push_back(Named("Space"));
    else keys.push_back(BiosKey{c, 0});
  }
  return keys;
}

}  // namespace vr
