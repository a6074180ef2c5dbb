// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "world/map_view.h"
#include "world_fixture.h"

namespace vr::test {
namespace {

class MapView : public ::testing::Test {
 protected:
  void SetUp() override {
    AllocateStore(w.game);
    FillStore(w.game, 1);
    ApplyMap(w.game, map);
  }
  // Paints the frame with a colour no sheet uses, so that a pixel the view
  // leaves undrawn shows up.
  void Scribble() { w.Screen().fill(253); }
  // True when the 20 x 20 screen cell at (left, top) shows the tile.
  bool CellShows(int left, int top, int tile) {
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (w.Screen()[static_cast<size_t>(left + x + 320 * (top + y))] != TilePixel(1, tile, x, y)) return false;
    return true;
  }

  WorldGame w;
  MapFileData map = PatternMap(1);
};

TEST_F(MapView, MatchesTheSheetsPixelForPixel) {
  struct Case {
    int x, y, facing, walkFrame, ox, oy;
  } cases[] = {
      {30, 30, 2, 0, 0, 0},    // at rest
      {1, 1, 2, 0, 0, 0},      // top left corner: default tile beyond the edges
      {75, 60, 1, 8, 0, 0},    // bottom right corner
      {30, 30, 3, 0, 0, 7},    // part of a step up
      {30, 30, 4, 8, -13, 0},  // part of a step right
      {30, 30, 3, 8, 20, 0},   // last frame of a step left
      {30, 30, 2, 8, 0, -20},  // last frame of a step down
      {2, 59, 1, 0, 1, 0},     // near a corner, scrolling
      {74, 2, 4, 0, 0, -1},
  };
  for (const auto& c : cases) {
    PlaceLead(w.game, c.x, c.y, c.facing, c.walkFrame);
    Scribble();
    DrawMapView(w.game, static_cast<int16_t>(c.ox), static_cast<int16_t>(c.oy));
    EXPECT_EQ(FirstDifference(w.Screen(), ExpectedView(w.game, 1, c.ox, c.oy)), "")
        << "lead (" << c.x << ", " << c.y << ") offsets (" << c.ox << ", " << c.oy << ")";
  }
}

TEST_F(MapView, MapCornersSitUnderTheLeadWithTheDefaultTileBeyond) {
  // Facing 0 draws no lead, so the lead's own cell can be seen.
  PlaceLead(w.game, 1, 1, 0);
  DrawMapView(w.game, 0, 0);
  EXPECT_TRUE(CellShows(140, 80, GroundPattern(1, 1)));
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 10; ++r) EXPECT_TRUE(CellShows(20 * (c - 1), 20 * (r - 1), 127)) << c << "," << r;
  for (int c = 8; c <= 16; ++c)
    for (int r = 1; r <= 4; ++r) EXPECT_TRUE(CellShows(20 * (c - 1), 20 * (r - 1), 127)) << c << "," << r;

  PlaceLead(w.game, 75, 60, 0);
  DrawMapView(w.game, 0, 0);
  EXPECT_TRUE(CellShows(140, 80, GroundPattern(75, 60)));
  EXPECT_TRUE(CellShows(120, 60, GroundPattern(74, 59)));
  for (int left = 160; left < 320; left += 20)
    for (int top = 0; top < 200; top += 20) EXPECT_TRUE(CellShows(left, top, 127)) << left << "," << top;
  for (int left = 0; left < 160; left += 20) EXPECT_TRUE(CellShows(left, 100, 127)) << left;
}

TEST_F(MapView, AScrollOffsetMovesTheMapButNotTheLead) {
  PlaceLead(w.game, 30, 30, 2);
  DrawMapView(w.game, 0, 0);
  Frame rest = w.Screen();
  DrawMapView(w.game, 0, 7);
  // Rows 7.. show what rows 0.. showed at rest, outside the sprite's place.
  for (int y = 7; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      bool sprite = x >= 140 && x < 160 && ((y >= 60 && y < 100) || (y - 7 >= 60 && y - 7 < 100));
      if (sprite) continue;
      ASSERT_EQ(w.Screen()[static_cast<size_t>(x + 320 * y)], rest[static_cast<size_t>(x + 320 * (y - 7))])
          << x << "," << y;
    }
  // The top 7 rows show the bottom of window row 0, map row 30 - 5.
  for (int y = 0; y < 7; ++y)
    EXPECT_EQ(w.Screen()[static_cast<size_t>(320 * y)], TilePixel(1, GroundPattern(30 - 8 + 1, 25), 0, 13 + y));
  for (int y = 60; y < 100; ++y)
    for (int x = 140; x < 160; ++x)
      if (SpritePixel((y - 60) / 20, x - 140, (y - 60) % 20) != 0) {
        ASSERT_EQ(w.Screen()[static_cast<size_t>(x + 320 * y)], rest[static_cast<size_t>(x + 320 * y)]);
      }
}

TEST_F(MapView, OverlaysAreDrawnWithColourZeroTransparent) {
  w.game.MapGrid(31, 30, 2) = kSeeThroughTile;
  w.game.MapGrid(32, 30, 2) = kClearTile;
  w.game.MapGrid(33, 30, 2) = 50;
  PlaceLead(w.game, 30, 30, 0);
  DrawMapView(w.game, 0, 0);
  EXPECT_EQ(FirstDifference(w.Screen(), ExpectedView(w.game, 1, 0, 0)), "");
  // The clear overlay leaves its ground as it is; the opaque one hides it.
  EXPECT_TRUE(CellShows(180, 80, GroundPattern(32, 30)));
  EXPECT_TRUE(CellShows(200, 80, 50));
  int groundShowing = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      uint8_t p = w.Screen()[static_cast<size_t>(160 + x + 320 * (80 + y))];
      uint8_t expected =
          (x + y) % 3 == 0 ? TilePixel(1, GroundPattern(31, 30), x, y) : TilePixel(1, kSeeThroughTile, x, y);
      EXPECT_EQ(p, expected);
      groundShowing += (x + y) % 3 == 0;
    }
  EXPECT_GT(groundShowing, 0);
}

TEST_F(MapView, TheLeadsSpriteFollowsFacingAndWalkingFrame) {
  struct Case {
    int facing, walkFrame, topSlot;
  } cases[] = {{1, 0, 2}, {2, 0, 0}, {3, 0, 6}, {4, 0, 4}, {1, 8, 10}, {2, 8, 8}, {3, 8, 14}, {4, 8, 12}};
  for (const auto& c : cases) {
    PlaceLead(w.game, 30, 30, c.facing, c.walkFrame);
    DrawMapView(w.game, 0, 0);
    for (int half = 0; half < 2; ++half)
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
          uint8_t s = SpritePixel(c.topSlot + half, x, y);
          uint8_t under = TilePixel(1, GroundPattern(30, 29 + half), x, y);
          ASSERT_EQ(w.Screen()[static_cast<size_t>(140 + x + 320 * (60 + 20 * half + y))], s != 0 ? s : under)
              << "facing " << c.facing << " walking frame " << c.walkFrame;
        }
  }
}

TEST_F(MapView, AFacingOutsideOneToFourDrawsNoLead) {
  for (int facing : {0, 5, -1}) {
    PlaceLead(w.game, 30, 30, facing);
    DrawMapView(w.game, 0, 0);
    EXPECT_TRUE(CellShows(140, 60, GroundPattern(30, 29))) << facing;
    EXPECT_TRUE(CellShows(140, 80, GroundPattern(30, 30))) << facing;
  }
}

TEST_F(MapView, ATileWithoutAnImageRepeatsTheImageFetchedBefore) {
  // Tile 0 is slot -1, which the store refuses: the buffer still holds the
  // cell drawn before it, the one above in the same window column.
  w.game.MapGrid(30, 30, 1) = 0;
  PlaceLead(w.game, 30, 30, 0);
  DrawMapView(w.game, 0, 0);
  EXPECT_TRUE(CellShows(140, 80, GroundPattern(30, 29)));
}

}  // namespace
}  // namespace vr::test
