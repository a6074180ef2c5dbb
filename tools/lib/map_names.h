// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Names of maps and event files: up to 8 characters that become a file name
// in the game folder.
#pragma once

#include <string>

namespace vr::tool {

inline constexpr size_t kMaxNameLength = 8;

// Why the name cannot be a map or event-file name, or nullptr when it can.
// Letters, digits, "_" and "-" only: no blanks, dots or path characters.
const char* BadNameReason(const std::string& name);

}  // namespace vr::tool
