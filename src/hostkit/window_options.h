// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What the window is asked to be and do: its size and place, fullscreen,
// scaling, the gamepad's keys, where recordings and screenshots go. Filled
// in from the settings file and the command line (window_config.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "hostkit/colour_filter.h"
#include "hostkit/display_layout.h"
#include "hostkit/gamepad_mapping.h"
#include "hostkit/key_bindings.h"
#include "hostkit/scaling_mode.h"

namespace vr {

// How a held direction walks: as the system repeats the key (the game
// stops a moment after the first cell, and between cells), or smoothly:
// the key again the moment the game next looks after a step.
enum class HeldKeys : uint8_t { Original, Smooth };

struct WindowOptions {
  int scale = 0;                   // 0: the remembered size, else fit the desktop
  std::optional<PixelRect> place;  // the window's remembered place and size
  bool fullscreen = false;
  bool aspect = true;  // 4:3 aspect correction
  ScalingMode scaling = ScalingMode::Sharp;
  std::string recordPath;                 // --record: write every key pressed, in the script format
  std::optional<int32_t> startTimeOfDay;  // --clock; else the real time of day
  GamepadMapping gamepad = DefaultGamepadMapping();
  KeyBindings keys;                        // [keys], over the host's own keys
  int fastForward = 4;                     // how much faster the game runs while fast-forward is on
  bool focusPause = true;                  // pause while the window has no focus
  std::filesystem::path screenshotFolder;  // F12 (and Ctrl+F12's bug reports); empty: none
  std::filesystem::path statesFolder;      // the save-state keys; empty: none
  std::filesystem::path settingsFile;      // veltorune.ini, where the menu's changes go; empty: nowhere
  HeldKeys heldKeys = HeldKeys::Original;
  bool firstStart = false;                         // no settings file yet: the window says how to open the menu
  ColourFilter colourFilter = ColourFilter::None;  // the colours as the window shows them
  bool visualBell = false;                         // the bell flashes the picture's edge too
  bool speech = false;                             // the screen's words read aloud
  bool screenshotFiltered = false;                 // screenshots through the colour filter
};

}  // namespace vr
