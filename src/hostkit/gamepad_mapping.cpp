// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/gamepad_mapping.h"

namespace vr {

namespace {

// Ties pad buttons to their names and to lists of keys. One table serves both directions:
// ParsePadButton searches it by text, PadButtonName indexes it by enum value. ParseKeyList reads a
// list of key names, for the defaults too, and KeyListText writes one.
struct NamedPadButton {
  PadButton button;
  std::string_view name;
};

constexpr std::array<NamedPadButton, kPadButtonCount> kButtonNames{{
    {PadButton::A, "a"},
    {PadButton::B, "b"},
    {PadButton::X, "x"},
    {PadButton::Y, "y"},
    {PadButton::Back, "back"},
    {PadButton::Guide, "guide"},
    {PadButton::Start, "start"},
    {PadButton::LeftStick, "leftstick"},
    {PadButton::RightStick, "rightstick"},
    {PadButton::LeftShoulder, "leftshoulder"},
    {PadButton::RightShoulder, "rightshoulder"},
}};
// PadButtonName indexes without searching, so a row out of order would return another button's
// name.
static_assert(RowsFollowEnum<PadButton>(kButtonNames, &NamedPadButton::button),
              "kButtonNames needs one row for every PadButton, in the enum's order");

// A list that does not parse becomes empty, so a misspelt default gives a button that types
// nothing, without an error.
std::vector<BiosKey> Keys(std::string_view names) { return ParseKeyList(names).value_or(std::vector<BiosKey>{}); }

}  // namespace

std::optional<PadButton> ParsePadButton(std::string_view name) {
  // The match is exact, case included: "A" finds nothing.
  for (const auto& [button, text] : kButtonNames)
    if (text == name) return button;
  return std::nullopt;
}

std::string_view PadButtonName(PadButton button) { return kButtonNames[static_cast<size_t>(button)].name; }

GamepadMapping DefaultGamepadMapping() {
  // Buttons not set below, such as Y and the shoulders, keep empty lists.
  GamepadMapping m;
  m.For(PadButton::A) = Keys("Space Enter");
  m.For(PadButton::B) = Keys("Esc");
  m.For(PadButton::Start) = Keys("Esc");
  m.For(PadButton::X) = Keys("a");
  m.For(PadButton::Back) = Keys("F9");
  m.For(PadButton::Guide) = Keys("F10");  // the host's menu
  return m;
}

std::optional<std::vector<BiosKey>> ParseKeyList(std::string_view text) {
  std::vector<BiosKey> keys;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    size_t end = text.find_first_of(" \t", i);
    if (end == std::string_view::npos) end = text.size();
    auto key = ParseKeyName(text.substr(i, end - i));
    // One unknown name rejects the whole list, including the keys already read.
    if (!key) return std::nullopt;
    keys.push_back(*key);
    // In "Space Enter" this moves to 5, the blank, which the next pass skips.
    i = end;
  }
  // Empty or blank text arrives here with no keys, which is a valid list and not nullopt.
  return keys;
}

std::string KeyListText(const std::vector<BiosKey>& keys) {
  std::string text;
  for (const BiosKey& k : keys) text += (text.empty() ? "" : " ") + KeyName(k);
  return text;
}

}  // namespace vr
