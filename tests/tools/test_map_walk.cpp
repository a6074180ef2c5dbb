// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Walking on a map as the movement code does: which cells are inside the
// map, which warps some cell can trigger and which cells a warp holds.
#include <gtest/gtest.h>

#include "map_walk.h"
#include "world/map_file.h"

namespace vr::tool {
namespace {

TEST(MapWalk, InsideTheMapIsEachLimitAndNotOnePast) {
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {
      {1, 1, true},  {kMapCols, kMapRows, true}, {0, 1, false},
      {1, 0, false}, {kMapCols + 1, 1, false},   {1, kMapRows + 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(InsideMap(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(MapWalk, AWarpIsLiveWhenSomeCellOfTheMapLiesInIt) {
  struct Case {
    int16_t x1, y1, x2, y2;
    bool live;
  } cases[] = {
      {1, 1, 1, 1, true},
      {5, 5, 4, 5, false},   // its columns run backwards
      {5, 5, 5, 4, false},   // its rows do
      {-3, -3, 1, 1, true},  // only its last column and row are on the map
      {-3, 1, 0, 1, false},  // left of every column
      {1, -3, 1, 0, false},  // above every row
      {kMapCols, kMapRows, kMapCols + 9, kMapRows + 9, true},
      {kMapCols + 1, 1, kMapCols + 1, 1, false},
      {1, kMapRows + 1, 1, kMapRows + 1, false},
  };
  for (const Case& c : cases) {
    WarpRecord w;
    w.X1 = c.x1, w.Y1 = c.y1, w.X2 = c.x2, w.Y2 = c.y2;
    EXPECT_EQ(IsLiveWarp(w), c.live) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
  EXPECT_FALSE(IsLiveWarp(UnusedWarp()));
}

TEST(MapWalk, AWarpHoldsTheCellsOfItsEdgesAndNoneBeyond) {
  WarpRecord w;
  w.X1 = 3, w.Y1 = 4, w.X2 = 5, w.Y2 = 7;
  struct Case {
    int x, y;
    bool in;
  } cases[] = {
      {3, 4, true},  {5, 7, true},  {3, 7, true},  {5, 4, true},  {4, 5, true},
      {2, 4, false}, {6, 4, false}, {3, 3, false}, {3, 8, false},
  };
  for (const Case& c : cases) EXPECT_EQ(InWarp(w, c.x, c.y), c.in) << c.x << "," << c.y;
}

}  // namespace
}  // namespace vr::tool
