// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// How the 320 x 200 picture is drawn into its rectangle on the screen.
#pragma once

#include <optional>
#include <string_view>

namespace vr {

enum class ScalingMode {
  // Every source row and column the same size on the screen: whole-number
  // enlargement, and the last fraction of each pixel blended with its
  // neighbour, so that 4:3 shows no uneven rows and stays crisp.
  Sharp,
  // Each screen pixel takes the nearest source pixel: crisp, but rows and
  // columns differ by a pixel where the scale is not a whole number.
  Nearest,
  // Bilinear filtering: even, but soft.
  Linear,
};

// "sharp", "nearest" and "linear", as the command line and the settings
// file write them; any other word is no mode.
std::optional<ScalingMode> ParseScalingMode(std::string_view name);
std::string_view ScalingModeName(ScalingMode mode);

}  // namespace vr
