// The host's own keys: what a host does itself when the player presses one
// of them, the same in every host. The game never sees these keys.
//
// A new host key is one entry in kHostActionKeys (and a new HostAction),
// plus its handler in each host's RunHostAction; the compiler names every
// host whose switch lacks it.
#pragma once

#include <cstdint>
#include <optional>

#include "hostkit/key_table.h"

namespace vr {

enum class HostAction : uint8_t {
  Fullscreen,  // the window or the page fills the screen, or stops
  Screenshot,  // the screen as shown, as a PNG picture
};

// Which modifiers a host key wants.
enum class HeldWith : uint8_t {
  Anything,  // any or none
  Alt,       // Alt, with any others
};

struct HostActionKey {
  HostKey key;
  HeldWith held;
  HostAction action;
};

inline constexpr HostActionKey kHostActionKeys[] = {
    {HostKey::Enter, HeldWith::Alt, HostAction::Fullscreen},
    {HostKey::KeypadEnter, HeldWith::Alt, HostAction::Fullscreen},
    {HostKey::F12, HeldWith::Anything, HostAction::Screenshot},
};

// The host action of a key-down, if the key is one of the host's own.
std::optional<HostAction> HostActionOf(HostKey key, KeyModifiers mods);

}  // namespace vr
