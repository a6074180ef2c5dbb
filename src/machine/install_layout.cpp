// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/install_layout.h"

#include <system_error>

namespace vr {

namespace fs = std::filesystem;

// Finds an installed game from the running program's path; an empty path from RunningProgram makes
// InstalledGameFolder return nullopt.
fs::path RunningProgram() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

std::optional<fs::path> InstalledGameFolder(const fs::path& program, const fs::path& relativeGameFolder) {
  if (program.empty() || relativeGameFolder.empty()) return std::nullopt;
  // /usr/games/veltorune with ../share/games/veltorune/game gives /usr/share/games/veltorune/game,
  // worked out on the text alone.
  fs::path folder = (program.parent_path() / relativeGameFolder).lexically_normal();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  return folder;
}

}  // namespace vr
