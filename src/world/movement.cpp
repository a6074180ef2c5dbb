// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "world/movement.h"

#include <algorithm>

#include "base/game.h"
#include "base/keyboard.h"
#include "video/screen.h"
#include "world/map_file.h"
#include "world/map_view.h"

namespace vr {

namespace {

constexpr int kCell = 20;

// Tile numbers come from file bytes and can lie outside 1..144, so they are checked before they
// index TileFlags.
int16_t FlagOf(Game& g, int16_t tile, int16_t x, int16_t y) {
  if (tile < 1 || tile > kTileCount)
    throw RuntimeError(err::SubscriptOutOfRange, "map cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                                     ") holds tile " + std::to_string(tile) +
                                                     ", outside the tileset's 1..144");
  return g.TileFlags(tile);
}

void AdvanceWalkingFrame(PartyPosRecord& lead) {
  lead.WalkFrame = lead.WalkFrame == 0 ? 8 : 0;
  lead.StepCycle = lead.StepCycle == 0 ? 1 : lead.StepCycle == 1 ? 2 : 0;
}

// One step's scroll: offsets k = sign, sign + sign * step, ... while
// |k| <= 20, horizontal or vertical.
void Scroll(Game& g, bool horizontal, int sign) {
  PartyPosRecord& lead = g.PartyPos(1);
  // With a step of 4 the offsets are 1, 5, 9, 13 and 17, and the period is 17 / 4 = 4, so the
  // walking frame changes on the fifth picture.
  int16_t step = ScrollStep(g.prefs.PixelSkip);
  int16_t period = WalkPeriod(step);
  int16_t counter = 0;
  // Multiplying by sign lets one test serve both directions.
  for (int k = sign; k * sign <= kCell; k += sign * step) {
    if (counter == period) {
      counter = 0;
      AdvanceWalkingFrame(lead);
    } else {
      ++counter;
    }
    auto offset = static_cast<int16_t>(k);
    if (horizontal) DrawMapView(g, offset, 0);
    else DrawMapView(g, 0, offset);
    if (g.prefs.VSync == -1) WaitRetrace(g);
  }
}

}  // namespace

int16_t ScrollStep(int16_t pixelSkip) { return std::clamp<int16_t>(pixelSkip, 1, kCell); }

int16_t WalkPeriod(int16_t pixelSkip) {
  int n = 21 - pixelSkip;
  // Rounded towards minus infinity, also for a negative n.
  int q = n / 4;
  // Division in C++ drops the fraction towards zero: n = -3 gives 0, which becomes -1 here.
  if (n % 4 != 0 && n < 0) --q;
  return static_cast<int16_t>(q);
}

int16_t IsBlocked(Game& g, int16_t x, int16_t y) {
  int16_t ground = g.MapGrid(x, y, 1);
  int16_t overlay = g.MapGrid(x, y, 2);
  // An overlay of 0 or less counts as none, while a ground tile in that range raises the error in
  // FlagOf.
  bool free = FlagOf(g, ground, x, y) == 0 && (overlay <= 0 || FlagOf(g, overlay, x, y) == 0);
  return free ? 0 : -1;
}

MapStep StepOf(int16_t direction) {
  switch (direction) {
    case facing::Up: return {0, -1};
    case facing::Down: return {0, 1};
    case facing::Left: return {-1, 0};
    case facing::Right: return {1, 0};
    default: return {};
  }
}

void MovePlayer(Game& g, int16_t direction) {
  PartyPosRecord& lead = g.PartyPos(1);
  lead.Facing = direction;

  // Only the coordinate that changes is tested against the map's edge; a
  // direction without a step only turns the lead.
  MapStep step = StepOf(direction);
  bool allowed = step.dy < 0   ? lead.Y > 1
                 : step.dy > 0 ? lead.Y < kMapRows
                 : step.dx < 0 ? lead.X > 1
                 : step.dx > 0 ? lead.X < kMapCols
                               : false;

  if (allowed) {
    auto tx = static_cast<int16_t>(lead.X + step.dx);
    auto ty = static_cast<int16_t>(lead.Y + step.dy);
    if (IsBlocked(g, tx, ty) == -1) {
      DrawMapView(g, 0, 0);
    } else {
      // The map moves against the direction of the walk.
      bool horizontal = step.dx != 0;
      // A step right has dx = 1, so the sign is -1 and the map slides left.
      Scroll(g, horizontal, horizontal ? -step.dx : -step.dy);
      // Stored only after the scroll; set earlier, the offsets would apply to a view already
      // centred on the new cell.
      lead.X = tx;
      lead.Y = ty;
    }
  }

  if (g.prefs.KeyBufferClearing == -1) FlushKeys(g);
}

}  // namespace vr
