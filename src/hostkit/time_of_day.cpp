// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/time_of_day.h"

#include <chrono>
#include <ctime>
#include <sstream>
#include <string>

namespace vr {

// Gives a time of day in hundredths of a second since midnight, from text or from the system
// clock: "01:02:03" is 372300.
std::optional<int32_t> ParseTimeOfDay(std::string_view text) {
  int h = 0, m = 0, sec = 0;
  char c1 = 0, c2 = 0;
  std::istringstream in{std::string(text)};
  // eof holds only if the last number ran to the end of the text, so even a trailing space is
  // refused.
  if (!(in >> h >> c1 >> m >> c2 >> sec) || c1 != ':' || c2 != ':' || !in.eof()) return std::nullopt;
  if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return std::nullopt;
  return ((h * 60 + m) * 60 + sec) * 100;
}

int32_t LocalTimeOfDay() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // tm has no fractions, so they come from the clock: 987 ms count as 98 hundredths.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 + static_cast<int32_t>(ms / 10);
}

}  // namespace vr
