// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What a key-down on the page does, and which key-downs the browser must
// not also act on. The game in the page's own thread answers each key-down
// at once; where it runs in a worker the page cannot wait for its answer,
// so the game tells the page the same decision once, as a table the page
// looks each key-down up in (gameTakes in web/game-link.js).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/host_actions.h"
#include "hostkit/key_table.h"

namespace vr {

// A keydown's KeyboardEvent.key and .code, and the modifiers held; meta is
// the system key (Windows, Command).
struct DomKeyEvent {
  std::string_view key, code;
  KeyModifiers mods{};
  bool meta = false, repeat = false;
};

struct DomKeyDown {
  std::optional<HostKey> hostKey;    // the key as the host knows it, if it does
  std::optional<HostAction> action;  // a host key: the game never sees it
  std::vector<BiosKey> keys;         // otherwise what the game gets
  bool taken = false;                // the browser must not act on it as well
};

// The game takes a host key, a key that gives it keys, and any key it knows
// by name without Ctrl (F5 is not the browser's reload, Space does not
// scroll the page, Tab does not move the focus). Anything with the system
// key is the system's and the browser's, and the game gets nothing of it.
DomKeyDown ReadDomKeyDown(const DomKeyEvent& e);

// The combinations of Shift, Ctrl and Alt with which the game takes a key:
// bit number (Shift ? 1 : 0) + (Ctrl ? 2 : 0) + (Alt ? 4 : 0) is set for
// each combination it takes.
using ModifierCombos = uint8_t;

struct NamedCombos {
  std::string_view name;
  ModifierCombos combos;
};

// ReadDomKeyDown's taken as the page can apply it alone: the keypad codes
// of keys that type no character (looked up first, by .code), the key
// names (by .key), and one entry for every printable ASCII character.
struct PageKeyRule {
  std::vector<NamedCombos> codes, names;
  ModifierCombos characters = 0;
};

// The rule, found by asking ReadDomKeyDown about every key and combination.
PageKeyRule ThePageKeyRule();

// The rule applied to a key-down, as the page applies it.
bool PageRuleTakes(const PageKeyRule& rule, const DomKeyEvent& e);

// "NAME:COMBOS NAME:COMBOS ...", the form in which the page is told a list.
std::string CombosText(const std::vector<NamedCombos>& list);

}  // namespace vr
