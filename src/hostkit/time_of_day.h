// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The starting time of day that --clock (and the web page's test hook) sets.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vr {

// "HH:MM:SS" on the 24-hour clock as hundredths of a second since midnight;
// nothing for any other text.
std::optional<int32_t> ParseTimeOfDay(std::string_view text);

// The local time of day now, in hundredths of a second since midnight.
int32_t LocalTimeOfDay();

}  // namespace vr
