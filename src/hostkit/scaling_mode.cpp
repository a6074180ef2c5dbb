// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/scaling_mode.h"

#include <array>
#include <utility>

#include "machine/enum_table.h"

namespace vr {

namespace {

// Turns scaling modes into their words and back, both by searching the one table kNames.
constexpr std::array<std::pair<ScalingMode, std::string_view>, kEnumCount<ScalingMode>> kNames{{
    {ScalingMode::Sharp, "sharp"},
    {ScalingMode::Nearest, "nearest"},
    {ScalingMode::Linear, "linear"},
}};
static_assert(RowsFollowEnum<ScalingMode>(kNames, &std::pair<ScalingMode, std::string_view>::first),
              "kNames needs one row for every ScalingMode, in the enum's order");

}  // namespace

// The match is exact, case included: "linear" is found, "Linear" gives nullopt.
std::optional<ScalingMode> ParseScalingMode(std::string_view name) {
  for (const auto& [mode, text] : kNames)
    if (text == name) return mode;
  return std::nullopt;
}

std::string_view ScalingModeName(ScalingMode mode) {
  for (const auto& [m, text] : kNames)
    if (m == mode) return text;
  // Reached only by a value outside the enum, since the assertion above ensures a row for every
  // mode.
  return "sharp";
}

}  // namespace vr
