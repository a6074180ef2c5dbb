// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/host_actions.h"

namespace vr {

namespace {

// Finds the host action of a pressed key in the header's table, and turns actions into slot
// numbers or names and names back into actions. This test of the modifiers is exact for Shift,
// Ctrl and Nothing, while Alt lets the others be held too.
bool Holds(HeldWith held, KeyModifiers mods) {
  switch (held) {
    case HeldWith::Anything: return true;
    case HeldWith::Alt: return mods.alt;
    case HeldWith::Shift: return mods.shift && !mods.ctrl && !mods.alt;
    case HeldWith::Ctrl: return mods.ctrl && !mods.shift && !mods.alt;
    case HeldWith::Nothing: return !mods.shift && !mods.ctrl && !mods.alt;
  }
  return false;
}

}  // namespace

std::optional<HostAction> HostActionOf(HostKey key, KeyModifiers mods) {
  // The first matching row wins: Ctrl+F12 stops at Report before reaching the F12 row that takes
  // anything.
  for (const HostActionKey& entry : kHostActionKeys)
    if (entry.key == key && Holds(entry.held, mods)) return entry.action;
  return std::nullopt;
}

std::optional<int> SaveSlotOf(HostAction action) {
  if (action < HostAction::SaveQuick || action > HostAction::Save4) return std::nullopt;
  // Relies on the enum keeping these five adjacent and in slot order: Save2 is 4 and SaveQuick 2,
  // so slot 2.
  return static_cast<int>(action) - static_cast<int>(HostAction::SaveQuick);
}

std::optional<int> LoadSlotOf(HostAction action) {
  if (action < HostAction::LoadQuick || action > HostAction::Load4) return std::nullopt;
  return static_cast<int>(action) - static_cast<int>(HostAction::LoadQuick);
}

std::optional<HostAction> HostActionNamed(std::string_view name) {
  for (const HostActionName& n : kHostActionNames)
    if (n.name == name) return n.action;
  return std::nullopt;
}

std::string_view HostActionNameOf(HostAction action) {
  for (const HostActionName& n : kHostActionNames)
    if (n.action == action) return n.name;
  return {};
}

}  // namespace vr
