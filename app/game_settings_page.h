// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The host menu's page of the game's own settings file (SPrefs.DAT): the
// pixel step of the scroll, vertical sync, key-buffer clearing, audio and
// the control setting, read from the file and written through the game's
// own writer. The running game keeps the values it read at its start; the
// rows say that a change counts from the next start.
#pragma once

#include <functional>
#include <string>

#include "hostkit/host_menu.h"

namespace vr {

class GameFolder;

// tell: what the player is told when the file cannot be written.
MenuPage GameSettingsPage(const GameFolder& folder, std::function<void(const std::string&)> tell);

}  // namespace vr
