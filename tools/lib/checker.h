// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The game-folder checker: reads a whole game folder with the game's own
// loaders and reports everything that would end the game or show wrongly.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vr::tool {

struct Finding {
  std::string file;      // game path, shown with "/"
  std::string position;  // "line 3, column 7", "column 4, row 9", "warp 2", "record 5, line 5", "-" for the whole file
  bool error = true;     // false: a warning
  std::string message;
};

std::vector<Finding> CheckGameFolder(const std::filesystem::path& dir);

// "FILE:POSITION: error: message" (or "warning:").
std::string FormatFinding(const Finding& f);

}  // namespace vr::tool
