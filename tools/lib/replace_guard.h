// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// No command replaces a file that holds something other than what it would
// write, unless asked to with --force.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "commands.h"
#include "host_files.h"

namespace vr::tool {

// A ToolError naming the target when it exists and its bytes differ from
// bytes, unless c.force.
void RefuseToReplaceDiffering(const Console& c, const std::filesystem::path& target, const std::vector<uint8_t>& bytes);

// out.Add after that check.
void AddOutput(const Console& c, OutputSet& out, const std::filesystem::path& target, std::vector<uint8_t> bytes);
inline void AddOutput(const Console& c, OutputSet& out, const std::filesystem::path& target, std::string_view text) {
  AddOutput(c, out, target, ToBytes(text));
}

}  // namespace vr::tool
