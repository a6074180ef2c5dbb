// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// GIMP palette files (.gpl): the palette format people edit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/png_image.h"

namespace vr::tool {

struct GimpPalette {
  std::string name;
  std::vector<Rgb8> colours;  // at most 256
};

// Parses "GIMP Palette", Name:/Columns: lines, '#' comments and "R G B name"
// lines; a ToolError "FILE:line L, column C: ..." on bad input.
GimpPalette ParseGimpPalette(const std::string& fileName, const std::vector<uint8_t>& bytes);
std::string WriteGimpPalette(const GimpPalette& palette);

}  // namespace vr::tool
