// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "palette_convert.h"

#include "game_files.h"
#include "host_files.h"

namespace vr::tool {

// Converts between the game's palette levels and 8-bit colours, and reads and encodes palette
// files. Towards the game each channel loses its low two bits; the other way the low six bits of a
// level are widened again. Odd levels in a palette file therefore draw warnings without stopping
// the conversion.
PaletteTable PaletteFromColours(const std::vector<Rgb8>& colours) {
  PaletteTable table{};
  for (size_t i = 0; i < colours.size() && i < table.size(); ++i)
    for (int ch = 0; ch < 3; ++ch) table[i][ch] = static_cast<int16_t>(colours[i][ch] >> 2);
  return table;
}

std::vector<Rgb8> ColoursFromPalette(const PaletteTable& table, const std::string& fileName, std::ostream& warn) {
  static const char* const kChannel[3] = {"red", "green", "blue"};
  std::vector<Rgb8> colours(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    for (int ch = 0; ch < 3; ++ch) {
      int16_t level = table[i][ch];
      // Level 70 is reported as shown as 6, and -1 as 63; the masking below gives the same values.
      if (level < 0 || level > 63)
        warn << At(fileName, "entry " + std::to_string(i),
                   std::string("warning: ") + kChannel[ch] + " level " + std::to_string(level) +
                       " is outside 0..63; the game shows it as " + std::to_string(level & 63))
             << "\n";
      colours[i][ch] = WidenLevel(static_cast<uint8_t>(level & 63));
    }
  }
  return colours;
}

PaletteTable ReadPalFile(const std::string& path) {
  return ReadFields(path, ReadHostFile(path), [](FieldReader& r) { return ReadPaletteFields(r); });
}

std::string PalText(const PaletteTable& table) {
  try {
    return EncodePalette(table);
  } catch (const RuntimeError& e) {
    // An encoder's run-time error leaves here as a ToolError.
    throw ToolError("palette encoder: " + DescribeRuntimeError(e));
  }
}

}  // namespace vr::tool
