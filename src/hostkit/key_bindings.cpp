// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/key_bindings.h"

#include <utility>

#include "hostkit/gamepad_mapping.h"
#include "machine/enum_table.h"
#include "machine/game_folder.h"

namespace vr {

namespace {

// Turns key chords into names and back, and settles what a chord does: the player's bindings are
// searched first, the host's own action table second. Parsing and naming share one table, so a
// name written to the settings can be read back to the same chord. The functions that list or
// check chords only read a KeyBindings. MoveAction changes it and returns the setting lines for
// the same change, but it does not ask whether the chord is free, so ChordTaken has to be called
// before it.
struct HostKeyName {
  HostKey key;
  std::string_view name;
};

constexpr HostKeyName kHostKeyNames[] = {
    {HostKey::Enter, "Enter"},
    {HostKey::KeypadEnter, "KeypadEnter"},
    {HostKey::Escape, "Esc"},
    {HostKey::Backspace, "Backspace"},
    {HostKey::Tab, "Tab"},
    {HostKey::Up, "Up"},
    {HostKey::Down, "Down"},
    {HostKey::Left, "Left"},
    {HostKey::Right, "Right"},
    {HostKey::Home, "Home"},
    {HostKey::End, "End"},
    {HostKey::PageUp, "PgUp"},
    {HostKey::PageDown, "PgDn"},
    {HostKey::Insert, "Ins"},
    {HostKey::Delete, "Del"},
    {HostKey::F1, "F1"},
    {HostKey::F2, "F2"},
    {HostKey::F3, "F3"},
    {HostKey::F4, "F4"},
    {HostKey::F5, "F5"},
    {HostKey::F6, "F6"},
    {HostKey::F7, "F7"},
    {HostKey::F8, "F8"},
    {HostKey::F9, "F9"},
    {HostKey::F10, "F10"},
    {HostKey::F11, "F11"},
    {HostKey::F12, "F12"},
    {HostKey::Keypad0, "Keypad0"},
    {HostKey::Keypad1, "Keypad1"},
    {HostKey::Keypad2, "Keypad2"},
    {HostKey::Keypad3, "Keypad3"},
    {HostKey::Keypad4, "Keypad4"},
    {HostKey::Keypad5, "Keypad5"},
    {HostKey::Keypad6, "Keypad6"},
    {HostKey::Keypad7, "Keypad7"},
    {HostKey::Keypad8, "Keypad8"},
    {HostKey::Keypad9, "Keypad9"},
    {HostKey::KeypadPeriod, "KeypadPeriod"},
    {HostKey::A, "A"},
    {HostKey::B, "B"},
    {HostKey::C, "C"},
    {HostKey::D, "D"},
    {HostKey::E, "E"},
    {HostKey::F, "F"},
    {HostKey::G, "G"},
    {HostKey::H, "H"},
    {HostKey::I, "I"},
    {HostKey::J, "J"},
    {HostKey::K, "K"},
    {HostKey::L, "L"},
    {HostKey::M, "M"},
    {HostKey::N, "N"},
    {HostKey::O, "O"},
    {HostKey::P, "P"},
    {HostKey::Q, "Q"},
    {HostKey::R, "R"},
    {HostKey::S, "S"},
    {HostKey::T, "T"},
    {HostKey::U, "U"},
    {HostKey::V, "V"},
    {HostKey::W, "W"},
    {HostKey::X, "X"},
    {HostKey::Y, "Y"},
    {HostKey::Z, "Z"},
};
static_assert(RowsFollowEnum<HostKey>(kHostKeyNames, &HostKeyName::key),
              "kHostKeyNames needs one row for every HostKey, in the enum's order");

// Takes the prefix only when something follows it: "Shift+" alone stays whole, and then matches no
// key name.
bool TakePrefix(std::string_view& rest, std::string_view prefix) {
  if (rest.size() <= prefix.size() || !SameIgnoringCase(rest.substr(0, prefix.size()), prefix)) return false;
  rest.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::optional<KeyChord> ParseKeyChord(std::string_view name) {
  KeyChord chord;
  // Passes repeat until one takes nothing, so the modifiers may stand in any order: "Alt+Shift+F1"
  // loses Alt+ in the first pass and Shift+ in the second. Each flag is taken once, so
  // "Shift+Shift+F1" leaves "Shift+F1", which is no key's name, and the parse fails.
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

// The modifiers come out in one fixed order however the player wrote them, so a chord has a single
// name and its settings line can be found again by it.
std::string KeyChordName(const KeyChord& chord) {
  std::string name = std::string(chord.shift ? "Shift+" : "") + (chord.ctrl ? "Ctrl+" : "") + (chord.alt ? "Alt+" : "");
  for (const HostKeyName& k : kHostKeyNames)
    if (k.key == chord.key) return name + std::string(k.name);
  return name;
}

void KeyBindings::Bind(KeyBinding binding) {
  // Replacing in place keeps at most one binding for a chord, which the searches that stop at the
  // first match rely on.
  for (KeyBinding& b : bindings_)
    if (b.chord == binding.chord) {
      b = std::move(binding);
      return;
    }
  bindings_.push_back(std::move(binding));
}

void KeyBindings::Unbind(const KeyChord& chord) {
  std::erase_if(bindings_, [&chord](const KeyBinding& b) { return b.chord == chord; });
}

std::optional<KeyBinding> KeyBindings::Find(HostKey key, KeyModifiers mods) const {
  const KeyChord chord{key, mods.shift, mods.ctrl, mods.alt};
  // A binding with neither action nor keys is returned too. That is how a host key is switched
  // off: the caller gets a binding that does nothing, and the default below is not reached.
  for (const KeyBinding& b : bindings_)
    if (b.chord == chord) return b;
  if (std::optional<HostAction> action = HostActionOf(key, mods)) return KeyBinding{chord, action, {}};
  return std::nullopt;
}

namespace {

// Num Lock counts as off, so ChordTaken sees Keypad8 as the cursor key Up.
KeyModifiers ModifiersOf(const KeyChord& c) { return {c.shift, c.ctrl, c.alt, false}; }

KeyChord ChordOf(const HostActionKey& k) { return {k.key, k.held == HeldWith::Shift, false, k.held == HeldWith::Alt}; }

// Whether the player bound the chord to something of their own.
const KeyBinding* PlayersBinding(const KeyBindings& keys, const KeyChord& chord) {
  for (const KeyBinding& b : keys.All())
    if (b.chord == chord) return &b;
  return nullptr;
}

}  // namespace

std::vector<KeyChord> ChordsDoing(const KeyBindings& keys, HostAction action) {
  std::vector<KeyChord> chords;
  for (const HostActionKey& k : kHostActionKeys) {
    // A host chord with any binding of the player's is left out here, even one to the same action;
    // the second loop adds that one, so no chord is listed twice.
    const KeyChord chord = ChordOf(k);
    if (k.action == action && !PlayersBinding(keys, chord)) chords.push_back(chord);
  }
  for (const KeyBinding& b : keys.All())
    if (b.action == action) chords.push_back(b.chord);
  return chords;
}

std::vector<KeyChord> ChordsTyping(const KeyBindings& keys, const std::vector<BiosKey>& typed) {
  std::vector<KeyChord> chords;
  // The whole list must match, in order. An empty list would match the chords that were switched
  // off.
  for (const KeyBinding& b : keys.All())
    if (!b.action && b.keys == typed) chords.push_back(b.chord);
  return chords;
}

std::string ChordNames(const std::vector<KeyChord>& chords) {
  std::string names;
  for (const KeyChord& c : chords) names += (names.empty() ? "" : " ") + KeyChordName(c);
  return names.empty() ? "none" : names;
}

std::string ChordTaken(const KeyBindings& keys, const KeyChord& chord, const std::vector<BiosKey>& gameKeys) {
  const std::string name = KeyChordName(chord);
  // Only the bare keys are kept for the menu; Shift+F10 goes on to the checks below.
  if (chord == KeyChord{HostKey::F10} || chord == KeyChord{HostKey::Escape}) return name + " belongs to the menu";
  if (std::optional<KeyBinding> b = keys.Find(chord.key, ModifiersOf(chord))) {
    if (b->action) return name + " already does " + std::string(HostActionNameOf(*b->action));
    if (!b->keys.empty()) return name + " already types " + KeyListText(b->keys);
    // A chord switched off is free, even if its key is one of the game's own, because this returns
    // before the game's keys are looked at.
    return "";
  }
  // A game's key stays reachable: its own chord is free once another of the
  // player's chords types it (Party speaks on E frees A for walking).
  auto ownKey = [&keys, &name](const BiosKey& k) {
    return ChordsTyping(keys, {k}).empty() ? name + " is the game's own " + KeyListText({k}) : std::string();
  };
  if (std::optional<BiosKey> typed = KeyFromHostKey(chord.key, ModifiersOf(chord))) {
    for (const BiosKey& k : gameKeys)
      if (k == *typed) return ownKey(k);
  }
  // KeyFromHostKey knows no letters, so they are compared by character. Setting bit 0x20 turns 'E'
  // (0x45) into 'e' (0x65), and HostKey::E gives 'a' + 4, also 'e'. Shift is let through: Shift+E
  // counts as the same game key as E.
  if (IsLetterKey(chord.key) && !chord.ctrl && !chord.alt) {
    for (const BiosKey& k : gameKeys)
      if ((k.ch | 0x20) == 'a' + (static_cast<int>(chord.key) - static_cast<int>(HostKey::A))) return ownKey(k);
  }
  return "";
}

std::vector<SettingLine> MoveAction(KeyBindings& keys, const KeyChord& chord, HostAction action) {
  std::vector<SettingLine> lines;
  // ChordsDoing returns a list of its own, so the bindings can be changed while it is walked.
  for (const KeyChord& old : ChordsDoing(keys, action)) {
    if (old == chord) continue;
    if (PlayersBinding(keys, old)) {
      keys.Unbind(old);
      lines.push_back({KeyChordName(old), std::nullopt});
    } else {
      // The host's own table cannot be changed, so an empty binding is laid over the chord. If F5
      // did the action by default and it moves to Ctrl+S, the lines are F5 with "none", then
      // Ctrl+S with the action's name.
      keys.Bind({old, std::nullopt, {}});
      lines.push_back({KeyChordName(old), "none"});
    }
  }
  keys.Bind({chord, action, {}});
  lines.push_back({KeyChordName(chord), std::string(HostActionNameOf(action))});
  return lines;
}

}  // namespace vr
