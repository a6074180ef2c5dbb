// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/web/dom_keys.h"

#include <array>
#include <string>
#include <utility>

#include "machine/enum_table.h"

namespace vr {

namespace {

constexpr std::array<std::pair<std::string_view, HostKey>, 26> kNamedKeys{{
    {"Enter", HostKey::Enter},
    {"Escape", HostKey::Escape},
    {"Backspace", HostKey::Backspace},
    {"Tab", HostKey::Tab},
    {"ArrowUp", HostKey::Up},
    {"ArrowDown", HostKey::Down},
    {"ArrowLeft", HostKey::Left},
    {"ArrowRight", HostKey::Right},
    {"Home", HostKey::Home},
    {"End", HostKey::End},
    {"PageUp", HostKey::PageUp},
    {"PageDown", HostKey::PageDown},
    {"Insert", HostKey::Insert},
    {"Delete", HostKey::Delete},
    {"F1", HostKey::F1},
    {"F2", HostKey::F2},
    {"F3", HostKey::F3},
    {"F4", HostKey::F4},
    {"F5", HostKey::F5},
    {"F6", HostKey::F6},
    {"F7", HostKey::F7},
    {"F8", HostKey::F8},
    {"F9", HostKey::F9},
    {"F10", HostKey::F10},
    {"F11", HostKey::F11},
    {"F12", HostKey::F12},
}};

constexpr std::array<std::pair<std::string_view, HostKey>, 12> kKeypadCodes{{
    {"Numpad0", HostKey::Keypad0},
    {"Numpad1", HostKey::Keypad1},
    {"Numpad2", HostKey::Keypad2},
    {"Numpad3", HostKey::Keypad3},
    {"Numpad4", HostKey::Keypad4},
    {"Numpad5", HostKey::Keypad5},
    {"Numpad6", HostKey::Keypad6},
    {"Numpad7", HostKey::Keypad7},
    {"Numpad8", HostKey::Keypad8},
    {"Numpad9", HostKey::Keypad9},
    {"NumpadDecimal", HostKey::KeypadPeriod},
    {"NumpadEnter", HostKey::KeypadEnter},
}};
// A letter types its character, which the page takes as text.
static_assert(RowsCoverValuesOnce<HostKey>([](HostKey k) { return !IsLetterKey(k); },
                                           &std::pair<std::string_view, HostKey>::second, kNamedKeys, kKeypadCodes),
              "kNamedKeys and kKeypadCodes need one row for every HostKey but the letters between them, and no more");

template <size_t N>
std::optional<HostKey> Find(const std::array<std::pair<std::string_view, HostKey>, N>& table, std::string_view name) {
  for (const auto& [entry, key] : table)
    if (entry == name) return key;
  return std::nullopt;
}

template <size_t N>
std::vector<std::string_view> Names(const std::array<std::pair<std::string_view, HostKey>, N>& table) {
  // The views point at the string literals of the tables, so they stay valid for the whole run.
  std::vector<std::string_view> names;
  for (const auto& entry : table) names.push_back(entry.first);
  return names;
}

}  // namespace

// KeyboardEvent.key of a key that types a character is that character;
// every other key has a name of several letters.
bool TypesCharacter(std::string_view key) {
  if (key.empty()) return false;
  auto lead = static_cast<unsigned char>(key[0]);
  // The first byte tells the length of a UTF-8 sequence. "é" starts with 0xC3, so 2 bytes are
  // expected and found; "F1" starts with a byte below 0x80, so 1 is expected but 2 are there, and
  // it is a name.
  size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return key.size() == length;
}

std::vector<std::string_view> DomKeyNames() { return Names(kNamedKeys); }

std::vector<std::string_view> DomKeypadCodes() { return Names(kKeypadCodes); }

std::optional<HostKey> HostKeyFromDom(std::string_view key, std::string_view code) {
  // The code goes first, or keypad Enter would be found as the main Enter. With Num Lock on,
  // Numpad7 has the key "7", skips this, matches no name either and is left to be typed as text.
  if (!TypesCharacter(key))
    if (auto keypad = Find(kKeypadCodes, code)) return keypad;
  return Find(kNamedKeys, key);
}

std::vector<BiosKey> KeysFromDomKeyDown(std::string_view key, std::string_view code, KeyModifiers mods) {
  if (auto hostKey = HostKeyFromDom(key, code)) {
    // A keypad key that reaches here has no digit, so Num Lock is off.
    if (auto bios = KeyFromHostKey(*hostKey, mods)) return {*bios};
    return {};
  }
  // Ctrl and Alt with a character are the browser's and the system's
  // shortcuts, not typing.
  if (mods.ctrl || mods.alt || !TypesCharacter(key)) return {};
  // The copy provides the terminating zero that a string_view does not promise.
  return KeysFromText(std::string(key).c_str());
}

}  // namespace vr
