// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The one kind of failure the tool's commands report: a message that already
// names the file and the place in it, printed by the command line and turned
// into a non-zero exit code.
#pragma once

#include <stdexcept>
#include <string>

namespace vr::tool {

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "FILE:POSITION: message", the shape of every located message.
inline std::string At(const std::string& file, const std::string& position, const std::string& message) {
  return file + ":" + position + ": " + message;
}

}  // namespace vr::tool
