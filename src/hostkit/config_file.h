// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The window host's settings file, veltorune.ini: what the player chose
// (scale, fullscreen, aspect, scaling, the gamepad's buttons, the screenshot
// folder) and what the program remembers at exit (the window's place and
// size, fullscreen). The command line overrides it.
//
//   [window]        scale = 1..16, fullscreen / aspect = true | false,
//                   scaling = sharp | nearest | linear,
//                   x, y, width, height (remembered at exit)
//                   fastforward = 2..16 (how much faster the game runs
//                   while fast-forward is on), focuspause = true | false,
//                   heldkeys = original | smooth,
//                   colourfilter = none | protanopia | deuteranopia |
//                   tritanopia | contrast, visualbell = true | false,
//                   speech = true | false
//   [keys]          a host key (F5, Shift+F1, Ctrl+Up...) = a host action
//                   (quicksave, load2, fastforward, pause...) or the game
//                   keys it types, as in [gamepad]; none for nothing
//   [gamepad]       a, b, x, y, back, guide, start, leftstick, rightstick,
//                   leftshoulder, rightshoulder = key names, e.g. Space Enter
//   [screenshots]   folder = an absolute path or ~/path, filtered = true |
//                   false (through the colour filter too)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/colour_filter.h"
#include "hostkit/display_layout.h"
#include "hostkit/gamepad_mapping.h"
#include "hostkit/key_bindings.h"
#include "hostkit/scaling_mode.h"
#include "hostkit/setting_line.h"
#include "hostkit/window_options.h"

namespace vr {

struct WindowSettings {
  std::optional<int> scale;
  std::optional<bool> fullscreen;
  std::optional<bool> aspect;
  std::optional<ScalingMode> scaling;
  std::optional<int> x, y;           // the window's place on the desktop
  std::optional<int> width, height;  // its size, decorations not counted
  std::optional<int> fastForward;
  std::optional<bool> focusPause;
  std::optional<HeldKeys> heldKeys;
  std::optional<ColourFilter> colourFilter;
  std::optional<bool> visualBell;
  std::optional<bool> speech;
  // The [keys] lines taken, in file order, over KeyBindings::Defaults().
  std::vector<KeyBinding> keys;
  GamepadMapping gamepad = DefaultGamepadMapping();
  std::string screenshotFolder;  // as written (absolute or ~/...); empty: the default
  int screenshotFolderLine = 0;  // the line it was written on
  std::optional<bool> screenshotFiltered;
};

struct SettingsWarning {
  int line = 0;
  std::string message;
};

// Reads the file's text. A line that is not understood is left out with a
// warning; everything else still counts. The last of repeated keys wins.
WindowSettings ParseWindowSettings(std::string_view text, std::vector<SettingsWarning>& warnings);

// What the program remembers of the window when it ends.
struct RememberedWindow {
  bool fullscreen = false;
  PixelRect place;  // the window's place and size when it was last not fullscreen
};

// The file's text with the remembered values put in: the keys' lines in
// [window] are rewritten where they are, missing ones are added to that
// section, and every other line stays as it was. An empty text gives a new
// file that lists every setting, commented out.
std::string RememberWindow(std::string_view text, const RememberedWindow& window);

// The file's text with the lines of the section set as RememberWindow sets
// its own: rewritten where they are (in [keys], a chord however it is
// spelt), added at the end of the section (made if missing), removed when
// they have no value; every other line as it was.
std::string SetSettings(std::string_view text, std::string_view section, const std::vector<SettingLine>& values);

}  // namespace vr
