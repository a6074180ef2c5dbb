// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The window's options from the settings file and the command line: the
// file first, what the command line gives over it, and what the window
// remembers written back when the game ends.
#pragma once

#include <optional>
#include <ostream>

#include "hostkit/config_file.h"
#include "hostkit/scaling_mode.h"
#include "hostkit/user_folders.h"
#include "hostkit/window_options.h"

namespace vr {

// What the command line said; unset fields leave the file's choice.
struct WindowOverrides {
  std::optional<int> scale = std::nullopt;
  bool fullscreen = false;
  bool noAspect = false;
  std::optional<ScalingMode> scaling = std::nullopt;
};

// Reads the settings file (a missing one is no error; each bad line gets a
// warning on err naming the file and the line) and fills in options.
void LoadWindowSettings(const UserEnvironment& env, const WindowOverrides& given, WindowOptions& options,
                        std::ostream& err);

// Writes what the window remembers into the settings file, creating it
// (and its folder) if need be; leaves the file alone when nothing changed.
// A failure is a warning on err: the game has ended by then.
void SaveRememberedWindow(const UserEnvironment& env, const RememberedWindow& window, std::ostream& err);

// Writes lines of a section into the settings file at path (the menu's
// changes), keeping every other line; false, with a warning on err, when
// it cannot.
bool SaveSettingLines(const std::filesystem::path& path, std::string_view section,
                      const std::vector<SettingLine>& values, std::ostream& err);

}  // namespace vr
