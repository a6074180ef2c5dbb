/*
 * Builds the 256-colour palettes, finds near matches in them and prints them as GIMP palette text.
 * Each public palette starts from Base, which lays down the fixed interface colours and then the
 * material ramps, and the title, menu and status versions overwrite parts of it. Every write
 * replaces both colour and label, so the last call for an index wins and the order of calls
 * matters. Channels hold 0 to 63 and are widened to 8 bits only on output.
 */
#include "palette.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace artgen {

namespace {

void Set(Palette& p, int i, Rgb6 c, const std::string& label) {
  p.c[static_cast<size_t>(i)] = c;
  p.label[static_cast<size_t>(i)] = label;
}

// Spreads count entries evenly over a path through the stops.
void MakeRamp(Palette& p, Ramp r, const std::string& label, std::initializer_list<Rgb6> stops) {
  std::vector<Rgb6> s(stops);
  for (int i = 0; i < r.count; ++i) {
    // t is the position along the stops, from 0 to the number of stops minus one. In the 32-entry
    // sky with 8 stops, entry 16 gets t = 3.61, so its red is 22 + 0.61 * 16, rounded to 32. The
    // ramp needs at least two entries, or this divides by zero.
    float t = static_cast<float>(i) / static_cast<float>(r.count - 1) * static_cast<float>(s.size() - 1);
    // The last entry lands exactly on the last stop. Holding k one below it keeps s[k + 1] in
    // range, and f = 1 then gives the last stop's colour unchanged. At least two stops are needed,
    // since the subtraction is unsigned.
    size_t k = std::min(static_cast<size_t>(t), s.size() - 2);
    float f = t - static_cast<float>(k);
    Rgb6 c;
    for (size_t ch = 0; ch < 3; ++ch) {
      float v = static_cast<float>(s[k][ch]) * (1 - f) + static_cast<float>(s[k + 1][ch]) * f;
      c[ch] = static_cast<uint8_t>(Clamp(RoundI(v), 0, 63));
    }
    Set(p, r.start + i, c, label + " " + std::to_string(i));
  }
}

void FixedRoles(Palette& p) {
  Set(p, kBlack, {0, 0, 0}, "Background and shadow");
  Set(p, kWindowFill, {4, 7, 24}, "Window fill");
  MakeRamp(p, ramp::kUiBlue, "Night blue", {{3, 4, 14}, {9, 12, 30}, {18, 24, 44}, {34, 42, 58}});
  MakeRamp(p, ramp::kGrey, "Grey", {{16, 16, 17}, {63, 63, 63}});
  // Only the label changes here, and the colour stays as it is. These lines belong after the
  // ramps, because MakeRamp writes a label for every entry it fills.
  p.label[kDimMark] = "Dim mark";
  p.label[kBrightMark] = "Bright mark";
  Set(p, 16, {5, 3, 2}, "Dark brown");
  Set(p, 17, {9, 6, 4}, "Deep brown");
  Set(p, kWindowShadow, {1, 1, 5}, "Window shadow");
  // The bevel is a gold ramp 19..25 whose top end starts the text ramp.
  MakeRamp(p, ramp::kGold, "Gold bevel", {{22, 12, 4}, {40, 27, 8}, {54, 42, 16}, {61, 54, 32}});
  // Starts with the same colour that ends the gold ramp, so the entry they share keeps its colour
  // whichever is written last.
  MakeRamp(p, ramp::kText, "Text shade", {{61, 54, 32}, {63, 60, 48}, {63, 63, 63}});
  p.label[kBevel1] = "Window bevel inner";
  p.label[kBevel2] = "Window bevel outer";
  p.label[kBevel3] = "Window bevel";
  p.label[kBevel4] = "Window bevel middle / text base";
  p.label[kTextHigh] = "Text top";
}

Palette Base(const std::string& name) {
  Palette p;
  p.name = name;
  // Comes first, so a later ramp that reached into these indices would replace the interface
  // colours.
  FixedRoles(p);
  MakeRamp(p, ramp::kGrass, "Grass", {{4, 12, 6}, {10, 24, 8}, {20, 36, 10}, {34, 47, 14}, {47, 56, 24}});
  MakeRamp(p, ramp::kLeaf, "Leaves", {{2, 7, 7}, {4, 15, 9}, {9, 25, 10}, {19, 37, 12}, {35, 49, 18}});
  MakeRamp(p, ramp::kWater, "Water", {{3, 6, 19}, {5, 13, 31}, {8, 23, 42}, {16, 35, 52}, {44, 58, 63}});
  MakeRamp(p, ramp::kDirt, "Dirt", {{13, 8, 5}, {24, 15, 8}, {35, 24, 13}, {45, 34, 21}, {54, 45, 31}});
  MakeRamp(p, ramp::kStone, "Stone", {{8, 8, 12}, {18, 18, 23}, {30, 30, 34}, {42, 42, 45}, {57, 57, 57}});
  MakeRamp(p, ramp::kWood, "Wood", {{10, 5, 3}, {20, 11, 5}, {32, 19, 8}, {44, 29, 13}, {57, 43, 23}});
  MakeRamp(p, ramp::kRoofRed, "Red roof", {{13, 3, 5}, {27, 6, 7}, {41, 12, 9}, {53, 22, 12}, {62, 40, 24}});
  MakeRamp(p, ramp::kRoofSlate, "Slate roof", {{5, 6, 14}, {10, 13, 24}, {17, 22, 34}, {26, 33, 44}, {41, 49, 57}});
  MakeRamp(p, ramp::kSkin, "Skin", {{18, 9, 7}, {32, 18, 12}, {46, 29, 19}, {56, 40, 28}, {63, 52, 41}});
  MakeRamp(p, ramp::kHair, "Hair", {{8, 4, 3}, {18, 8, 4}, {31, 14, 6}, {43, 23, 9}, {55, 36, 16}});
  MakeRamp(p, ramp::kBlue, "Blue cloth", {{3, 5, 16}, {6, 12, 30}, {12, 22, 45}, {22, 35, 57}, {40, 52, 63}});
  MakeRamp(p, ramp::kRed, "Red cloth", {{12, 2, 4}, {26, 4, 6}, {42, 8, 8}, {56, 19, 14}, {63, 38, 30}});
  MakeRamp(p, ramp::kSand, "Sand stone", {{16, 13, 10}, {28, 24, 18}, {40, 35, 26}, {50, 46, 36}, {59, 56, 47}});
  MakeRamp(p, ramp::kPlaster, "Plaster", {{22, 18, 14}, {35, 30, 23}, {45, 40, 31}, {54, 50, 41}, {62, 60, 53}});
  MakeRamp(p, ramp::kYellow, "Yellow", {{21, 11, 2}, {37, 22, 3}, {51, 37, 6}, {60, 50, 14}, {63, 61, 36}});
  MakeRamp(p, ramp::kPurple, "Purple", {{8, 3, 12}, {18, 6, 24}, {30, 12, 36}, {42, 22, 48}, {56, 38, 60}});
  MakeRamp(p, ramp::kTeal, "Teal", {{2, 9, 11}, {4, 18, 19}, {8, 30, 29}, {18, 42, 39}, {38, 57, 53}});
  MakeRamp(p, ramp::kBrick, "Brick", {{16, 6, 4}, {30, 12, 6}, {44, 20, 9}, {54, 31, 15}, {62, 45, 27}});
  MakeRamp(p, ramp::kMahogany, "Dark wood", {{7, 3, 3}, {14, 6, 5}, {24, 11, 7}, {34, 17, 10}, {45, 27, 17}});
  MakeRamp(p, ramp::kFire, "Fire", {{24, 2, 0}, {42, 8, 0}, {56, 21, 2}, {62, 39, 7}, {63, 59, 32}});
  MakeRamp(p, ramp::kLeather, "Leather", {{12, 8, 5}, {22, 15, 9}, {32, 23, 14}, {42, 32, 20}, {53, 45, 31}});
  MakeRamp(p, ramp::kPink, "Pink", {{28, 9, 16}, {42, 17, 26}, {54, 29, 38}, {62, 43, 50}, {63, 58, 60}});
  MakeRamp(p, ramp::kSteel, "Steel", {{6, 8, 12}, {14, 17, 22}, {24, 28, 34}, {37, 41, 47}, {54, 58, 62}});
  MakeRamp(p, ramp::kWheat, "Wheat", {{16, 12, 3}, {28, 22, 6}, {40, 33, 10}, {52, 45, 18}, {60, 57, 33}});
  MakeRamp(p, ramp::kSilver, "Silver", {{13, 13, 16}, {24, 24, 28}, {35, 35, 38}, {47, 47, 49}, {61, 61, 62}});
  MakeRamp(p, ramp::kGreen, "Green cloth", {{3, 10, 4}, {6, 20, 8}, {12, 32, 12}, {22, 44, 18}, {39, 57, 31}});
  MakeRamp(p, ramp::kWarmGrey, "Warm grey", {{10, 9, 8}, {22, 20, 18}, {34, 32, 29}, {46, 44, 40}, {58, 56, 52}});
  Set(p, kInkBrown, {6, 3, 2}, "Outline brown");
  Set(p, kInkNavy, {3, 3, 9}, "Outline navy");
  Set(p, kInkGreen, {1, 6, 4}, "Outline green");
  Set(p, kInkRed, {10, 2, 3}, "Outline red");
  Set(p, kShadowGrass, {3, 9, 5}, "Shadow on grass");
  Set(p, kInkGrey, {7, 7, 9}, "Outline grey");
  Set(p, kGlowDim, {50, 40, 16}, "Lamp glow");
  Set(p, kGlowBright, {63, 60, 42}, "Lamp light");
  return p;
}

// Sky of the title and menu pictures: 32 entries from night to dusk, in
// place of the ground ramps (water, dirt, stone, wood) those pictures do
// not use.
void Sky(Palette& p) {
  // Covers indices 48..79. It has to run after Base, and art drawn with those indices shows sky
  // colours under the title and menu palettes.
  Ramp sky{48, 32};
  MakeRamp(p, sky, "Sky",
           {{1, 2, 9}, {4, 5, 18}, {10, 8, 26}, {22, 12, 32}, {38, 17, 32}, {52, 27, 28}, {60, 41, 26},
            {63, 54, 36}});
}

}  // namespace

Palette GamePalette() { return Base("Game"); }

Palette TitlePalette() {
  Palette p = Base("Title");
  Sky(p);
  return p;
}

Palette MenuPalette() {
  Palette p = Base("Menu");
  Sky(p);
  const std::array<Rgb6, 4> base{{{63, 0, 0}, {0, 63, 0}, {63, 0, 63}, {63, 63, 0}}};
  const char* names[4] = {"Menu entry 1 (New Game)", "Menu entry 2 (Load Game)", "Menu entry 3 (Options)",
                          "Menu entry 4 (Quit)"};
  // Written after the sky, so these entries keep their colours whatever the ramps put there.
  // Index, colour and name are matched by position in three separate arrays.
  for (size_t i = 0; i < 4; ++i) Set(p, kMenuEntryIndex[i], base[i], names[i]);
  return p;
}

Palette StatusPalette() {
  Palette p = Base("Status");
  // 224..255 hold the backdrop's own ramps around the entries with a role.
  MakeRamp(p, Ramp{224, 16}, "Panel",
           {{2, 3, 10}, {6, 8, 20}, {10, 14, 28}, {16, 21, 36}, {24, 30, 45}, {36, 42, 55}});
  // Fills 241..248, while the panel ramp above fills 224..239. That leaves 240 and 249..255
  // untouched by both.
  MakeRamp(p, Ramp{241, 8}, "Frame gold", {{16, 9, 3}, {36, 24, 7}, {52, 40, 14}, {62, 56, 34}});
  Set(p, kStatusShadow, {3, 3, 9}, "Text shadow and idle entries");
  Set(p, kStatusWarning, {63, 14, 10}, "Warning red");
  Set(p, kStatusName, {0, 63, 63}, "Character name (pulsed)");
  Set(p, kStatusSelected, {63, 63, 0}, "Selected entry (pulsed)");
  Set(p, 252, {20, 26, 40}, "Panel line");
  Set(p, 253, {30, 36, 50}, "Panel light");
  Set(p, 254, {12, 16, 28}, "Panel dark");
  Set(p, kStatusWhite, {63, 63, 63}, "Text white");
  return p;
}

// Compares by squared distance with green weighted most and blue least. Being 4 off in blue costs
// 2 * 16 = 32 and beats being 3 off in green at 4 * 9 = 36. On a tie the lowest index wins, and if
// first is above last the result is simply first.
uint8_t Nearest(const Palette& p, Rgb6 c, int first, int last) {
  int best = first;
  long bestD = -1;
  for (int i = first; i <= last; ++i) {
    const Rgb6& e = p.c[static_cast<size_t>(i)];
    long dr = e[0] - c[0], dg = e[1] - c[1], db = e[2] - c[2];
    long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

// Copies the top two bits into the low end so that the full range is reached: 63 becomes 252 + 3 =
// 255, 32 becomes 128 + 2 = 130, and 0 stays 0. Expects at most 63, as higher bits are cut off.
uint8_t Widen(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

std::string GplText(const Palette& p) {
  std::string out = "GIMP Palette\nName: " + p.name + "\nColumns: 16\n#\n";
  for (size_t i = 0; i < 256; ++i) {
    char line[128];
    // snprintf cuts the line to fit the buffer, newline included, so labels must stay short. The
    // temporary "Index" string lives until the call ends, which keeps its c_str() pointer valid.
    std::snprintf(line, sizeof line, "%3d %3d %3d\t%s\n", Widen(p.c[i][0]), Widen(p.c[i][1]), Widen(p.c[i][2]),
                  p.label[i].empty() ? ("Index " + std::to_string(i)).c_str() : p.label[i].c_str());
    out += line;
  }
  return out;
}

}  // namespace artgen
