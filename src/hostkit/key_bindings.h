// The keys of the real-time hosts as the player has them: every host key,
// with the modifiers held, typing the game keys of the player's choice or
// doing a host action. The defaults, then the [keys] section of the
// settings file over them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/key_table.h"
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
// End, PgUp, PgDn, Ins, Del, F1..F12, Keypad0..Keypad9, KeypadPeriod) after
// any of Shift+, Ctrl+ and Alt+, letter case ignored. Printable keys type
// text and are not among them.
std::optional<KeyChord> ParseKeyChord(std::string_view name);
std::string KeyChordName(const KeyChord& chord);

// The host actions a key can be given, by their settings names.
inline constexpr std::array<std::string_view, 15> kHostActionNames{
    "fullscreen", "screenshot", "quicksave", "quickload", "save1", "save2", "save3", "save4",
    "load1",      "load2",      "load3",     "load4",     "fastforward", "fastforwardtoggle", "pause",
};
bool IsHostActionName(std::string_view name);

struct KeyBinding {
  KeyChord chord;
  std::string action;          // a host action's name; empty: the chord types keys
  std::vector<BiosKey> keys;   // what it types for the game (none: it does nothing)
  bool operator==(const KeyBinding&) const = default;
};

class KeyBindings {
 public:
  // Alt+Enter fullscreen, F12 screenshot, F5 quick save, F8 quick load,
  // Shift+F1..F4 save and F1..F4 load the numbered slots, Tab fast-forward
  // while held, F7 fast-forward on and off, F6 pause.
  static KeyBindings Defaults();

  // A binding of the chord replaces the one it had.
  void Bind(KeyBinding binding);
  // The binding a key-down meets, if any: the chord whose key and Shift,
  // Ctrl and Alt are those held (Num Lock does not count).
  const KeyBinding* Find(HostKey key, KeyModifiers mods) const;
  const std::vector<KeyBinding>& All() const { return bindings_; }

 private:
  std::vector<KeyBinding> bindings_;
};

}  // namespace vr
