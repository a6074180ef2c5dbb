// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "party/debug_menu.h"

#include <cstdint>

#include "base/game.h"
#include "base/keyboard.h"
#include "text/dialogue.h"
#include "text/font.h"
#include "video/palette.h"
#include "video/screen.h"
#include "world/map_view.h"

namespace vr {

namespace {

// Draws a page of game state in a window, speaks the same words, waits for a key and restores the
// map view. DebugInfoLines only builds text from the game's state; DebugMenu puts each of its
// lines both on the screen and into the spoken string. The collision bar is drawn but not spoken.
constexpr int16_t kRampColour = -1;
constexpr int16_t kShadowColour = 0;
constexpr int16_t kBrightMark = 15;
constexpr int16_t kDimMark = 8;
constexpr int16_t kTextAdvance = 9;
constexpr int16_t kTextHeight = 8;
constexpr const char* kTitle = "Veltorune Debug Menu";

// The bar shows tiles 1..79, tile t in column 192 + t.
constexpr int16_t kBarTiles = 79;
constexpr int16_t kBarLeft = 192;
constexpr int16_t kBarTop = 122;
constexpr int16_t kBarBottom = 130;

// Up is north.
std::string FacingWord(int16_t direction) {
  switch (direction) {
    case facing::Up: return "North";
    case facing::Down: return "South";
    case facing::Left: return "West";
    case facing::Right: return "East";
    // An unknown direction leaves nothing after "Dir: " instead of failing.
    default: return "";
  }
}

void DrawAt(Game& g, const std::string& text, int16_t x, int16_t y, int16_t colour) {
  DrawText(g, text, x, y, colour, kTextAdvance, kTextHeight);
}

void DrawCollisionBar(Game& g) {
  for (int16_t t = 1; t <= kBarTiles; ++t) {
    auto x = static_cast<int16_t>(kBarLeft + t);
    // Each tile is one column wide, and a flag value other than 0 makes it bright: tile 1 is at x
    // 193, tile 79 at x 271.
    DrawLine(g, x, kBarTop, x, kBarBottom, g.TileFlags(t) != 0 ? kBrightMark : kDimMark);
  }
  // The shadow lies one pixel right of and below the bar, which ends at x 271 and y 130.
  DrawLine(g, 194, 131, 271, 131, kShadowColour);
  DrawLine(g, 272, 123, 272, 131, kShadowColour);
}

}  // namespace

std::array<std::string, 7> DebugInfoLines(const Game& g) {
  const PartyPosRecord& lead = g.PartyPos(1);
  return {
      "H: " + std::to_string(lead.X) + "  V: " + std::to_string(lead.Y) + "  Dir: " + FacingWord(lead.Facing),
      "Loaded *.MAP File: " + TrimRight(g.MapName) + ".MAP",
      "Loaded *.EVT File: " + TrimRight(g.EventFileName) + ".EVT",
      "Default Tile ID: " + std::to_string(g.DefaultTileId),
      "Pixel Skip: " + std::to_string(g.prefs.PixelSkip),
      "Current Tileset Index: " + std::to_string(g.TilesetIndex),
      "Collision Detection:",
  };
}

void DebugMenu(Game& g) {
  TintPal(g, 3, "Null", 1, 255, 1);
  DrawWin(g, 5, 5, 314, 143);

  // The shadow copy goes first, so that the title drawn one pixel right and up covers it where
  // they overlap.
  DrawAt(g, kTitle, 66, 18, kShadowColour);
  DrawAt(g, kTitle, 67, 17, kRampColour);
  DrawLine(g, 17, 31, 302, 31, kBrightMark);

  std::string words = kTitle;
  int16_t y = 37;
  for (const std::string& line : DebugInfoLines(g)) {
    DrawAt(g, line, 17, y, kRampColour);
    // Seven lines in steps of 14 run from y 37 to y 121, which puts the bar's label next to the
    // bar's top at 122. Another line or a wider step needs the bar moved too.
    y = static_cast<int16_t>(y + 14);
    words += "\n" + line;
  }
  DrawCollisionBar(g);
  g.m.Speak(SpeechKind::Screen, words);

  WaitKey(g, -1);
  DrawMapView(g, 0, 0);
  LoadPal(g, "Game");
}

}  // namespace vr
