// The game's four palettes. Levels are the DAC's six bits (0..63); the GIMP
// palettes in data/ show them widened to eight bits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "canvas.h"

namespace artgen {

using Rgb6 = std::array<uint8_t, 3>;

struct Palette {
  std::string name;
  std::array<Rgb6, 256> c{};
  std::array<std::string, 256> label{};
};

// Entries with a fixed role in every palette.
inline constexpr uint8_t kBlack = 0;
inline constexpr uint8_t kWindowFill = 1;
inline constexpr uint8_t kDimMark = 8;
inline constexpr uint8_t kBrightMark = 15;
inline constexpr uint8_t kWindowShadow = 18;
inline constexpr uint8_t kBevel1 = 19;
inline constexpr uint8_t kBevel2 = 21;
inline constexpr uint8_t kBevel3 = 23;
inline constexpr uint8_t kBevel4 = 25;
inline constexpr uint8_t kTextLow = 25;
inline constexpr uint8_t kTextHigh = 31;

// Material ramps of the Game palette (eight entries each, dark to light).
namespace ramp {
inline constexpr Ramp kUiBlue{2, 6};
inline constexpr Ramp kGrey{8, 8};
inline constexpr Ramp kGold{19, 7};  // 19..25, the window bevel
inline constexpr Ramp kText{25, 7};
inline constexpr Ramp kGrass{32, 8};
inline constexpr Ramp kLeaf{40, 8};
inline constexpr Ramp kWater{48, 8};
inline constexpr Ramp kDirt{56, 8};
inline constexpr Ramp kStone{64, 8};
inline constexpr Ramp kWood{72, 8};
inline constexpr Ramp kRoofRed{80, 8};
inline constexpr Ramp kRoofSlate{88, 8};
inline constexpr Ramp kSkin{96, 8};
inline constexpr Ramp kHair{104, 8};
inline constexpr Ramp kBlue{112, 8};
inline constexpr Ramp kRed{120, 8};
inline constexpr Ramp kSand{128, 8};
inline constexpr Ramp kPlaster{136, 8};
inline constexpr Ramp kYellow{144, 8};
inline constexpr Ramp kPurple{152, 8};
inline constexpr Ramp kTeal{160, 8};
inline constexpr Ramp kBrick{168, 8};
inline constexpr Ramp kMahogany{176, 8};
inline constexpr Ramp kFire{184, 8};
inline constexpr Ramp kLeather{192, 8};
inline constexpr Ramp kPink{200, 8};
inline constexpr Ramp kSteel{208, 8};
inline constexpr Ramp kWheat{216, 8};
inline constexpr Ramp kSilver{224, 8};
inline constexpr Ramp kGreen{232, 8};
inline constexpr Ramp kWarmGrey{240, 8};
}  // namespace ramp

// Outline darks of the Game palette.
inline constexpr uint8_t kInkBrown = 248;  // outline of warm things
inline constexpr uint8_t kInkNavy = 249;  // outline of cool things and of figures
inline constexpr uint8_t kInkGreen = 250;  // outline of foliage
inline constexpr uint8_t kInkRed = 251;
inline constexpr uint8_t kShadowGrass = 252;  // cast shadow on grass
inline constexpr uint8_t kInkGrey = 253;
inline constexpr uint8_t kGlowDim = 254;
inline constexpr uint8_t kGlowBright = 255;

// The sky ramp of the title and menu palettes (over the ground ramps).
inline constexpr Ramp kSkyRamp{48, 32};

// Entries the title menu pulses, and their base colours.
inline constexpr std::array<uint8_t, 4> kMenuEntryIndex{159, 95, 187, 192};

// Entries with a role on the status screen.
inline constexpr uint8_t kStatusShadow = 240;
inline constexpr uint8_t kStatusWarning = 249;
inline constexpr uint8_t kStatusName = 250;
inline constexpr uint8_t kStatusSelected = 251;
inline constexpr uint8_t kStatusWhite = 255;

Palette GamePalette();
Palette TitlePalette();
Palette MenuPalette();
Palette StatusPalette();

// Nearest entry (by weighted distance) among [first, last] of the palette.
uint8_t Nearest(const Palette& p, Rgb6 c, int first = 0, int last = 255);

// GIMP palette text.
std::string GplText(const Palette& p);
uint8_t Widen(uint8_t v);

}  // namespace artgen
