// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Where the window opens and how large: a remembered place if it is still
// on a screen, a size from --scale, the remembered size, or the largest
// whole scale that fits the desktop.
#pragma once

#include <SDL.h>

#include "hosts/sdl/sdl_host.h"

namespace vr {

SDL_Rect InitialWindowRect(const WindowOptions& options);

}  // namespace vr
