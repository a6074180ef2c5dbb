// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Palette files and the palette operations. Each operation reads the DAC
// back before it changes an entry, so whatever wrote the palette last (a
// fade, a wash, a menu's pulsing highlight) is always the starting point.
#include "video/palette.h"

#include <algorithm>

#include "base/field_reader.h"
#include "base/game.h"
#include "base/keyboard.h"
#include "video/screen.h"

namespace vr {

namespace {

// Converts palettes between file text and tables, and changes the DAC at once or in timed steps.
// The fades and the tint share one pattern: each step passes every entry in its range through
// GetDac and SetDac, then calls Delay, so the delay argument applies once a step and not once an
// entry. LoadPal and FadeToPal both get their table from ReadPaletteFile.
constexpr int16_t kEntries = 256;
constexpr int16_t kMaxLevel = 63;
constexpr int kFadeInSteps = 64;
constexpr int kTintSteps = 32;

void WriteTable(Game& g, const PaletteTable& table) {
  for (int16_t i = 0; i < kEntries; ++i) {
    const auto& e = table[static_cast<size_t>(i)];
    SetDac(g, i, e[0], e[1], e[2]);
  }
}

// Rises by one level a call but drops to a lower target at once, so in a fade the entries that are
// too bright darken in the first step while the others climb.
int16_t StepTowards(int16_t level, int16_t target) {
  if (target > level) ++level;
  if (target < level) level = target;
  if (level < 0) level = 0;
  return level;
}

}  // namespace

std::string PalettePath(const std::string& name) { return "Palettes/" + name + ".PAL"; }

PaletteTable ReadPaletteFields(FieldReader& reader) {
  PaletteTable table{};
  for (auto& entry : table)
    for (auto& level : entry) level = reader.ReadInt();
  return table;
}

PaletteTable ReadPaletteFile(Game& g, const std::string& name) {
  FieldReader reader = FieldReader::Open(g.m.Folder(), PalettePath(name));
  return ReadPaletteFields(reader);
}

std::string EncodePalette(const PaletteTable& table) {
  std::string text;
  // Ten characters fit an entry with two-digit levels: six digits, two commas, CR and LF.
  text.reserve(256 * 10);
  for (const auto& e : table)
    text += std::to_string(e[0]) + "," + std::to_string(e[1]) + "," + std::to_string(e[2]) + "\r\n";
  return text;
}

// The table is read in full before the first SetDac, so an error raised by the reader leaves the
// DAC as it was.
void LoadPal(Game& g, const std::string& name) { WriteTable(g, ReadPaletteFile(g, name)); }

void FadeToPal(Game& g, const std::string& name, int16_t delay) {
  const PaletteTable targets = ReadPaletteFile(g, name);
  // 64 steps cover the longest climb, 0 to 63, with one to spare; an entry that arrives early
  // stays at its target.
  for (int step = 0; step < kFadeInSteps; ++step) {
    for (int16_t i = 0; i < kEntries; ++i) {
      auto level = GetDac(g, i);
      const auto& target = targets[static_cast<size_t>(i)];
      for (size_t c = 0; c < 3; ++c) level[c] = StepTowards(level[c], target[c]);
      SetDac(g, i, level[0], level[1], level[2]);
    }
    Delay(g, delay);
  }
  // The file is read once more and set exactly, as LoadPal does.
  LoadPal(g, name);
}

void FadeOut(Game& g, int16_t first, int16_t last, int16_t count, int16_t delay) {
  // Runs count + 1 times, so a count of 62 is the least that takes level 63 down to 0.
  for (int step = 0; step <= count; ++step) {
    for (int i = first; i <= last; ++i) {
      const auto index = static_cast<int16_t>(i);
      auto level = GetDac(g, index);
      for (auto& l : level) l = std::max<int16_t>(0, static_cast<int16_t>(l - 1));
      SetDac(g, index, level[0], level[1], level[2]);
    }
    Delay(g, delay);
  }
  // The clearing does not depend on how dark the fade got: it also follows a partial range or a
  // small count. The flush after it drops keys pressed during the fade.
  ClearScreen(g);
  FlushKeys(g);
}

void TintPal(Game& g, int16_t channel, const std::string& name, int16_t first, int16_t last, int16_t delay) {
  std::array<int16_t, 3> increment{};
  // Channels 1, 2 and 3 are red, green and blue. Any other value leaves the increments at 0, so
  // the levels do not rise but the 32 delays still pass.
  if (channel >= 1 && channel <= 3) increment[static_cast<size_t>(channel - 1)] = 2;
  // 32 steps of 2 bring even level 0 to the top: 62 after 31 steps, then capped at 63.
  for (int step = 0; step < kTintSteps; ++step) {
    for (int i = first; i <= last; ++i) {
      const auto index = static_cast<int16_t>(i);
      auto level = GetDac(g, index);
      for (size_t c = 0; c < 3; ++c)
        level[c] = std::min<int16_t>(kMaxLevel, static_cast<int16_t>(level[c] + increment[c]));
      SetDac(g, index, level[0], level[1], level[2]);
    }
    Delay(g, delay);
  }
  // "Null" keeps the tinted colours in the DAC; any other name is loaded as a palette file.
  if (name != "Null") LoadPal(g, name);
}

void SetPalAll(Game& g, int16_t level) {
  // Equal red, green and blue make every entry the same grey, from black at 0 to white at 63.
  for (int16_t i = 0; i < kEntries; ++i) SetDac(g, i, level, level, level);
}

}  // namespace vr
