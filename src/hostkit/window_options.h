// What the window is asked to be and do: its size and place, fullscreen,
// scaling, the gamepad's keys, where recordings and screenshots go. Filled
// in from the settings file and the command line (window_config.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "hostkit/display_layout.h"
#include "hostkit/gamepad_mapping.h"
#include "hostkit/scaling_mode.h"

namespace vr {

struct WindowOptions {
  int scale = 0;            // 0: the remembered size, else fit the desktop
  std::optional<PixelRect> place;  // the window's remembered place and size
  bool fullscreen = false;
  bool aspect = true;       // 4:3 aspect correction
  ScalingMode scaling = ScalingMode::Sharp;
  std::string recordPath;   // --record: write every key pressed, in the script format
  std::optional<int32_t> startTimeOfDay;  // --clock; else the real time of day
  GamepadMapping gamepad = DefaultGamepadMapping();
  std::filesystem::path screenshotFolder;  // F12; empty: no screenshots
};

}  // namespace vr
