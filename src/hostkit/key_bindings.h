// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The keys of the real-time hosts as the player has them: every host key,
// with the modifiers held, typing the game keys of the player's choice or
// doing a host action: the [keys] section of the settings file over the
// host's own keys.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/host_actions.h"
#include "hostkit/key_table.h"
#include "hostkit/setting_line.h"
#include "machine/keys.h"

namespace vr {

// A host key with the modifiers it is pressed with; Shift+F1 is not F1.
struct KeyChord {
  HostKey key = HostKey::Enter;
  bool shift = false, ctrl = false, alt = false;
  bool operator==(const KeyChord&) const = default;
};

// "F5", "Shift+F1", "Ctrl+Alt+Up", "Esc", "Keypad5": the names of HostKey
// (Enter, KeypadEnter, Esc, Backspace, Tab, Up, Down, Left, Right, Home,
// End, PgUp, PgDn, Ins, Del, F1..F12, Keypad0..Keypad9, KeypadPeriod, the
// letters A..Z) after any of Shift+, Ctrl+ and Alt+, letter case ignored.
// Other printable keys type text and are not among them.
std::optional<KeyChord> ParseKeyChord(std::string_view name);
std::string KeyChordName(const KeyChord& chord);

struct KeyBinding {
  KeyChord chord;
  std::optional<HostAction> action;  // a host action (host_actions.h); none: the chord types keys
  std::vector<BiosKey> keys;         // what it types for the game (none: it does nothing)
  bool operator==(const KeyBinding&) const = default;
};

// The player's bindings over the host's own keys (kHostActionKeys).
class KeyBindings {
 public:
  // A binding of the chord replaces the one it had.
  void Bind(KeyBinding binding);
  // The chord does what it does by default again.
  void Unbind(const KeyChord& chord);
  void Reset() { bindings_.clear(); }
  // What a key-down does when it is not simply the game's key: the
  // player's binding of the chord whose key and Shift, Ctrl and Alt are
  // those held (Num Lock does not count), else the host's own action.
  std::optional<KeyBinding> Find(HostKey key, KeyModifiers mods) const;
  const std::vector<KeyBinding>& All() const { return bindings_; }

 private:
  std::vector<KeyBinding> bindings_;
};

// The chords that do the action now: the host's own that are not bound to
// something else, and the player's.
std::vector<KeyChord> ChordsDoing(const KeyBindings& keys, HostAction action);
// The player's chords that type exactly these keys.
std::vector<KeyChord> ChordsTyping(const KeyBindings& keys, const std::vector<BiosKey>& typed);
// The chords as a row shows them: "F5 Ctrl+S", or "none".
std::string ChordNames(const std::vector<KeyChord>& chords);

// Why the chord cannot take a new binding ("F6 already does pause"), or ""
// when it is free: a chord that does an action or types keys, by the
// player's binding or by default (one of the game's own keys: the cursor
// keys, Enter, F9...) that no other of the player's chords types, or one the
// menu keeps (F10, Esc).
std::string ChordTaken(const KeyBindings& keys, const KeyChord& chord, const std::vector<BiosKey>& gameKeys);

// Binds the chord to the action, and takes the action from the chords that
// did it; returns the [keys] lines that say so (a host's own chord no
// longer doing its action: "F5 = none"; a player's: its line removed).
std::vector<SettingLine> MoveAction(KeyBindings& keys, const KeyChord& chord, HostAction action);

}  // namespace vr
