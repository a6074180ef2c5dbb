// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "replace_guard.h"

#include <system_error>

#include "host_files.h"
#include "tool_error.h"

namespace vr::tool {
namespace fs = std::filesystem;

namespace {

// Read as every input is: a regular file only, never waited on, and no
// further than the bytes it is compared with.
bool HoldsExactly(const fs::path& file, const std::vector<uint8_t>& bytes) {
  try {
    return ReadHostFile(file, bytes.size()) == bytes;
  } catch (const ToolError&) {
    return false;
  }
}

}  // namespace

void RefuseToReplaceDiffering(const Console& c, const fs::path& target, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (c.force || !fs::exists(fs::symlink_status(target, ec))) return;
  if (fs::is_regular_file(target, ec) && HoldsExactly(target, bytes)) return;
  throw ToolError(target.string() +
                  ": already exists and holds something else; nothing was written (--force replaces it)");
}

void AddOutput(const Console& c, OutputSet& out, const fs::path& target, std::vector<uint8_t> bytes) {
  RefuseToReplaceDiffering(c, target, bytes);
  out.Add(target, std::move(bytes));
}

}  // namespace vr::tool
