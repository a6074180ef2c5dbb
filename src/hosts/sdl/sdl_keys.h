// SDL key events in the host-neutral terms of the key table.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "hostkit/key_table.h"

namespace vr {

std::optional<HostKey> HostKeyFromSdl(SDL_Keycode sym);
KeyModifiers ModifiersFromSdl(uint16_t mod);

// The BIOS key of an SDL key-down, through the key table.
std::optional<BiosKey> KeyFromKeyDown(SDL_Keycode sym, uint16_t mod);
bool IsFullscreenToggle(SDL_Keycode sym, uint16_t mod);
bool IsScreenshotKey(SDL_Keycode sym);

}  // namespace vr
