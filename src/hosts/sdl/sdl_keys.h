// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// SDL key events in the host-neutral terms of the key table.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "hostkit/host_actions.h"
#include "hostkit/key_table.h"

namespace vr {

std::optional<HostKey> HostKeyFromSdl(SDL_Keycode sym);
KeyModifiers ModifiersFromSdl(uint16_t mod);

// The BIOS key of an SDL key-down, through the key table.
std::optional<BiosKey> KeyFromKeyDown(SDL_Keycode sym, uint16_t mod);
// The host action of an SDL key-down, through the host's key table.
std::optional<HostAction> HostActionFromSdl(SDL_Keycode sym, uint16_t mod);

}  // namespace vr
