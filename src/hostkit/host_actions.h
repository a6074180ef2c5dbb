// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The host's own keys: what a host does itself when the player presses one
// of them, the same in every host. The game never sees these keys.
//
// A new host key is one entry in kHostActionKeys (and a new HostAction),
// plus its handler: in PlayControls::Press for a play control (the same in
// every host), or a HostOwnAction that each host's RunHostAction does. The
// compiler names every switch that lacks it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "hostkit/key_table.h"
#include "machine/enum_table.h"

namespace vr {

enum class HostAction : uint8_t {
  Fullscreen,  // the window or the page fills the screen, or stops
  Screenshot,  // the screen as shown, as a PNG picture
  // A save state into the quick slot or slots 1..4, or the slot's newest
  // state put back (hostkit/state_slots.h).
  SaveQuick,
  Save1,
  Save2,
  Save3,
  Save4,
  LoadQuick,
  Load1,
  Load2,
  Load3,
  Load4,
  FastForward,        // the game runs faster while the key is held
  FastForwardToggle,  // the game runs faster until pressed again
  Pause,              // the game's clock stops until pressed again
  Menu,               // the host's menu over the paused game, or closed
  RepeatWords,        // the last words handed over to be read aloud, again
  Report,             // a bug report of the session (hostkit/session_log.h)
};

// The actions that each host does in its own way; the others are the play
// controls, which PlayControls does for every host alike.
enum class HostOwnAction : uint8_t {
  Fullscreen,
  Screenshot,
  Menu,
  Report,
};

// The slot (0 the quick one) that an action saves into or loads from.
std::optional<int> SaveSlotOf(HostAction action);
std::optional<int> LoadSlotOf(HostAction action);

// The actions by the names the settings file's [keys] gives them.
struct HostActionName {
  HostAction action;
  std::string_view name;
};
inline constexpr std::array<HostActionName, kEnumCount<HostAction>> kHostActionNames{{
    {HostAction::Fullscreen, "fullscreen"},
    {HostAction::Screenshot, "screenshot"},
    {HostAction::SaveQuick, "quicksave"},
    {HostAction::Save1, "save1"},
    {HostAction::Save2, "save2"},
    {HostAction::Save3, "save3"},
    {HostAction::Save4, "save4"},
    {HostAction::LoadQuick, "quickload"},
    {HostAction::Load1, "load1"},
    {HostAction::Load2, "load2"},
    {HostAction::Load3, "load3"},
    {HostAction::Load4, "load4"},
    {HostAction::FastForward, "fastforward"},
    {HostAction::FastForwardToggle, "fastforwardtoggle"},
    {HostAction::Pause, "pause"},
    {HostAction::Menu, "menu"},
    {HostAction::RepeatWords, "repeatwords"},
    {HostAction::Report, "report"},
}};
static_assert(RowsFollowEnum<HostAction>(kHostActionNames, &HostActionName::action),
              "kHostActionNames needs one row for every HostAction, in the enum's order");
std::optional<HostAction> HostActionNamed(std::string_view name);
std::string_view HostActionNameOf(HostAction action);

// Which modifiers a host key wants.
enum class HeldWith : uint8_t {
  Anything,  // any or none
  Alt,       // Alt, with any others
  Shift,     // Shift, without Ctrl or Alt
  Ctrl,      // Ctrl, without Shift or Alt
  Nothing,   // none of Shift, Ctrl and Alt
};

struct HostActionKey {
  HostKey key;
  HeldWith held;
  HostAction action;
};

inline constexpr HostActionKey kHostActionKeys[] = {
    {HostKey::Enter, HeldWith::Alt, HostAction::Fullscreen},
    {HostKey::KeypadEnter, HeldWith::Alt, HostAction::Fullscreen},
    {HostKey::F12, HeldWith::Ctrl, HostAction::Report},  // before the screenshot's F12 with anything
    {HostKey::F12, HeldWith::Anything, HostAction::Screenshot},
    {HostKey::F5, HeldWith::Nothing, HostAction::SaveQuick},
    {HostKey::F8, HeldWith::Nothing, HostAction::LoadQuick},
    {HostKey::F1, HeldWith::Shift, HostAction::Save1},
    {HostKey::F2, HeldWith::Shift, HostAction::Save2},
    {HostKey::F3, HeldWith::Shift, HostAction::Save3},
    {HostKey::F4, HeldWith::Shift, HostAction::Save4},
    {HostKey::F1, HeldWith::Nothing, HostAction::Load1},
    {HostKey::F2, HeldWith::Nothing, HostAction::Load2},
    {HostKey::F3, HeldWith::Nothing, HostAction::Load3},
    {HostKey::F4, HeldWith::Nothing, HostAction::Load4},
    {HostKey::Tab, HeldWith::Nothing, HostAction::FastForward},
    {HostKey::F7, HeldWith::Nothing, HostAction::FastForwardToggle},
    {HostKey::F6, HeldWith::Nothing, HostAction::Pause},
    {HostKey::F10, HeldWith::Nothing, HostAction::Menu},
    {HostKey::Home, HeldWith::Nothing, HostAction::RepeatWords},
};

// The host action of a key-down, if the key is one of the host's own.
std::optional<HostAction> HostActionOf(HostKey key, KeyModifiers mods);

}  // namespace vr
