#include "hostkit/key_bindings.h"

#include <utility>

#include "machine/game_folder.h"

namespace vr {

namespace {

struct HostKeyName {
  HostKey key;
  std::string_view name;
};

constexpr HostKeyName kHostKeyNames[] = {
    {HostKey::Enter, "Enter"},     {HostKey::KeypadEnter, "KeypadEnter"},
    {HostKey::Escape, "Esc"},      {HostKey::Backspace, "Backspace"},
    {HostKey::Tab, "Tab"},         {HostKey::Up, "Up"},
    {HostKey::Down, "Down"},       {HostKey::Left, "Left"},
    {HostKey::Right, "Right"},     {HostKey::Home, "Home"},
    {HostKey::End, "End"},         {HostKey::PageUp, "PgUp"},
    {HostKey::PageDown, "PgDn"},   {HostKey::Insert, "Ins"},
    {HostKey::Delete, "Del"},      {HostKey::F1, "F1"},
    {HostKey::F2, "F2"},           {HostKey::F3, "F3"},
    {HostKey::F4, "F4"},           {HostKey::F5, "F5"},
    {HostKey::F6, "F6"},           {HostKey::F7, "F7"},
    {HostKey::F8, "F8"},           {HostKey::F9, "F9"},
    {HostKey::F10, "F10"},         {HostKey::F11, "F11"},
    {HostKey::F12, "F12"},         {HostKey::Keypad0, "Keypad0"},
    {HostKey::Keypad1, "Keypad1"}, {HostKey::Keypad2, "Keypad2"},
    {HostKey::Keypad3, "Keypad3"}, {HostKey::Keypad4, "Keypad4"},
    {HostKey::Keypad5, "Keypad5"}, {HostKey::Keypad6, "Keypad6"},
    {HostKey::Keypad7, "Keypad7"}, {HostKey::Keypad8, "Keypad8"},
    {HostKey::Keypad9, "Keypad9"}, {HostKey::KeypadPeriod, "KeypadPeriod"},
};

bool TakePrefix(std::string_view& rest, std::string_view prefix) {
  if (rest.size() <= prefix.size() || !SameIgnoringCase(rest.substr(0, prefix.size()), prefix)) return false;
  rest.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::optional<KeyChord> ParseKeyChord(std::string_view name) {
  KeyChord chord;
  for (bool more = true; more;) {
    more = false;
    for (auto [prefix, flag] :
         {std::pair<std::string_view, bool*>{"Shift+", &chord.shift}, {"Ctrl+", &chord.ctrl}, {"Alt+", &chord.alt}}) {
      if (!*flag && TakePrefix(name, prefix)) *flag = more = true;
    }
  }
  for (const HostKeyName& k : kHostKeyNames)
    if (SameIgnoringCase(name, k.name)) {
      chord.key = k.key;
      return chord;
    }
  return std::nullopt;
}

std::string KeyChordName(const KeyChord& chord) {
  std::string name = std::string(chord.shift ? "Shift+" : "") + (chord.ctrl ? "Ctrl+" : "") + (chord.alt ? "Alt+" : "");
  for (const HostKeyName& k : kHostKeyNames)
    if (k.key == chord.key) return name + std::string(k.name);
  return name;
}

void KeyBindings::Bind(KeyBinding binding) {
  for (KeyBinding& b : bindings_)
    if (b.chord == binding.chord) {
      b = std::move(binding);
      return;
    }
  bindings_.push_back(std::move(binding));
}

std::optional<KeyBinding> KeyBindings::Find(HostKey key, KeyModifiers mods) const {
  const KeyChord chord{key, mods.shift, mods.ctrl, mods.alt};
  for (const KeyBinding& b : bindings_)
    if (b.chord == chord) return b;
  if (std::optional<HostAction> action = HostActionOf(key, mods)) return KeyBinding{chord, action, {}};
  return std::nullopt;
}

}  // namespace vr
