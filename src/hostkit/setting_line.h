// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// A line of the settings file to write: NAME = VALUE, or none to remove
// the line (config_file.h writes them).
#pragma once

#include <optional>
#include <string>

namespace vr {

struct SettingLine {
  std::string name;
  std::optional<std::string> value;
  bool operator==(const SettingLine&) const = default;
};

}  // namespace vr
