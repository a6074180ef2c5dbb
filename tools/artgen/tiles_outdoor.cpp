/*
 * Draws the outdoor tile sheet pixel by pixel and returns it as one named TileSet. OutdoorTiles
 * drives everything: it calls one drawing function per object and adds the resulting Canvas under
 * a name with a collision flag, while drawings larger than a tile go through AddCut. The drawing
 * functions share no mutable state, so order matters mainly inside each drawing, where later
 * pixels replace earlier ones. Free-standing objects usually put their shadow on the result
 * canvas, draw and outline the object on a second canvas, then blit it on top. Windows, doors and
 * signs instead start from a finished wall tile and paint over it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "figures.h"
#include "palette.h"
#include "shapes.h"
#include "sheets.h"
#include "terrain.h"

namespace artgen {

// Joins name and number with a space, so "Water" and 6 give "Water 6". It sits outside the unnamed
// namespace, so code elsewhere can build the same names that AddTerrain registers.
std::string TerrainTileName(const char* terrain, int corners) { return std::string(terrain) + " " + std::to_string(corners); }

namespace {

// The drawings use fixed coordinates up to 19 and 40 pixel canvases for objects two tiles long, so
// they line up only while kTile is 20.
constexpr int N = kTile;
float F(int v) { return static_cast<float>(v); }

// Adds the plain tile under the bare terrain name, a second variant with " B" except for Forest,
// then the transition pieces. Full water and forest tiles get collision 1, but for transitions
// TransitionBlocks decides piece by piece.
void AddTerrain(TileSet& ts, Terrain t) {
  const char* name = TerrainName(t);
  ts.Add(std::string(name), FullTile(t, 0), t == Terrain::Water || t == Terrain::Forest ? 1 : 0);
  if (t != Terrain::Forest) ts.Add(std::string(name) + " B", FullTile(t, 1), t == Terrain::Water ? 1 : 0);
  // The number is a mask with one bit per corner. 0 and 15 are left out because they mean no
  // corner or all four, which plain tiles cover. 6 (2 + 4) and 9 (1 + 8) are the diagonals, so
  // water gets 14 pieces and the others 12.
  for (int c = 1; c <= 14; ++c) {
    // Only water needs the two diagonal pieces; the maps fill the others in.
    if ((c == 6 || c == 9) && t != Terrain::Water) continue;
    ts.Add(TerrainTileName(name, c), TransitionTile(t, c), TransitionBlocks(t, c) ? 1 : 0);
  }
}

// Cuts a drawing of w x h tiles into tiles named "<name> <col>,<row>".
void AddCut(TileSet& ts, const std::string& name, const Canvas& art, int collision) {
  // A 40 x 40 drawing gives four tiles, from "Tree 0,0" to "Tree 1,1"; a 20 x 40 one gives "Pine
  // 0,0" above "Pine 0,1". The division rounds down, so pixels beyond the last whole tile are
  // dropped. All pieces share one collision value.
  for (int ty = 0; ty < art.H() / N; ++ty)
    for (int tx = 0; tx < art.W() / N; ++tx)
      ts.Add(name + " " + std::to_string(tx) + "," + std::to_string(ty), art.Crop(tx * N, ty * N, N, N), collision);
}

// ---- trees and plants ---------------------------------------------------------

Canvas BigTree() {
  // Trunk and crown have their own canvases so that each gets its own ink colour. The shadow goes
  // straight onto c and never passes through Outline, so it stays without an edge.
  Canvas c(40, 40);
  ShadowEllipse(c, 21, 36.5f, 13, 3.2f, kShadowGrass);
  Canvas trunk(40, 40);
  Cylinder(trunk, 17, 24, 7, 13, ramp::kWood, 0.8f, 4.6f);
  // Root flare.
  for (int x : {15, 16, 24, 25}) trunk.Set(x, 36, ramp::kWood.At(x < 20 ? 3 : 1));
  trunk.Set(16, 35, ramp::kWood.At(3));
  trunk.Set(24, 35, ramp::kWood.At(1));
  // Bark marks at y 26, 29, 32 and 35 alternate between x 19 and 20, because y % 2 flips with each
  // step of 3.
  for (int y = 26; y < 37; y += 3) trunk.Set(19 + (y % 2), y, ramp::kWood.At(1));
  Outline(trunk, kInkBrown);
  Canvas top(40, 40);
  Foliage(top,
          {{20, 17, 13, 11}, {10, 19, 9, 8}, {30, 19, 9, 8}, {13, 10, 9, 8}, {27, 10, 9, 8}, {20, 6, 9, 6},
           {20, 23, 10, 6}},
          ramp::kLeaf, 1.0f, 6.6f, 201, 18, 12, 18);
  Outline(top, kInkGreen);
  // The trunk goes down first so that the crown and its outline cover the trunk's upper end.
  c.Blit(trunk, 0, 0, true);
  c.Blit(top, 0, 0, true);
  return c;
}

// Builds the crown from four stacked triangles on one canvas and outlines them together, so no ink
// line separates the tiers.
Canvas Pine() {
  Canvas c(20, 40);
  ShadowEllipse(c, 10.5f, 37, 7, 2.2f, kShadowGrass);
  Canvas t(20, 40);
  Cylinder(t, 8, 31, 4, 6, ramp::kWood, 0.5f, 4.0f);
  Outline(t, kInkBrown);
  Canvas f(20, 40);
  // Tiers from the bottom up so each upper tier overlaps the one below.
  const int tiers[4][3] = {{33, 9, 14}, {25, 8, 11}, {17, 7, 9}, {10, 5, 7}};  // base y, half width, height
  for (const auto& tr : tiers) {
    int by = tr[0], hw = tr[1], h = tr[2];
    for (int y = by - h; y <= by; ++y) {
      // k runs from 0 at the tip of the tier to 1 at its base.
      float k = F(y - (by - h)) / F(h);
      // The added 0.6 keeps the tip from vanishing: k = 0 rounds to w = 1, which is two pixels (x
      // 9 and 10). The widest tier ends at round(9.6) = 10, which is x 0 to 19, so a half width
      // above 9 would run off the canvas.
      int w = static_cast<int>(std::round(F(hw) * k + 0.6f));
      for (int x = 10 - w; x <= 9 + w; ++x) {
        float fx = (F(x) + 0.5f - 10) / F(std::max(w, 1));
        // Light comes from the left. On the bottom row of the widest tier, the left edge has fx
        // -0.95 and clamps to a brightness of 5.0, while the right edge has 0.95 and gets about
        // 1.9, before the rim and needle darkening below.
        float s = 1.2f + 3.8f * Clampf(0.75f - 0.6f * fx - 0.25f * (1 - k), 0, 1);
        if (y >= by - 1) s -= 1.0f;  // shadowed lower rim of each tier
        if (((x + y) % 3 == 0) && y > by - h + 1) s -= 0.8f;
        f.Set(x, y, ramp::kLeaf.Dither(s, x, y, 0.8f));
      }
    }
  }
  // The top tier starts at y 3, so these two pixels add a bright point above it.
  f.Set(10, 2, ramp::kLeaf.At(5));
  f.Set(9, 2, ramp::kLeaf.At(4));
  Outline(f, kInkGreen);
  c.Blit(t, 0, 0, true);
  c.Blit(f, 0, 0, true);
  return c;
}

Canvas SmallTree() {
  Canvas c(20, 40);
  ShadowEllipse(c, 11, 37, 8, 2.4f, kShadowGrass);
  Canvas t(20, 40);
  // The trunk begins at y 26, under the lowest leaves, and the crown is blitted over it
  // afterwards.
  Cylinder(t, 8, 26, 4, 11, ramp::kWood, 0.8f, 4.4f);
  Outline(t, kInkBrown);
  Canvas f(20, 40);
  Foliage(f, {{10, 17, 8.5f, 9}, {6, 21, 5, 5}, {14, 21, 5, 5}, {10, 11, 7, 6}}, ramp::kLeaf, 1.2f, 6.8f, 211, 9, 14,
          11);
  // Apples.
  for (auto [x, y] : {std::pair{7, 15}, std::pair{13, 13}, std::pair{11, 21}, std::pair{5, 20}}) {
    // Each apple is an L of three pixels with its brightest one on top. The apples go onto the
    // leaf canvas before Outline, so they are outlined as part of the crown and not one by one.
    f.Set(x, y, ramp::kRed.At(5));
    f.Set(x + 1, y, ramp::kRed.At(3));
    f.Set(x, y - 1, ramp::kRed.At(7));
  }
  Outline(f, kInkGreen);
  c.Blit(t, 0, 0, true);
  c.Blit(f, 0, 0, true);
  return c;
}

Canvas Bush(bool flowers) {
  Canvas c(N, N);
  ShadowEllipse(c, 11, 16.5f, 9, 3, kShadowGrass);
  Canvas f(N, N);
  Foliage(f, {{10, 11, 8, 6}, {5, 12, 4.5f, 4}, {15, 12, 4.5f, 4}, {10, 8, 5, 4}}, ramp::kLeaf, 1.4f, 6.4f,
          flowers ? 221 : 222, 9, 9, 9);
  if (flowers)
    for (auto [x, y] : {std::pair{5, 10}, std::pair{9, 7}, std::pair{14, 9}, std::pair{11, 13}, std::pair{6, 14},
                        std::pair{16, 13}}) {
      // Each blossom has a centre, a right, a lower and an upper pixel but none on the left, with
      // the upper one brightest.
      f.Set(x, y, ramp::kPink.At(6));
      f.Set(x + 1, y, ramp::kPink.At(4));
      f.Set(x, y + 1, ramp::kPink.At(3));
      f.Set(x, y - 1, ramp::kPink.At(7));
    }
  Outline(f, kInkGreen);
  c.Blit(f, 0, 0, true);
  return c;
}

Canvas Rock(bool big) {
  Canvas c(N, N);
  Canvas r(N, N);
  if (big) {
    ShadowEllipse(c, 11, 15.5f, 9.5f, 3.5f, kShadowGrass);
    Ball(r, 10, 10, 8.5f, 7, ramp::kStone, 1.0f, 6.6f, 1.2f, 231);
    Ball(r, 14, 13, 4.5f, 3.5f, ramp::kStone, 0.8f, 5.2f, 1.0f, 232);
    // The cracks cross the place where the two stones meet, so they are drawn after both balls.
    // The grass-coloured pixels that follow are moss on the lit upper left side.
    r.Line(7, 6, 9, 9, ramp::kStone.At(1));
    r.Line(9, 9, 8, 12, ramp::kStone.At(1));
    for (auto [x, y] : {std::pair{5, 6}, std::pair{6, 5}, std::pair{7, 5}, std::pair{4, 7}}) r.Set(x, y, ramp::kGrass.At(5));
  } else {
    ShadowEllipse(c, 11, 14.5f, 6.5f, 2.5f, kShadowGrass);
    Ball(r, 10, 11, 6, 4.5f, ramp::kStone, 1.2f, 6.4f, 1.0f, 233);
    Ball(r, 5, 14, 2.5f, 2, ramp::kStone, 1.0f, 5.5f, 0.5f, 234);
  }
  Outline(r, kInkGrey);
  c.Blit(r, 0, 0, true);
  return c;
}

Canvas Stump() {
  Canvas c(N, N);
  ShadowEllipse(c, 11, 15, 8, 3, kShadowGrass);
  Canvas s(N, N);
  Cylinder(s, 4, 8, 12, 7, ramp::kWood, 0.8f, 4.2f);
  // The step of 13 makes this loop run just twice, for x 3 and 16, one pixel outside each side of
  // the 12 wide stump, as root stubs.
  for (int x = 3; x <= 16; x += 13) s.Set(x, 14, ramp::kWood.At(2));
  // A flat, pale ellipse centred on the top row of the cylinder forms the cut face. It has to
  // follow the cylinder, and the ring marks have to follow it.
  Ball(s, 10, 8, 6, 2.6f, ramp::kWheat, 3.0f, 5.5f, 0.2f, 241);
  s.Set(9, 8, ramp::kWheat.At(2));
  s.Set(10, 8, ramp::kWheat.At(2));
  s.Set(7, 8, ramp::kWheat.At(3));
  s.Set(12, 8, ramp::kWheat.At(3));
  Outline(s, kInkBrown);
  c.Blit(s, 0, 0, true);
  return c;
}

// ---- fences -----------------------------------------------------------------

void FencePost(Canvas& c, int x, int top, int bottom) {
  // The post is three pixels wide and lit from the left. Its cap pixel lies at top - 1, so a
  // caller needs one free row above top.
  for (int y = top; y <= bottom; ++y) {
    c.Set(x, y, ramp::kWood.At(5));
    c.Set(x + 1, y, ramp::kWood.At(4));
    c.Set(x + 2, y, ramp::kWood.At(2));
  }
  c.Set(x + 1, top - 1, ramp::kWood.At(6));
}

void FenceRailH(Canvas& c, int x1, int x2, int y) {
  for (int x = x1; x <= x2; ++x) {
    c.Set(x, y, ramp::kWood.At(5));
    c.Set(x, y + 1, ramp::kWood.At(3));
  }
}

void FenceRailV(Canvas& c, int x, int y1, int y2) {
  for (int y = y1; y <= y2; ++y) {
    c.Set(x, y, ramp::kWood.At(5));
    c.Set(x + 1, y, ramp::kWood.At(3));
  }
}

// Fence pieces by the directions they join: bit 1 left, 2 right, 4 up, 8 down.
Canvas Fence(int joins) {
  // Rails run to the tile edge on each joined side, so neighbouring pieces meet without a gap.
  // Fence(10), which is 2 | 8, joins right and down and so makes the upper left corner of an
  // enclosure.
  Canvas f(N, N);
  if (joins & 1) {
    FenceRailH(f, 0, 9, 8);
    FenceRailH(f, 0, 9, 13);
  }
  if (joins & 2) {
    FenceRailH(f, 10, 19, 8);
    FenceRailH(f, 10, 19, 13);
  }
  if (joins & 4) {
    FenceRailV(f, 8, 0, 8);
    FenceRailV(f, 11, 0, 8);
  }
  if (joins & 8) {
    FenceRailV(f, 8, 9, 19);
    FenceRailV(f, 11, 9, 19);
  }
  // The posts overlap on purpose: the second repaints columns 9 and 10 and adds 11, leaving one
  // post four pixels wide with shades 5, 5, 4, 2 and a two pixel cap. They come after the rails to
  // hide where the rails meet.
  FencePost(f, 8, 4, 16);
  FencePost(f, 9, 4, 16);
  Canvas out(N, N);
  // Shadow to the lower right of rails and post.
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x)
      if (f.Get(x, y) && y + 2 < N && x + 1 < N && !f.Get(x + 1, y + 2)) out.Set(x + 1, y + 2, kShadowGrass);
  // The outline has to wait until the shadow loop is done. That loop reads f to find the wood, and
  // ink pixels would count as wood and cast shadow too.
  Outline(f, kInkBrown);
  out.Blit(f, 0, 0, true);
  return out;
}

// ---- houses -----------------------------------------------------------------------

// Roof of the house front: col 0 left verge, 1 middle, 2 right verge; row 0
// ridge, 1 slope, 2 eave.
Canvas Roof(Ramp r, int col, int row) {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Counting y across all three roof rows lets the 5 pixel courses run on from tile to tile:
      // 60 pixels give 12 courses. Four 5 pixel shingles fit the width, so the joints also line up
      // sideways.
      int Y = row * N + y;
      int course = Y / 5, cy = Y % 5;
      // Courses are shifted by 0, 2, 0 and 3 pixels in turn, so the joints do not form a plain
      // two-step pattern.
      int off = (course % 2) * 2 + (course % 4 == 3 ? 1 : 0);
      int sx = (x + off) % 5;
      int shingle = (x + off) / 5 + course * 7;
      // Lighter toward the ridge, darker toward the eave.
      float s = 4.6f - 0.9f * F(row) - 0.05f * F(y) + 0.8f * (Hash01(shingle, course, r.start) - 0.5f);
      // Rounded shingle ends: the lowest row is dark at the joints and lit
      // in the middle of each shingle.
      if (cy == 4) s = (sx == 0 || sx == 4) ? 0.6f : (sx == 2 ? 2.6f : 1.8f);
      else if (cy == 3 && (sx == 0 || sx == 4)) s -= 1.4f;
      else if (cy == 0) s += 1.2f;
      else if (cy == 1 && sx == 1) s += 0.8f;
      // This adds to the darkening above: at cy 3 a joint pixel with sx 0 loses 1.4 + 0.6 = 2.0 in
      // total.
      if (sx == 0 && cy >= 1 && cy <= 3) s -= 0.6f;
      c.Set(x, y, r.Dither(s, x, y, 0.45f));
    }
  if (row == 0) {
    // Ridge cap.
    for (int x = 0; x < N; ++x) {
      // The cap fills y 0 to 4, exactly the first course, so no half-covered shingle shows below
      // it. The eave does the same with y 15 to 19, the last course.
      c.Set(x, 0, kInkNavy);
      c.Set(x, 1, r.At(6));
      c.Set(x, 2, r.At((x % 4 == 0) ? 3 : 5));
      c.Set(x, 3, r.At(2));
      c.Set(x, 4, r.At(0));
    }
  }
  if (row == 2) {
    // Eave board and its dark underside.
    for (int x = 0; x < N; ++x) {
      c.Set(x, 15, r.At(0));
      c.Set(x, 16, ramp::kWood.At(5));
      c.Set(x, 17, ramp::kWood.At(4));
      c.Set(x, 18, ramp::kWood.At(3));
      c.Set(x, 19, kInkBrown);
    }
  }
  // The verges are painted last, so at the corners their boards run unbroken over the ridge cap
  // and the eave board.
  if (col == 0)
    for (int y = 0; y < N; ++y) {
      c.Set(0, y, kInkBrown);
      c.Set(1, y, ramp::kWood.At(5));
      c.Set(2, y, ramp::kWood.At(3));
      c.Set(3, y, r.At(1));
    }
  if (col == 2)
    for (int y = 0; y < N; ++y) {
      c.Set(16, y, r.At(1));
      c.Set(17, y, ramp::kWood.At(4));
      c.Set(18, y, ramp::kWood.At(2));
      c.Set(19, y, kInkBrown);
    }
  return c;
}

Canvas Chimney() {
  Canvas c(N, N);
  // Only the stack is painted and the rest of the canvas stays empty. Bricks are 4 x 3 pixels
  // including the mortar line on their right and bottom, and odd rows shift by 2, half a brick.
  for (int y = 4; y < N; ++y)
    for (int x = 6; x <= 13; ++x) {
      int brickRow = (y - 4) / 3, by = (y - 4) % 3;
      int bx = (x - 6 + (brickRow % 2) * 2) % 4;
      float s = (x < 8) ? 4.8f : (x > 11 ? 2.2f : 3.6f);
      if (by == 2 || bx == 3) s = 1.0f;
      c.Set(x, y, ramp::kBrick.Dither(s, x, y, 0.4f));
    }
  for (int x = 5; x <= 14; ++x) {
    c.Set(x, 2, ramp::kStone.At(x < 8 ? 6 : 4));
    c.Set(x, 3, ramp::kStone.At(2));
  }
  c.Set(8, 1, ramp::kStone.At(3));
  c.Set(10, 0, ramp::kSilver.At(5));
  c.Set(11, 1, ramp::kSilver.At(4));
  c.Set(9, 0, ramp::kSilver.At(3));
  Outline(c, kInkBrown);
  return c;
}

// Wall of the house front: upper row (under the eave) and lower row (on the
// foundation). Timber posts at the left edge of every tile.
uint8_t Plaster(int x, int y, int seed) {
  // The noise is centred on 0.5, so the plaster varies around 4.6. Upper and lower walls pass
  // different seeds and so do not repeat the same mottling.
  float n = TileNoise(F(x), F(y), seed);
  return ramp::kPlaster.Dither(4.6f + 1.2f * (n - 0.5f), x, y, 0.7f);
}

void Post(Canvas& c, int x0, int w) {
  // A post fills the full tile height, so those of stacked wall tiles join. With w = 4 the shades
  // are 4, 2, 2, 1 from left to right.
  for (int y = 0; y < N; ++y)
    for (int i = 0; i < w; ++i) c.Set(x0 + i, y, ramp::kWood.At(i == 0 ? 4 : (i == w - 1 ? 1 : 2)));
}

Canvas WallUpper(int kind) {  // 0 middle, 1 left end, 2 right end
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) c.Set(x, y, Plaster(x, y, 301));
  // The top three rows are the shadow of the eave, and the two below them are a beam. Posts are
  // painted afterwards and cut through both.
  for (int x = 0; x < N; ++x) {
    c.Set(x, 0, ramp::kPlaster.At(0));
    c.Set(x, 1, ramp::kPlaster.At(1));
    c.Set(x, 2, ramp::kPlaster.Dither(2.5f, x, 2));
    c.Set(x, 3, ramp::kWood.At(3));
    c.Set(x, 4, ramp::kWood.At(2));
  }
  // The right end carries its post at x 16 to 19 and has none at its left edge, unlike the other
  // two kinds.
  if (kind == 1) Post(c, 0, 4);
  else if (kind == 2) Post(c, 16, 4);
  else Post(c, 0, 3);
  if (kind != 0) {
    // Corner brace.
    for (int i = 0; i < 9; ++i) {
      // The brace starts right beside the post and slopes down into the wall: x runs from 4 to 12
      // on the left end, and from 15 back to 7 on the right end.
      int x = kind == 1 ? 4 + i : 15 - i;
      c.Set(x, 5 + i, ramp::kWood.At(3));
      c.Set(x, 6 + i, ramp::kWood.At(1));
    }
  }
  return c;
}

Canvas WallLower(int kind) {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) c.Set(x, y, Plaster(x, y, 302));
  for (int x = 0; x < N; ++x) {
    c.Set(x, 6, ramp::kWood.At(3));
    c.Set(x, 7, ramp::kWood.At(1));
  }
  // Stone foundation.
  for (int y = 13; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      int row = (y - 13) / 3, ry = (y - 13) % 3;
      int bx = (x + row * 4) % 7;
      // The hash depends on the stone and not on the pixel, so each stone keeps one tone. Each row
      // shifts by 4 of the 7 pixels to stagger the joints.
      float s = 3.6f + Hash01((x + row * 4) / 7, row, 303) - 0.5f;
      if (ry == 0) s += 1.4f;
      // This comes after the highlight and assigns instead of adding, so joints stay dark even in
      // the top row of a stone.
      if (ry == 2 || bx == 6) s = 1.2f;
      c.Set(x, y, ramp::kStone.Dither(s, x, y, 0.5f));
    }
  for (int x = 0; x < N; ++x) c.Set(x, 12, ramp::kStone.At(1));
  if (kind == 1) Post(c, 0, 4);
  else if (kind == 2) Post(c, 16, 4);
  else Post(c, 0, 3);
  // At the house corners the outermost pixel of the post turns to dark stone beside the
  // foundation.
  for (int y = 13; y < N; ++y) {
    if (kind == 1) c.Set(0, y, ramp::kStone.At(1));
    if (kind == 2) c.Set(19, y, ramp::kStone.At(1));
  }
  return c;
}

Canvas WallWindow() {
  // The wall's left post takes x 0 to 2, so the shutters can start at 3. Dark slat lines fall at y
  // 6, 9, 12 and 15.
  Canvas c = WallUpper(0);
  // Shutters.
  for (int y = 6; y <= 16; ++y) {
    for (int x : {3, 4, 15, 16}) c.Set(x, y, ramp::kGreen.At((x == 3 || x == 15) ? 4 : 3));
    if (y % 3 == 0)
      for (int x : {3, 4, 15, 16}) c.Set(x, y, ramp::kGreen.At(1));
  }
  // Frame and panes.
  for (int y = 6; y <= 16; ++y)
    for (int x = 5; x <= 14; ++x) {
      bool frame = x == 5 || x == 14 || y == 6 || y == 16 || x == 9 || x == 10 || y == 11;
      if (frame) c.Set(x, y, ramp::kWood.At((x == 5 || y == 6) ? 2 : 4));
      else {
        // The glass brightens from the lower left to the upper right, from d = 0.125 at (6, 15) to
        // about 1.06 at (13, 7).
        float d = F((x - 5) + (16 - y)) / 16.0f;
        uint8_t g = ramp::kTeal.Dither(1.0f + 2.2f * d, x, y);
        // The glint forms short diagonals in the two upper panes, such as (11, 10), (12, 9) and
        // (13, 8), which all sum to 21.
        if ((x + y) % 7 == 0 && y < 11) g = ramp::kTeal.At(6);
        c.Set(x, y, g);
      }
    }
  for (int x = 4; x <= 15; ++x) {
    c.Set(x, 17, ramp::kWood.At(5));
    c.Set(x, 18, ramp::kWood.At(2));
  }
  return c;
}

Canvas DoorTop() {
  Canvas c = WallUpper(0);
  // Frame and planks use the same columns as DoorBottom, so the two tiles read as one door. Change
  // them together.
  for (int y = 5; y < N; ++y)
    for (int x = 3; x <= 16; ++x) {
      if (x <= 4 || x >= 15) c.Set(x, y, ramp::kWood.At(x == 3 || x == 15 ? 4 : 1));
      else {
        int plank = (x - 5) % 3;
        float s = plank == 2 ? 1.4f : (plank == 0 ? 3.8f : 3.0f);
        // The lintel covers y 5 and 6 afterwards, so only row 7 of this shade remains visible.
        if (y < 8) s = 1.0f;  // shade under the lintel
        c.Set(x, y, ramp::kMahogany.Dither(s + 1.0f, x, y, 0.5f));
      }
    }
  for (int x = 2; x <= 17; ++x) {
    c.Set(x, 5, ramp::kWood.At(5));
    c.Set(x, 6, ramp::kWood.At(3));
  }
  // Iron band.
  for (int x = 5; x <= 14; ++x) c.Set(x, 13, ramp::kSteel.At(2));
  return c;
}

Canvas DoorBottom() {
  Canvas c = WallLower(0);
  // The planks stop at y 16, and the step then covers the foundation from 17 to 19, one pixel
  // wider than the frame on each side.
  for (int y = 0; y < 17; ++y)
    for (int x = 3; x <= 16; ++x) {
      if (x <= 4 || x >= 15) c.Set(x, y, ramp::kWood.At(x == 3 || x == 15 ? 4 : 1));
      else {
        int plank = (x - 5) % 3;
        float s = plank == 2 ? 1.4f : (plank == 0 ? 3.8f : 3.0f);
        c.Set(x, y, ramp::kMahogany.Dither(s + 1.0f, x, y, 0.5f));
      }
    }
  for (int x = 5; x <= 14; ++x) c.Set(x, 9, ramp::kSteel.At(2));
  c.Set(12, 4, ramp::kYellow.At(6));
  c.Set(12, 5, ramp::kYellow.At(3));
  // Door step.
  for (int x = 2; x <= 17; ++x) {
    c.Set(x, 17, ramp::kStone.At(6));
    c.Set(x, 18, ramp::kStone.At(4));
    c.Set(x, 19, ramp::kStone.At(1));
  }
  return c;
}

Canvas DoorTopAjar() {
  Canvas c = DoorTop();
  // Starts at y 8 to keep the lintel and its shade. Columns 5 to 7 become the dark gap, 8 the lit
  // edge of the door leaf and 9 its shade; DoorAjar uses the same columns so that the gap
  // continues downwards.
  for (int y = 8; y < N; ++y)
    for (int x = 5; x <= 8; ++x) c.Set(x, y, x == 8 ? ramp::kMahogany.At(5) : (y < 11 ? kInkNavy : ramp::kUiBlue.At(0)));
  for (int y = 8; y < N; ++y) c.Set(9, y, ramp::kMahogany.At(2));
  return c;
}

// The door of a house that can be entered: the same door standing ajar.
Canvas DoorAjar() {
  Canvas c = DoorBottom();
  for (int y = 0; y < 17; ++y)
    for (int x = 5; x <= 8; ++x) c.Set(x, y, x == 8 ? ramp::kMahogany.At(5) : (y < 3 ? kInkNavy : ramp::kUiBlue.At(0)));
  for (int y = 0; y < 17; ++y) c.Set(9, y, ramp::kMahogany.At(2));
  return c;
}

Canvas WallFlowers() {
  Canvas c = WallLower(0);
  for (int x = 3; x <= 16; ++x) {
    for (int y = 8; y <= 11; ++y) c.Set(x, y, ramp::kWood.At(y == 8 ? 5 : (y == 11 ? 1 : 3)));
  }
  for (int i = 0; i < 6; ++i) {
    // Flowers stand at even x from 4 to 14 with a leaf pixel filling the column between them. Even
    // i gives yellow and odd i red.
    int x = 4 + i * 2;
    c.Set(x, 7, ramp::kGreen.At(3));
    c.Set(x + 1, 7, ramp::kGreen.At(2));
    c.Set(x, 6, i % 2 ? ramp::kRed.At(6) : ramp::kYellow.At(7));
    c.Set(x, 5, i % 2 ? ramp::kRed.At(4) : ramp::kYellow.At(5));
  }
  return c;
}

Canvas WallSign(bool inn) {
  Canvas c = WallUpper(0);
  // Iron bracket and the hanging board.
  for (int x = 4; x <= 16; ++x) c.Set(x, 6, ramp::kSteel.At(3));
  c.Set(5, 7, ramp::kSteel.At(2));
  c.Set(15, 7, ramp::kSteel.At(2));
  for (int y = 8; y <= 17; ++y)
    for (int x = 3; x <= 17; ++x) {
      bool edge = x == 3 || x == 17 || y == 8 || y == 17;
      c.Set(x, y, edge ? ramp::kWood.At(y == 8 || x == 3 ? 5 : 1) : ramp::kWood.Dither(3.4f, x, y, 0.4f));
    }
  if (inn) {
    // A foaming mug.
    for (int y = 11; y <= 15; ++y)
      for (int x = 8; x <= 11; ++x) c.Set(x, y, ramp::kYellow.At(x == 8 ? 6 : 4));
    for (int x = 8; x <= 11; ++x) c.Set(x, 10, 15);
    c.Set(12, 12, ramp::kYellow.At(3));
    c.Set(13, 13, ramp::kYellow.At(3));
    c.Set(12, 14, ramp::kYellow.At(3));
  } else {
    // A potion flask.
    c.Set(10, 10, ramp::kStone.At(5));
    c.Set(10, 11, ramp::kTeal.At(6));
    for (int y = 12; y <= 15; ++y)
      for (int x = 8; x <= 12; ++x)
        if (!((y == 12 || y == 15) && (x == 8 || x == 12))) c.Set(x, y, ramp::kRed.At(x == 9 && y == 13 ? 7 : 4));
  }
  return c;
}

Canvas Well() {
  Canvas c(40, 40);
  // Stone ring.
  Canvas w(40, 40);
  for (int y = 20; y < 38; ++y)
    for (int x = 6; x < 34; ++x) {
      // fx runs from about -1 to 1 across the 28 pixel ring, so SphereLight shades the flat block
      // as a round wall.
      float fx = (F(x) + 0.5f - 20) / 14;
      int row = (y - 20) / 4, ry = (y - 20) % 4;
      int bx = (x + row * 3) % 6;
      float s = 1.0f + 5.0f * SphereLight(fx, -0.2f) + 0.8f * (Hash01((x + row * 3) / 6, row, 401) - 0.5f);
      if (ry == 3 || bx == 5) s -= 2.2f;
      if (ry == 0) s += 0.8f;
      w.Set(x, y, ramp::kStone.Dither(s, x, y, 0.5f));
    }
  // Rim and dark water seen over it.
  for (int x = 7; x < 33; ++x) {
    float fx = (F(x) + 0.5f - 20) / 13;
    // h is the half height of an ellipse. Near the middle it is 3, giving water at y 17 to 22 and
    // rim at 16 and 23; at x 7 it is 1, giving water at 19 and 20. The max keeps the square root
    // from a negative value.
    int h = static_cast<int>(std::round(3.0f * std::sqrt(std::max(0.0f, 1 - fx * fx))));
    for (int y = 20 - h; y <= 20 + h - 1; ++y) w.Set(x, y, ramp::kWater.At(y < 20 ? 0 : 1));
    w.Set(x, 20 - h - 1, ramp::kStone.At(6));
    w.Set(x, 20 + h, ramp::kStone.At(5));
  }
  // Posts, crossbar, little roof.
  for (int y = 5; y < 24; ++y) {
    w.Set(8, y, ramp::kWood.At(5));
    w.Set(9, y, ramp::kWood.At(3));
    w.Set(30, y, ramp::kWood.At(4));
    w.Set(31, y, ramp::kWood.At(2));
  }
  for (int x = 8; x <= 31; ++x) {
    w.Set(x, 9, ramp::kWood.At(4));
    w.Set(x, 10, ramp::kWood.At(2));
  }
  for (int y = 0; y < 7; ++y)
    for (int x = 4 + 0; x <= 35; ++x) {
      int inset = 6 - y;
      // Each roof row is one pixel wider on both sides than the row above, from x 10 to 29 at the
      // top to 4 to 35 at the eave. Drawing at y + 1 leaves row 0 free for the outline.
      if (x < 4 + inset || x > 35 - inset) continue;
      float s = 4.6f - 0.35f * F(y) + ((x / 3 + y) % 2 ? 0.4f : -0.4f);
      if (y == 6) s = 1.0f;
      w.Set(x, y + 1, ramp::kRoofRed.Dither(s, x, y, 0.5f));
    }
  // Rope and bucket.
  for (int y = 11; y < 16; ++y) w.Set(20, y, ramp::kWheat.At(5));
  // The bucket is painted after the water and the rim, so it hangs in front of them.
  for (int y = 16; y < 20; ++y)
    for (int x = 18; x <= 22; ++x) w.Set(x, y, ramp::kWood.At(x == 18 ? 5 : (x == 22 ? 1 : 3)));
  for (int x = 18; x <= 22; ++x) w.Set(x, 17, ramp::kSteel.At(3));
  Outline(w, kInkNavy);
  c.Blit(w, 0, 0, true);
  return c;
}

Canvas Bridge(bool horizontal) {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // a runs along the bridge and b across it, so one set of rules draws both directions. Planks
      // are 4 pixels wide and five fill a tile, so the pattern carries on into the next one.
      int a = horizontal ? x : y, b = horizontal ? y : x;
      int plank = a / 4, pa = a % 4;
      float s = 4.0f + 0.8f * (Hash01(plank, 501) - 0.5f) + 0.6f * (TileNoise(F(x), F(y), 502) - 0.5f);
      if (pa == 3) s = 1.2f;
      if (pa == 0) s += 0.8f;
      (void)b;
      c.Set(x, y, ramp::kWood.Dither(s, x, y, 0.5f));
      if (pa == 1 && (b == 5 || b == 14)) c.Set(x, y, ramp::kSteel.At(2));
    }
  // Rails along both sides.
  for (int i = 0; i < N; ++i) {
    // Takes the same a and b and swaps them for the vertical bridge. The rails come after the
    // planks and replace the outer four rows on each side.
    auto put = [&](int a, int b, uint8_t v) { horizontal ? c.Set(a, b, v) : c.Set(b, a, v); };
    put(i, 0, kInkBrown);
    put(i, 1, ramp::kWood.At(6));
    put(i, 2, ramp::kWood.At(4));
    put(i, 3, ramp::kWood.At(1));
    put(i, 16, ramp::kWood.At(1));
    put(i, 17, ramp::kWood.At(6));
    put(i, 18, ramp::kWood.At(3));
    put(i, 19, kInkBrown);
  }
  return c;
}

Canvas Signpost() {
  Canvas c(N, N);
  ShadowEllipse(c, 11, 18, 5, 1.5f, kShadowGrass);
  Canvas s(N, N);
  for (int y = 9; y < 19; ++y) {
    s.Set(9, y, ramp::kWood.At(4));
    s.Set(10, y, ramp::kWood.At(2));
  }
  // The board overlaps the top of the post at y 9, so it is drawn second.
  for (int y = 2; y <= 9; ++y)
    for (int x = 2; x <= 17; ++x) {
      bool edge = y == 2 || y == 9 || x == 2 || x == 17;
      s.Set(x, y, edge ? ramp::kWood.At(y == 2 || x == 2 ? 6 : 2) : ramp::kWood.Dither(4.0f, x, y, 0.4f));
    }
  // Skipping every third pixel breaks the stroke into word-like dashes: x 5-6, 8-9, 11-12 and 14
  // here. The second line skips other columns, so its words differ.
  for (int x = 5; x <= 14; ++x)
    if (x % 3 != 1) s.Set(x, 5, ramp::kWood.At(1));
  for (int x = 5; x <= 11; ++x)
    if (x % 3 != 0) s.Set(x, 7, ramp::kWood.At(1));
  Outline(s, kInkBrown);
  c.Blit(s, 0, 0, true);
  return c;
}

Canvas LampPost() {
  Canvas c(N, 40);
  // The shadow uses a sand shade, unlike the grass shadow under the other objects.
  ShadowEllipse(c, 11, 37.5f, 5, 1.5f, ramp::kSand.At(1));
  Canvas l(N, 40);
  for (int y = 12; y < 37; ++y) {
    l.Set(9, y, ramp::kSteel.At(4));
    l.Set(10, y, ramp::kSteel.At(2));
  }
  for (int x = 7; x <= 12; ++x) l.Set(x, 36, ramp::kSteel.At(x < 10 ? 4 : 2));
  for (int x = 8; x <= 11; ++x) l.Set(x, 35, ramp::kSteel.At(3));
  // Lantern.
  for (int y = 4; y <= 11; ++y)
    for (int x = 6; x <= 13; ++x) {
      // Columns 9 and 10 count as frame, which leaves two panes of two columns each. They glow
      // bright at y 5 and 6 and dim from 7 to 10.
      bool frame = x == 6 || x == 13 || y == 4 || y == 11 || x == 9 || x == 10;
      l.Set(x, y, frame ? ramp::kSteel.At(2) : static_cast<uint8_t>(y < 7 ? kGlowBright : kGlowDim));
    }
  for (int x = 5; x <= 14; ++x) l.Set(x, 3, ramp::kSteel.At(4));
  for (int x = 7; x <= 12; ++x) l.Set(x, 2, ramp::kSteel.At(3));
  l.Set(9, 1, ramp::kSteel.At(4));
  l.Set(10, 1, ramp::kSteel.At(3));
  Outline(l, kInkNavy);
  c.Blit(l, 0, 0, true);
  return c;
}

Canvas Barrel() {
  Canvas c(N, N);
  ShadowEllipse(c, 11, 18, 7, 2, kShadowGrass);
  Canvas b(N, N);
  for (int y = 4; y <= 18; ++y) {
    float k = F(y - 4) / 14.0f;
    // The barrel is stacked from one pixel high slices. The bulge rounds to 0 at y 4, 5, 17 and 18
    // and to 1 between them, so the width goes from 12 to 14 and back.
    int bulge = static_cast<int>(std::round(1.2f * std::sin(k * 3.1416f)));
    Cylinder(b, 4 - bulge, y, 12 + 2 * bulge, 1, ramp::kWood, 0.8f, 5.0f);
  }
  for (int x = 3; x <= 16; ++x) {
    // Testing for existing pixels keeps the hoops within the barrel's outline if its shape
    // changes.
    if (b.Get(x, 7)) b.Set(x, 7, ramp::kSteel.At(x < 8 ? 4 : 2));
    if (b.Get(x, 15)) b.Set(x, 15, ramp::kSteel.At(x < 8 ? 4 : 2));
  }
  Ball(b, 10, 4.5f, 6, 2, ramp::kWood, 2.5f, 5.5f, 0.3f, 511);
  for (int x = 6; x <= 13; ++x) b.Set(x, 4, ramp::kWood.At(x % 3 == 0 ? 2 : 4));
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Crate() {
  Canvas c(N, N);
  ShadowEllipse(c, 12, 17.5f, 8, 2, kShadowGrass);
  Canvas b(N, N);
  for (int y = 3; y <= 17; ++y)
    for (int x = 3; x <= 16; ++x) {
      bool top = y <= 6;
      bool border = x == 3 || x == 16 || y == 3 || y == 6 || y == 17;
      // The braces run at 45 degrees from the upper corners of the front. It is 14 wide but only
      // 11 high, so they reach the bottom edge at x 13 and 6, not in the corners.
      bool brace = !top && (x - 3 == y - 7 || 16 - x == y - 7);
      float s = top ? 5.2f : 3.6f;
      if (border || brace) s = top ? 3.6f : 2.0f;
      if (!top && !border && !brace && (y - 7) % 4 == 3) s -= 1.0f;
      b.Set(x, y, ramp::kWheat.Dither(s, x, y, 0.5f));
    }
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Planter() {
  Canvas c(N, N);
  ShadowEllipse(c, 11, 18, 7, 2, kShadowGrass);
  Canvas p(N, N);
  for (int y = 11; y <= 18; ++y) {
    // The pot narrows in steps: width 12 at y 11 to 13, 10 at 14 to 16 and 8 at 17 and 18.
    int inset = (y - 11) / 3;
    Cylinder(p, 4 + inset, y, 12 - 2 * inset, 1, ramp::kBrick, 1.0f, 5.5f);
  }
  for (int x = 3; x <= 16; ++x) p.Set(x, 11, ramp::kBrick.At(x < 7 ? 6 : 4));
  // The leaves follow the pot so that they can hang over its rim.
  Foliage(p, {{10, 8, 6, 4}, {6, 9, 3, 3}, {14, 9, 3, 3}}, ramp::kGreen, 1.5f, 6.0f, 521, 10, 7, 6);
  for (auto [x, y] : {std::pair{7, 6}, std::pair{10, 4}, std::pair{13, 7}, std::pair{9, 8}}) {
    p.Set(x, y, ramp::kPink.At(6));
    p.Set(x + 1, y, ramp::kPink.At(4));
    p.Set(x, y - 1, ramp::kPink.At(7));
  }
  Outline(p, kInkBrown);
  c.Blit(p, 0, 0, true);
  return c;
}

Canvas Wheat() {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Each 5 pixel band is three rows of lighter soil and two of dark furrow, matching the
      // spacing of the stalks.
      int row = y % 5;
      float s = row >= 3 ? 1.4f : 3.0f;
      c.Set(x, y, ramp::kDirt.Dither(s + 0.6f * (TileNoise(F(x), F(y), 531) - 0.5f), x, y));
    }
  for (int r = 0; r < 4; ++r)
    for (int x = 0; x < N; x += 2) {
      int y = r * 5 + 2;
      // Stalks are 3 or 4 pixels high, chosen by hash, so the field looks uneven but comes out the
      // same on each run. In the first band y is 2, so the ears land at y -1 or -2 and this code
      // depends on Canvas::Set accepting positions outside the canvas.
      int h = 3 + static_cast<int>(Hash(x, r, 532) % 2);
      for (int j = 0; j < h; ++j) c.Set(x + (j == h - 1 ? 0 : 0), y - j, ramp::kWheat.At(3 + j));
      c.Set(x + 1, y - h + 1, ramp::kWheat.At(6));
      c.Set(x, y - h, ramp::kWheat.At(7));
    }
  return c;
}

// A flat stone let into the grass with a rune that glows faintly.
Canvas RuneSlab() {
  Canvas c = GrassTile(0);
  for (int y = 3; y <= 16; ++y)
    for (int x = 2; x <= 17; ++x) {
      float fx = (F(x) + 0.5f - 10) / 8.0f, fy = (F(y) + 0.5f - 10) / 7.0f;
      // Keeps the grass outside an ellipse with radii 8 and 7, so the slab needs no outline.
      if (fx * fx + fy * fy > 1.0f) continue;
      float s = 3.6f + 1.2f * (TileNoise(F(x), F(y), 561) - 0.5f) - 1.2f * fy - 0.6f * fx;
      c.Set(x, y, ramp::kStone.Dither(s, x, y, 0.6f));
    }
  for (int x = 4; x <= 15; ++x)
    if (c.Get(x, 17) >= ramp::kGrass.start && c.Get(x, 17) < ramp::kGrass.start + 8) c.Set(x, 17, ramp::kGrass.At(0));
  // The rune: a stave with two branches and a hook.
  const std::vector<std::string> rune = {"...#...", "..###..", ".#.#.#.", "...#...", "..#.#..", ".#...#.", "...#..."};
  for (size_t j = 0; j < rune.size(); ++j)
    for (size_t i = 0; i < rune[j].size(); ++i)
      if (rune[j][i] == '#') {
        int x = 7 + static_cast<int>(i), y = 6 + static_cast<int>(j);
        c.Set(x, y, ramp::kTeal.At(7));
        // The dim glow goes to the lower right, and only onto stone. Strokes are visited row by
        // row, so one that lands on an earlier glow pixel still wins: the top stroke dims (11, 7),
        // then the second row paints it bright.
        if (c.Get(x + 1, y + 1) >= ramp::kStone.start && c.Get(x + 1, y + 1) < ramp::kStone.start + 8)
          c.Set(x + 1, y + 1, ramp::kTeal.At(3));
      }
  return c;
}

Canvas LilyPads() {
  Canvas c = FullTile(Terrain::Water, 0);
  for (auto [cx, cy, r] : {std::tuple{6.f, 6.f, 3.5f}, std::tuple{14.f, 12.f, 4.0f}, std::tuple{6.f, 16.f, 2.8f}}) {
    // A fresh canvas per pad gives each its own outline, even where pads come close together.
    Canvas p(N, N);
    Ball(p, cx, cy, r, r * 0.7f, ramp::kGreen, 2.0f, 6.0f, 0.5f, 541);
    // Notch.
    p.Set(static_cast<int>(cx), static_cast<int>(cy), 0);
    p.Set(static_cast<int>(cx) + 1, static_cast<int>(cy) - 1, 0);
    Outline(p, kInkGreen);
    c.Blit(p, 0, 0, true);
  }
  // The flower is set on the finished tile and so gets no outline. It covers (15, 11), part of the
  // last-but-one pad's notch.
  c.Set(15, 11, ramp::kPink.At(7));
  c.Set(14, 11, ramp::kPink.At(5));
  c.Set(15, 10, ramp::kPink.At(6));
  return c;
}

Canvas WaterRock() {
  Canvas c = FullTile(Terrain::Water, 1);
  Canvas r(N, N);
  Ball(r, 10, 10, 7, 5.5f, ramp::kStone, 1.0f, 6.4f, 1.0f, 551);
  for (int x = 2; x < 18; ++x)
    for (int y = 13; y < 17; ++y)
      if (r.Get(x, y)) r.Set(x, y, ramp::kStone.At(1));
  Outline(r, kInkNavy);
  c.Blit(r, 0, 0, true);
  for (int x = 3; x <= 17; ++x)
    if (!r.Get(x, 16)) c.Set(x, 16, ramp::kWater.At(6));
  return c;
}

}  // namespace

TileSet OutdoorTiles() {
  TileSet ts("Tiles1");
  const char* grassNames[] = {"Grass", "Grass B", "Grass C", "Grass flowers", "Grass white flowers",
                              "Grass pebbles", "Tall grass", "Grass clover"};
  // The position in grassNames is the variant number passed to GrassTile, so a new name must keep
  // that order and the loop limit must grow with it.
  for (int v = 0; v < 8; ++v) ts.Add(grassNames[v], GrassTile(v), 0);
  AddTerrain(ts, Terrain::Dirt);
  AddTerrain(ts, Terrain::Cobble);
  AddTerrain(ts, Terrain::Water);
  AddTerrain(ts, Terrain::Forest);

  AddCut(ts, "Tree", BigTree(), 1);
  AddCut(ts, "Pine", Pine(), 1);
  AddCut(ts, "Apple tree", SmallTree(), 1);
  ts.Add("Bush", Bush(false), 1);
  ts.Add("Flower bush", Bush(true), 1);
  ts.Add("Rock", Rock(false), 1);
  ts.Add("Boulder", Rock(true), 1);
  ts.Add("Stump", Stump(), 1);
  ts.Add("Fence H", Fence(3), 1);
  ts.Add("Fence V", Fence(12), 1);
  ts.Add("Fence NW", Fence(2 | 8), 1);
  ts.Add("Fence NE", Fence(1 | 8), 1);
  ts.Add("Fence SW", Fence(2 | 4), 1);
  ts.Add("Fence SE", Fence(1 | 4), 1);
  // The number in the name is the joined side: "Fence end 1" joins only to the left and closes a
  // run at its right end.
  for (int j : {1, 2, 4, 8}) ts.Add("Fence end " + std::to_string(j), Fence(j), 1);

  for (auto [name, r] : {std::pair{"Red roof", ramp::kRoofRed}, std::pair{"Slate roof", ramp::kRoofSlate}})
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        ts.Add(std::string(name) + " " + std::to_string(col) + "," + std::to_string(row), Roof(r, col, row), 1);
  ts.Add("Chimney", Chimney(), 1);
  ts.Add("Wall", WallUpper(0), 1);
  ts.Add("Wall L", WallUpper(1), 1);
  ts.Add("Wall R", WallUpper(2), 1);
  ts.Add("Wall window", WallWindow(), 1);
  ts.Add("Door top", DoorTop(), 1);
  ts.Add("Door top entry", DoorTopAjar(), 1);
  ts.Add("Wall inn sign", WallSign(true), 1);
  ts.Add("Wall shop sign", WallSign(false), 1);
  ts.Add("Wall low", WallLower(0), 1);
  ts.Add("Wall low L", WallLower(1), 1);
  ts.Add("Wall low R", WallLower(2), 1);
  ts.Add("Wall flowers", WallFlowers(), 1);
  ts.Add("Door", DoorBottom(), 1);
  // Of the house tiles, this is the only one with collision 0; the upper half of the same door
  // keeps 1.
  ts.Add("Door entry", DoorAjar(), 0);
  AddCut(ts, "Well", Well(), 1);
  ts.Add("Bridge H", Bridge(true), 0);
  ts.Add("Bridge V", Bridge(false), 0);
  ts.Add("Signpost", Signpost(), 1);
  AddCut(ts, "Lamp", LampPost(), 1);
  ts.Add("Barrel", Barrel(), 1);
  ts.Add("Crate", Crate(), 1);
  ts.Add("Planter", Planter(), 1);
  ts.Add("Wheat", Wheat(), 0);
  ts.Add("Rune slab", RuneSlab(), 0);
  ts.Add("Lily pads", LilyPads(), 1);
  ts.Add("Water rock", WaterRock(), 1);
  for (FigureStyle s : {FigureStyle::OldMan, FigureStyle::Woman, FigureStyle::Guard}) {
    Canvas f = FigureStanding(s);
    // Figures are two tiles high. The upper half gets " top" added, while the plain name belongs
    // to the lower half, where the feet are.
    ts.Add(std::string(FigureName(s)) + " top", f.Crop(0, 0, N, N), 1);
    ts.Add(std::string(FigureName(s)), f.Crop(0, N, N, N), 1);
  }
  // Refers by name to the tile that the first loop added, so renaming that one means changing this
  // too.
  ts.FillRest("Grass");
  return ts;
}

}  // namespace artgen
