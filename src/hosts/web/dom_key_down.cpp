// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/web/dom_key_down.h"

#include "hosts/web/dom_keys.h"

namespace vr {

namespace {

// Decides what a key-down gives the game and whether it is taken, then flattens the second answer
// into a table. ThePageKeyRule runs ReadDomKeyDown over the eight modifier combinations of each
// known key and packs the results into a byte, of which PageRuleTakes tests one bit. ComboOf and
// ModifiersOf must stay inverses, or bits would be written and read in different places.
constexpr int kCombos = 8;

int ComboOf(const KeyModifiers& mods) { return (mods.shift ? 1 : 0) | (mods.ctrl ? 2 : 0) | (mods.alt ? 4 : 0); }

KeyModifiers ModifiersOf(int combo) {
  return {.shift = (combo & 1) != 0, .ctrl = (combo & 2) != 0, .alt = (combo & 4) != 0};
}

// For a named key such as F5 the combinations without Ctrl (0, 1, 4 and 5) are all taken, so the
// result holds at least 1 + 2 + 16 + 32 = 51.
ModifierCombos CombosTaken(std::string_view key, std::string_view code) {
  ModifierCombos combos = 0;
  for (int combo = 0; combo < kCombos; ++combo)
    if (ReadDomKeyDown({key, code, ModifiersOf(combo)}).taken) combos |= static_cast<ModifierCombos>(1 << combo);
  return combos;
}

std::optional<ModifierCombos> Find(const std::vector<NamedCombos>& list, std::string_view name) {
  for (const NamedCombos& entry : list)
    if (entry.name == name) return entry.combos;
  return std::nullopt;
}

bool IsPrintableAscii(std::string_view key) { return key.size() == 1 && key[0] >= ' ' && key[0] <= '~'; }

}  // namespace

DomKeyDown ReadDomKeyDown(const DomKeyEvent& e) {
  DomKeyDown down;
  if (e.meta) return down;
  down.hostKey = HostKeyFromDom(e.key, e.code);
  if (down.hostKey) down.action = HostActionOf(*down.hostKey, e.mods);
  // Asked only when no action was found, so action and keys are never both set.
  if (!down.action) down.keys = KeysFromDomKeyDown(e.key, e.code, e.mods);
  down.taken = down.action || !down.keys.empty() || (down.hostKey && !e.mods.ctrl);
  return down;
}

PageKeyRule ThePageKeyRule() {
  PageKeyRule rule;
  // HostKeyFromDom goes by a keypad key's code whatever name that key
  // has, as long as it types no character.
  for (std::string_view code : DomKeypadCodes()) rule.codes.push_back({code, CombosTaken("Unidentified", code)});
  for (std::string_view name : DomKeyNames()) rule.names.push_back({name, CombosTaken(name, "")});
  // Every printable character goes the same way (KeysFromDomKeyDown).
  rule.characters = CombosTaken("a", "KeyA");
  return rule;
}

bool PageRuleTakes(const PageKeyRule& rule, const DomKeyEvent& e) {
  if (e.meta) return false;
  const bool character = TypesCharacter(e.key);
  ModifierCombos combos = 0;
  // A keypad key that types a digit (key 5, code Numpad5) skips the code list and ends at the
  // characters entry; a character outside ASCII matches nothing and is not taken.
  if (auto byCode = character ? std::nullopt : Find(rule.codes, e.code)) combos = *byCode;
  else if (auto byName = Find(rule.names, e.key)) combos = *byName;
  else if (IsPrintableAscii(e.key)) combos = rule.characters;
  return ((combos >> ComboOf(e.mods)) & 1) != 0;
}

std::string CombosText(const std::vector<NamedCombos>& list) {
  std::string text;
  for (const NamedCombos& entry : list)
    text.append(text.empty() ? "" : " ").append(entry.name).append(":").append(std::to_string(entry.combos));
  return text;
}

}  // namespace vr
