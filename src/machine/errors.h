// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The two ways control leaves the game code early.
//
// A run-time error carries the number that the error report prints; it is
// raised by file, memory and conversion operations and caught in exactly one
// place (RunProgram), which runs ErrorReport. ProgramEnd is thrown once the
// program has finished its last screen (error report, fatal error, credits)
// or when the host ends the run (window closed, script quit); it unwinds to
// main untouched by the error report.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vr {

// Run-time error numbers the game raises.
namespace err {
inline constexpr int16_t BadArgument = 5;
inline constexpr int16_t Overflow = 6;
inline constexpr int16_t OutOfMemory = 7;
inline constexpr int16_t SubscriptOutOfRange = 9;
inline constexpr int16_t Internal = 51;
inline constexpr int16_t FileNotFound = 53;
inline constexpr int16_t ShortPicture = 54;
inline constexpr int16_t InputPastEnd = 62;
inline constexpr int16_t FileAccess = 75;
inline constexpr int16_t PathNotFound = 76;
}  // namespace err

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int16_t code, std::string detail = {})
      : std::runtime_error("run-time error " + std::to_string(code) + (detail.empty() ? "" : ": " + detail)),
        code_(code),
        detail_(std::move(detail)) {}
  int16_t code() const { return code_; }
  const std::string& detail() const { return detail_; }

 private:
  int16_t code_;
  std::string detail_;
};

struct ProgramEnd {
  int exitCode = 0;
};

}  // namespace vr
