// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/keys.h"

#include <array>
#include <cctype>

namespace vr {

// Converts keys between their buffer form, the string the game polls and their script names.
// ParseKeyName and KeyName share one table for the named keys and both go through FunctionKey for
// F1 to F12, so a code changed there changes in both directions.
std::string BiosKey::AsPollString() const {
  if (!IsExtended()) return std::string(1, static_cast<char>(ch));
  // The braces build a string of exactly two characters, so the leading zero is kept: Up gives the
  // bytes 0 and 72.
  return std::string{static_cast<char>(kExtendedKeyPrefix), static_cast<char>(scan)};
}

namespace {

struct NamedKey {
  std::string_view name;
  BiosKey key;
};

constexpr std::array<NamedKey, 15> kNamedKeys{{
    {"Enter", {chr::Enter, scan::Enter}},
    {"Esc", {chr::Esc, scan::Esc}},
    {"Space", {chr::Space, scan::Space}},
    {"Tab", {chr::Tab, scan::Tab}},
    {"Backspace", {chr::Backspace, scan::Backspace}},
    {"Up", ExtendedKey(scan::Up)},
    {"Down", ExtendedKey(scan::Down)},
    {"Left", ExtendedKey(scan::Left)},
    {"Right", ExtendedKey(scan::Right)},
    {"Home", ExtendedKey(scan::Home)},
    {"End", ExtendedKey(scan::End)},
    {"PgUp", ExtendedKey(scan::PgUp)},
    {"PgDn", ExtendedKey(scan::PgDn)},
    {"Ins", ExtendedKey(scan::Ins)},
    {"Del", ExtendedKey(scan::Del)},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsIgnoringCase(s.substr(0, prefix.size()), prefix);
}

}  // namespace

// F11 and F12 have codes apart from F1 to F10, hence two bases. Ctrl+F3 is 94 + 3 - 1 = 96,
// Shift+F12 is 135 + 12 - 11 = 136. With several modifiers held, Alt wins over Ctrl and Ctrl over
// Shift.
BiosKey FunctionKey(int n, bool shift, bool ctrl, bool alt) {
  if (n <= 10) {
    uint8_t base = alt ? scan::AltF1 : ctrl ? scan::CtrlF1 : shift ? scan::ShiftF1 : scan::F1;
    return ExtendedKey(static_cast<uint8_t>(base + n - 1));
  }
  uint8_t base = alt ? scan::AltF11 : ctrl ? scan::CtrlF11 : shift ? scan::ShiftF11 : scan::F11;
  return ExtendedKey(static_cast<uint8_t>(base + n - 11));
}

std::optional<BiosKey> ParseKeyName(std::string_view name) {
  if (name.size() == 1) {
    unsigned char c = static_cast<unsigned char>(name[0]);
    if (c >= 32 && c < 127) return BiosKey{c, 0};
    return std::nullopt;
  }
  for (const auto& k : kNamedKeys)
    if (EqualsIgnoringCase(name, k.name)) return k.key;

  bool shift = false, ctrl = false, alt = false;
  std::string_view rest = name;
  // Only one prefix is taken off: Ctrl+Shift+F1 leaves Shift+F1, which does not start with F and
  // is refused. Named keys were compared before this, so Ctrl+Up is refused too.
  if (StartsWithIgnoringCase(rest, "Shift+")) shift = true, rest.remove_prefix(6);
  else if (StartsWithIgnoringCase(rest, "Ctrl+")) ctrl = true, rest.remove_prefix(5);
  else if (StartsWithIgnoringCase(rest, "Alt+")) alt = true, rest.remove_prefix(4);
  if (rest.size() >= 2 && (rest[0] == 'F' || rest[0] == 'f')) {
    int n = 0;
    for (char c : rest.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      n = n * 10 + (c - '0');
      // Stopping here also keeps a long row of digits from overflowing n.
      if (n > 12) return std::nullopt;
    }
    if (n >= 1 && n <= 12) return FunctionKey(n, shift, ctrl, alt);
  }
  return std::nullopt;
}

std::string KeyName(BiosKey key) {
  for (const auto& k : kNamedKeys)
    if (k.key.ch == key.ch && (!key.IsExtended() || k.key.scan == key.scan)) return std::string(k.name);
  if (!key.IsExtended()) return std::string(1, static_cast<char>(key.ch));
  static constexpr std::array<std::string_view, 4> kPrefixes{"", "Shift+", "Ctrl+", "Alt+"};
  // Tries all 48 combinations; their codes differ, so at most one fits. An extended key outside
  // them and the table gets an empty name.
  for (int mod = 0; mod < 4; ++mod) {
    for (int n = 1; n <= 12; ++n) {
      if (FunctionKey(n, mod == 1, mod == 2, mod == 3) == key)
        return std::string(kPrefixes[static_cast<size_t>(mod)]) + "F" + std::to_string(n);
    }
  }
  return {};
}

}  // namespace vr
