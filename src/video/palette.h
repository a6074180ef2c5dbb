// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Palette files "Palettes/<name>.PAL" and the palette operations through
// which every scene change happens.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vr {

struct Game;
class FieldReader;

// 256 entries of red, green, blue as read from a palette file.
using PaletteTable = std::array<std::array<int16_t, 3>, 256>;

std::string PalettePath(const std::string& name);
// 768 ReadInt fields, entry 0 red first; raises 53, 62 or 6 as the reader does.
PaletteTable ReadPaletteFields(FieldReader& reader);
PaletteTable ReadPaletteFile(Game& g, const std::string& name);
// The text of a palette file for a table: one entry a line, "r,g,b" CR LF.
std::string EncodePalette(const PaletteTable& table);

void LoadPal(Game& g, const std::string& name);
void FadeToPal(Game& g, const std::string& name, int16_t delay);
void FadeOut(Game& g, int16_t first, int16_t last, int16_t count, int16_t delay);
void TintPal(Game& g, int16_t channel, const std::string& name, int16_t first, int16_t last, int16_t delay);
void SetPalAll(Game& g, int16_t level);

}  // namespace vr
