// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Game palettes (6-bit levels) and the 8-bit colours of PNG and GIMP files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "machine/png_image.h"
#include "video/palette.h"

namespace vr::tool {

// Each 8-bit value c becomes the level c >> 2; entries beyond the colours
// given are black.
PaletteTable PaletteFromColours(const std::vector<Rgb8>& colours);

// The 256 colours the display shows: (v << 2) | (v >> 4) of each level. A
// level outside 0..63 shows with its low six bits only; each one found is
// reported to warn, naming the file and the entry.
std::vector<Rgb8> ColoursFromPalette(const PaletteTable& table, const std::string& fileName, std::ostream& warn);

// A palette file read with the game's loader.
PaletteTable ReadPalFile(const std::string& path);
std::string PalText(const PaletteTable& table);

}  // namespace vr::tool
