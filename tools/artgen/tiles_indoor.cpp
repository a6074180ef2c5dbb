/*
 * Paints the indoor tileset pixel by pixel and returns it as one TileSet, with named tiles for
 * floors, walls, room borders and furniture. Floors and walls cover their canvas edge to edge,
 * while furniture leaves colour 0 where the floor should show. Furniture is built in layers: a
 * floor shadow, where there is one, goes straight on the result canvas, the object is painted and
 * outlined on a second canvas, and that one is blitted on top, so the shadow gets no outline.
 * IndoorTiles calls the painters in turn, sends pieces larger than a tile through AddCut and fills
 * the rest of the set with wood floor.
 */
#include <cmath>
#include <string>

#include "figures.h"
#include "palette.h"
#include "shapes.h"
#include "sheets.h"

namespace artgen {

namespace {

// The drawings assume a tile of 20 pixels: row and column 19 are written as literals, and canvases
// of 40 and 60 pixels stand for 2 and 3 tiles. A change of kTile would need new coordinates
// throughout.
constexpr int N = kTile;
float F(int v) { return static_cast<float>(v); }

// Shadow cast by furniture on the floor.
constexpr uint8_t kFloorShadow = ramp::kMahogany.start + 1;

// Cuts art larger than a tile into tile-sized pieces, row by row, and names them by column and
// row, so a rug yields "Red rug 0,0", "Red rug 1,0" and so on to "Red rug 2,2". The pieces share
// one collision value. Integer division drops pixels beyond the last full tile, and art smaller
// than a tile adds nothing.
void AddCut(TileSet& ts, const std::string& name, const Canvas& art, int collision) {
  for (int ty = 0; ty < art.H() / N; ++ty)
    for (int tx = 0; tx < art.W() / N; ++tx)
      ts.Add(name + " " + std::to_string(tx) + "," + std::to_string(ty), art.Crop(tx * N, ty * N, N, N), collision);
}

// ---- floors -------------------------------------------------------------------

uint8_t WoodFloorPixel(int x, int y, int variant) {
  // Boards are 5 pixels high, so a tile shows four of them. The offset moves the joint between two
  // boards to another column in each row, and px counts the pixels from that joint.
  int row = y / 5, ry = y % 5;
  static const int offs[4] = {0, 10, 5, 15};
  int px = (x + offs[row % 4]) % N;
  // Numbers the board so that both sides of a joint get their own tone and grain. In row 1 the
  // offset is 10, so x 0..9 gives plank 3 and x 10..19 gives plank 4. The quotient is at most 1,
  // so the factor 3 keeps the numbers of different rows apart.
  int plank = row * 3 + (x + offs[row % 4]) / N;
  // Shrinking x and stretching y makes the noise change slowly along the board and quickly across
  // it, which reads as grain running sideways.
  float grain = ValueNoise(F(x) * 0.35f, F(y) * 2.0f, 2.0f, 601 + plank) - 0.5f;
  float s = 3.4f + 0.8f * (Hash01(plank, variant, 602) - 0.5f) + 0.6f * grain;
  // The seam below a board and the joint at its end return at once, so they stay evenly dark
  // whatever the grain says. The highlights add up instead: the pixel at ry 0 and px 1 gains 0.9 +
  // 0.6 = 1.5.
  if (ry == 4) return ramp::kWood.At(1);
  if (ry == 0) s += 0.9f;
  if (px == 0) return ramp::kWood.At(1);
  if (px == 1) s += 0.6f;
  return ramp::kWood.Dither(s, x, y, 0.3f);
}

Canvas WoodFloor(int variant) {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) c.Set(x, y, WoodFloorPixel(x, y, variant));
  // The variant has already changed the board tones through the hash in WoodFloorPixel; variant 1
  // gets these details on top.
  if (variant == 1) {
    // A knot and a nail pair.
    c.Set(13, 7, ramp::kWood.At(1));
    c.Set(14, 7, ramp::kWood.At(2));
    c.Set(12, 7, ramp::kWood.At(2));
    // Rows 12 and 17 are both at ry 2, the middle line of the third and fourth board, so the nails
    // sit clear of the seams.
    c.Set(4, 12, ramp::kSteel.At(4));
    c.Set(4, 17, ramp::kSteel.At(4));
  }
  return c;
}

Canvas StoneFloor(int variant) {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Slabs lie on a 10 pixel grid with the last row and column of a cell as the joint. The
      // second course is shifted by 5, so a slab cut off at the right edge of the tile goes on at
      // the left edge of the next one.
      int row = y / 10, ry = y % 10;
      int ox = (row % 2) * 5;
      int sx = (x + ox) % 10;
      // The slab number picks the tone. In the second course x 0..4 gives slab 4, x 5..14 slab 5
      // and x 15..19 slab 6; the factor 4 keeps both courses apart.
      int slab = row * 4 + (x + ox) / 10;
      float s = 3.4f + 1.0f * (Hash01(slab, variant, 611) - 0.5f) + 0.8f * (TileNoise(F(x), F(y), 612) - 0.5f);
      if (ry == 9 || sx == 9) {
        c.Set(x, y, ramp::kStone.At(1));
        continue;
      }
      // Bevel with light from the upper left. Where a lit and a shaded edge meet, both apply: at
      // ry 0 and sx 8 the level changes by 1.0 - 0.8 = 0.2.
      if (ry == 0 || sx == 0) s += 1.0f;
      if (ry == 8 || sx == 8) s -= 0.8f;
      c.Set(x, y, ramp::kStone.Dither(s, x, y, 0.6f));
    }
  if (variant == 1) c.Line(3, 2, 6, 6, ramp::kStone.At(1));
  return c;
}

// A rug of 3 x 3 tiles over wood floor.
Canvas Rug(Ramp r, Ramp trim) {
  // The floor goes down first, with the coordinates wrapped per tile, so the border around the rug
  // continues the pattern of the plain "Wood floor" tiles next to it.
  Canvas c(60, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) c.Set(x, y, WoodFloorPixel(x % N, y % N, 0));
  // Inclusive bounds that leave 3 pixels of floor on each side. The fringe and the shadow below
  // need that margin.
  const int x0 = 3, y0 = 3, x1 = 56, y1 = 56;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int dx = std::min(x - x0, x1 - x), dy = std::min(y - y0, y1 - y);
      // Distance to the nearest edge, so the frame comes out as nested rings: 0 dark, 1..3 trim
      // with a lighter middle, 4 dark, and the pattern from 5 inwards.
      int d = std::min(dx, dy);
      uint8_t p;
      if (d == 0) p = r.At(1);
      else if (d <= 3) p = trim.At((d == 2) ? 6 : 4);
      else if (d == 4) p = r.At(2);
      else {
        // Diamond medallion and a woven pattern.
        int mx = std::abs(x - 30), my = std::abs(y - 30);
        // The sum of both distances from (30, 30) is constant along a diamond. Sums 0, 3 and 6 are
        // bright rings, 9 and 10 the dark rim, and further out each multiple of 8, from 16 to 40,
        // draws a thin diamond line.
        int diamond = mx + my;
        if (diamond < 9) p = trim.At(diamond % 3 == 0 ? 6 : 4);
        else if (diamond < 11) p = r.At(1);
        else if (diamond % 8 == 0) p = trim.At(3);
        else p = r.Dither(3.8f + ((x + y) % 4 == 0 ? 0.8f : 0.0f), x, y, 0.4f);
      }
      c.Set(x, y, p);
    }
  // Fringe on the short sides.
  for (int x = x0; x <= x1; x += 2) {
    // Threads stand on every second column. They take rows 1 and 2 above the rug and rows 57 and
    // 58 below it, which leaves row 59, the last of the canvas, for the shadow.
    c.Set(x, y0 - 1, trim.At(6));
    c.Set(x, y0 - 2, trim.At(5));
    c.Set(x, y1 + 1, trim.At(5));
    c.Set(x, y1 + 2, trim.At(4));
  }
  // Shadow on the floor below and right.
  for (int x = x0 + 1; x <= x1 + 1; ++x) c.Set(x, y1 + 3, ramp::kWood.At(1));
  return c;
}

// ---- walls --------------------------------------------------------------------

// The back wall of a room, two tiles high: plaster over wood panelling.
uint8_t WallUpperPixel(int x, int y) {
  // Ramps run from dark at step 0 to light at step 7, so using y as the step fades the shade out
  // over three rows.
  if (y < 3) return ramp::kPlaster.At(y);  // shade under the wall top
  if (y >= 17) return ramp::kWood.At(y == 17 ? 5 : (y == 18 ? 3 : 2));  // rail
  float n = TileNoise(F(x), F(y), 621);
  return ramp::kPlaster.Dither(4.2f + 1.0f * (n - 0.5f), x, y, 0.6f);
}

// Works on single pixels, like WallUpperPixel, so that Fireplace can paint the same wall behind
// its stones. The order of the tests settles the crossings: the skirting in rows 16..19 wins over
// the panels, and the upright groove and its lit edge win over the horizontal ones.
uint8_t WallLowerPixel(int x, int y) {
  if (y >= 16) return y == 16 ? ramp::kMahogany.At(4) : (y == 19 ? kInkBrown : ramp::kMahogany.At(2));
  int panel = x % 10;
  if (panel == 0) return ramp::kWood.At(1);
  if (panel == 1) return ramp::kWood.At(4);
  if (y == 0) return ramp::kWood.At(1);
  if (y == 1) return ramp::kWood.At(4);
  if (y == 15) return ramp::kWood.At(1);
  if (panel == 9 || y == 14) return ramp::kWood.At(2);
  // Here x is stretched and y shrunk, the reverse of the wood floor, so the grain runs upright.
  // The term x / 10 gives the two panels of a tile different noise.
  float grain = ValueNoise(F(x) * 2.0f, F(y) * 0.4f, 2.0f, 622 + x / 10) - 0.5f;
  return ramp::kWood.Dither(3.2f + grain, x, y, 0.5f);
}

Canvas WallUpper() {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) c.Set(x, y, WallUpperPixel(x, y));
  return c;
}

Canvas WallLower() {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) c.Set(x, y, WallLowerPixel(x, y));
  return c;
}

// Paints over a finished WallUpper, as do the other wall decorations, so the wall around the
// window matches the plain tile.
Canvas WallWindow() {
  Canvas c = WallUpper();
  for (int y = 3; y <= 16; ++y)
    for (int x = 4; x <= 15; ++x) {
      bool frame = x == 4 || x == 15 || y == 3 || y == 16 || x == 9 || x == 10 || y == 9;
      if (frame) {
        c.Set(x, y, ramp::kWood.At(x == 4 || y == 3 ? 2 : 4));
        continue;
      }
      // Daylight: sky above a line of green.
      float t = F(y - 4) / 12.0f;
      // The sky gets paler or darker with the row: the level is 6.2 at row 4 and falls to 4.7 at
      // row 13, where t is 0.75. Rows 14 and 15 are the green.
      uint8_t p = y > 13 ? ramp::kGrass.At(4) : ramp::kWater.Dither(6.2f - 2.0f * t, x, y, 0.8f);
      // A glint along x = y + 1. It shows from (5, 4) to (8, 7) in the upper left pane and from
      // (11, 10) to (14, 13) in the lower right one; the bars between were handled above and stay
      // whole.
      if (x - 5 == y - 4 || x - 11 == y - 10) p = 15;
      c.Set(x, y, p);
    }
  // The sill covers the top row of the wall's wooden rail and is one pixel wider than the frame on
  // each side, level with the curtains.
  for (int x = 3; x <= 16; ++x) c.Set(x, 17, ramp::kWood.At(6));
  // Curtains.
  for (int y = 3; y <= 16; ++y) {
    c.Set(3, y, ramp::kRed.At(y % 3 == 0 ? 3 : 5));
    c.Set(16, y, ramp::kRed.At(y % 3 == 0 ? 3 : 4));
  }
  return c;
}

Canvas WallPainting() {
  Canvas c = WallUpper();
  for (int y = 4; y <= 15; ++y)
    for (int x = 3; x <= 16; ++x) {
      bool frame = x == 3 || x == 16 || y == 4 || y == 15;
      bool inner = x == 4 || x == 15 || y == 5 || y == 14;
      uint8_t p;
      if (frame) p = ramp::kYellow.At(x == 3 || y == 4 ? 6 : 3);
      else if (inner) p = ramp::kYellow.At(2);
      else {
        // A little landscape: sky, hills, a tree.
        float hill = 10.5f + 1.5f * std::sin(F(x) * 0.7f);
        // The hill line swings between rows 9 and 12. The tree is painted after the ground and sky
        // so that it stands in front of both.
        if (F(y) > hill) p = ramp::kGrass.Dither(3.5f, x, y);
        else p = ramp::kWater.Dither(4.5f + F(y - 6) * 0.2f, x, y);
        if (x == 12 && y > 8 && y < 12) p = ramp::kWood.At(2);
        // A plus of five pixels around (12, 8). It covers the top of the trunk, which stays
        // visible in rows 10 and 11.
        if (std::abs(x - 12) + std::abs(y - 8) < 2) p = ramp::kLeaf.At(3);
      }
      c.Set(x, y, p);
    }
  c.Set(16, 16, ramp::kPlaster.At(2));
  // The shadow starts one column right of the frame, in keeping with the light from the upper
  // left.
  for (int x = 4; x <= 16; ++x) c.Set(x, 16, ramp::kPlaster.At(2));
  return c;
}

Canvas WallLamp() {
  Canvas c = WallUpper();
  // Warm light on the plaster around the sconce.
  for (int y = 3; y < 17; ++y)
    for (int x = 0; x < N; ++x) {
      // The factor 1.4 on the vertical part flattens the glow: it reaches 8.5 pixels sideways but
      // only about 7.2 up and down.
      float d = std::sqrt(F((x - 10) * (x - 10)) + F((y - 8) * (y - 8)) * 1.4f);
      // The level falls from 7.2 at the flame to 5.0 at the rim, still above the 4.2 around which
      // plain plaster varies. The loop keeps to rows 3..16, so the shade at the top and the rail
      // stay untouched.
      if (d < 8.5f) c.Set(x, y, ramp::kPlaster.Dither(5.0f + 2.2f * (1 - d / 8.5f), x, y, 0.9f));
    }
  for (int y = 10; y <= 13; ++y) c.Set(10, y, ramp::kSteel.At(3));
  for (int x = 8; x <= 12; ++x) c.Set(x, 13, ramp::kSteel.At(2));
  // Painted after the bracket, so the candle hides the upper part of the stem in rows 10 and 11.
  for (int y = 8; y <= 11; ++y) {
    c.Set(9, y, ramp::kPlaster.At(7));
    c.Set(10, y, ramp::kPlaster.At(7));
    c.Set(11, y, ramp::kPlaster.At(6));
  }
  c.Set(10, 7, ramp::kFire.At(4));
  c.Set(10, 6, ramp::kFire.At(6));
  c.Set(10, 5, ramp::kFire.At(7));
  return c;
}

Canvas WallRack() {
  Canvas c = WallUpper();
  for (int x = 2; x <= 17; ++x) {
    c.Set(x, 6, ramp::kWood.At(5));
    c.Set(x, 7, ramp::kWood.At(2));
    c.Set(x, 14, ramp::kWood.At(5));
    c.Set(x, 15, ramp::kWood.At(2));
  }
  // A sword and a shield.
  for (int y = 3; y <= 15; ++y) {
    c.Set(6, y, ramp::kSteel.At(6));
    c.Set(7, y, ramp::kSteel.At(3));
  }
  for (int x = 4; x <= 9; ++x) c.Set(x, 12, ramp::kYellow.At(4));
  c.Set(6, 13, ramp::kLeather.At(3));
  c.Set(7, 13, ramp::kLeather.At(2));
  // The wall canvas is filled to the edges, so the shield is painted on an empty one, where
  // Outline finds just its shape. The blit then skips the empty pixels and keeps the wall.
  Canvas s(N, N);
  Ball(s, 13.5f, 10, 3.8f, 4.5f, ramp::kRed, 2.0f, 6.0f, 0.2f, 623);
  for (int y = 7; y <= 13; ++y) s.Set(13, y, ramp::kYellow.At(6));
  for (int x = 11; x <= 16; ++x) s.Set(x, 10, ramp::kYellow.At(5));
  Outline(s, kInkBrown);
  c.Blit(s, 0, 0, true);
  return c;
}

Canvas WallShelf() {
  Canvas c = WallUpper();
  for (int x = 1; x <= 18; ++x) {
    c.Set(x, 12, ramp::kWood.At(5));
    c.Set(x, 13, ramp::kWood.At(2));
  }
  c.Set(3, 14, ramp::kWood.At(2));
  c.Set(16, 14, ramp::kWood.At(2));
  // Jars and a plate on the shelf.
  Canvas s(N, N);
  // Both jars end just above row 12, at 9 + 2.8 = 11.8 and 9.5 + 2.4 = 11.9, so they stand on the
  // board. The plate's last row is 11 for the same reason.
  Ball(s, 5, 9, 2.5f, 2.8f, ramp::kBrick, 1.5f, 6.0f, 0.2f, 624);
  Ball(s, 14.5f, 9.5f, 2.4f, 2.4f, ramp::kTeal, 1.5f, 6.0f, 0.2f, 625);
  for (int y = 6; y <= 11; ++y)
    for (int x = 8; x <= 11; ++x) s.Set(x, y, ramp::kSilver.At(x == 8 ? 7 : (x == 11 ? 3 : 5)));
  Outline(s, kInkBrown);
  c.Blit(s, 0, 0, true);
  return c;
}

// A door in the back wall to another room: upper and lower half.
Canvas InnerDoor(bool upper) {
  Canvas c = upper ? WallUpper() : WallLower();
  // The two halves are placed one above the other, so frame and planks use the same columns in
  // both and run through row 19 of the upper half into row 0 of the lower. The lower half stops at
  // row 18 to leave row 19 for the threshold.
  int y0 = upper ? 4 : 0, y1 = upper ? 19 : 18;
  for (int y = y0; y <= y1; ++y)
    for (int x = 3; x <= 16; ++x) {
      // The frame is two pixels thick, the outer one lit on the left and at the top. The
      // crosspiece belongs to the upper half alone; in the lower one it would cut the door in two.
      if (x <= 4 || x >= 15 || (upper && y <= 5)) {
        c.Set(x, y, ramp::kMahogany.At((x == 3 || (upper && y == 4)) ? 5 : 2));
        continue;
      }
      // Planks are 3 pixels wide: a lit edge, the face and a dark gap, so columns 5, 6 and 7 make
      // the first one.
      int plank = (x - 5) % 3;
      c.Set(x, y, ramp::kWood.At(plank == 2 ? 1 : (plank == 0 ? 4 : 3)));
    }
  if (!upper) {
    c.Set(13, 4, ramp::kYellow.At(6));
    c.Set(13, 5, ramp::kYellow.At(3));
    for (int x = 3; x <= 16; ++x) c.Set(x, 19, ramp::kStone.At(5));
  }
  return c;
}

// Rough stone walls for a cellar or a shop's store room.
Canvas StoneWall(bool upper, bool window) {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // Y counts from the top of the two-tile wall, so the lower half carries on with course 4
      // where the upper half ended with course 3, and the alternating shift of the stones stays in
      // step.
      int Y = y + (upper ? 0 : N);
      int row = Y / 5, ry = Y % 5;
      int bx = (x + (row % 2) * 5) % 10;
      float s = 3.0f + 1.0f * (Hash01((x + (row % 2) * 5) / 10, row, 761) - 0.5f);
      if (ry == 0) s += 1.1f;
      // Assigning rather than subtracting gives the joints one tone whatever the stone beside
      // them. The shade under the wall top comes after this and darkens the joints too: by 1.5 in
      // row 0, 1.0 in row 1 and 0.5 in row 2, so Dither can receive a level below 0.
      if (ry == 4 || bx == 9) s = 0.8f;
      if (upper && y < 3) s -= 1.5f - 0.5f * F(y);
      c.Set(x, y, ramp::kStone.Dither(s, x, y, 0.5f));
    }
  if (!upper)
    for (int x = 0; x < N; ++x) c.Set(x, 19, kInkNavy);
  if (window)
    for (int y = 5; y <= 14; ++y)
      for (int x = 6; x <= 13; ++x) {
        bool bar = x == 9 || x == 10 || y == 9;
        bool frame = x == 6 || x == 13 || y == 5 || y == 14;
        c.Set(x, y, frame ? ramp::kStone.At(6) : (bar ? ramp::kSteel.At(2) : ramp::kWater.At(5)));
      }
  return c;
}

Canvas StairsDown() {
  Canvas c = WoodFloor(0);
  // Five steps of three rows each fill rows 2..16, a lit lip followed by two darker rows.
  for (int step = 0; step < 5; ++step)
    for (int y = 2 + step * 3; y < 5 + step * 3; ++y)
      for (int x = 3; x <= 16; ++x) {
        bool lip = y == 2 + step * 3;
        // Each step is darker than the one before, which makes the stairs sink. The lip goes from
        // 5 to 1 and the tread 3, 2, 1, 0, 0; without the max the last tread would ask for step
        // -1.
        c.Set(x, y, lip ? ramp::kWood.At(5 - step) : ramp::kMahogany.At(std::max(0, 3 - step)));
      }
  for (int y = 2; y <= 17; ++y) {
    c.Set(2, y, ramp::kMahogany.At(5));
    c.Set(17, y, ramp::kMahogany.At(1));
  }
  return c;
}

// Daylight from a window lying on the floor.
Canvas FloorLight() {
  Canvas c = WoodFloor(0);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      // The patch moves one pixel to the right every 4 rows, which slants it. Within its 12
      // columns the sixth and twelfth stay dark, as do rows 9 and 19, as shadows of the window
      // bars.
      bool inPatch = x >= 3 + y / 4 && x <= 14 + y / 4 && (x - 3 - y / 4) % 6 != 5 && y % 10 != 9;
      if (!inPatch) continue;
      // Brightens the floor already painted instead of drawing over it, so seams and grain
      // survive. The range test accepts the 8 wood steps, and the min keeps the result among them:
      // step 3 becomes 5, but step 6 becomes 7 and not 8. The Bayer threshold lifts just part of
      // the pixels, for a soft light.
      uint8_t p = c.Get(x, y);
      if (p >= ramp::kWood.start && p < ramp::kWood.start + 8 && Bayer4(x, y) < 0.6f)
        c.Set(x, y, ramp::kWood.At(std::min(7, p - ramp::kWood.start + 2)));
    }
  return c;
}

// ---- the edge of a room: dark beams seen from above ------------------------------

// sides: 1 room below (beam along the bottom), 2 room above, 4 room to the
// right, 8 room to the left; corner bits 16..128 for the diagonal pieces.
Canvas Border(int sides) {
  // Without any bits the tile stays black, which is how the "Void" tile is made.
  Canvas c(N, N, kBlack);
  auto beam = [&](int x0, int y0, int w, int h, bool horizontal) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        int a = horizontal ? y - y0 : x - x0;
        int len = horizontal ? h : w;
        // Shades the beam across its thickness. For 6 pixels the steps are 6, 4, 4, 4, 3, 1, from
        // the lit edge at the top or left to the dark one opposite.
        int lv = a == 0 ? 6 : (a == len - 1 ? 1 : 4 - (a > len / 2 ? 1 : 0));
        c.Set(x, y, ramp::kMahogany.At(lv));
      }
  };
  // The bits may be combined, and a later beam covers an earlier one where they cross. With 2 | 4
  // the upright beam replaces the right end of the top one.
  if (sides & 1) beam(0, 14, N, 6, true);
  if (sides & 2) beam(0, 0, N, 6, true);
  if (sides & 4) beam(14, 0, 6, N, false);
  if (sides & 8) beam(0, 0, 6, N, false);
  if (sides & 16) beam(14, 14, 6, 6, true);  // room to the lower right
  if (sides & 32) beam(0, 14, 6, 6, true);   // room to the lower left
  if (sides & 64) beam(14, 0, 6, 6, true);   // room to the upper right
  if (sides & 128) beam(0, 0, 6, 6, true);   // room to the upper left
  return c;
}

Canvas Doormat() {
  Canvas c = WoodFloor(0);
  for (int y = 3; y <= 16; ++y)
    for (int x = 2; x <= 17; ++x) {
      bool edge = x == 2 || x == 17 || y == 3 || y == 16;
      c.Set(x, y, edge ? ramp::kWheat.At(2) : ramp::kWheat.At(((x + y) % 2) ? 4 : 3));
    }
  for (int x = 2; x <= 17; ++x) c.Set(x, 17, kFloorShadow);
  return c;
}

// ---- furniture (colour 0 shows the floor) ------------------------------------------

Canvas Table() {
  Canvas c(40, 40);
  // The shadow lies on the result canvas, two pixels right of the table top's last column, so it
  // is not hidden when the table is blitted over it.
  for (int x = 5; x <= 38; ++x) c.Set(x, 36, kFloorShadow);
  for (int y = 10; y <= 36; ++y) c.Set(38, y, kFloorShadow);
  Canvas t(40, 40);
  // Legs.
  for (int y = 26; y <= 35; ++y)
    for (int x : {4, 5, 33, 34}) t.Set(x, y, ramp::kMahogany.At(x % 2 ? 2 : 4));
  // Apron and top.
  for (int y = 22; y <= 26; ++y)
    for (int x = 2; x <= 36; ++x) t.Set(x, y, ramp::kMahogany.At(y == 22 ? 3 : 2));
  for (int y = 5; y <= 21; ++y)
    for (int x = 2; x <= 36; ++x) {
      // Three boards of 6 rows from row 5 down, the last cut to 5 rows. The dark seam falls on the
      // sixth row of a board, so it appears at rows 10 and 16.
      int board = (y - 5) / 6;
      float grain = ValueNoise(F(x) * 0.3f, F(y) * 2.0f, 2.0f, 631 + board) - 0.5f;
      float s = 4.2f + grain + (y == 5 ? 1.5f : 0.0f) - (((y - 5) % 6 == 5) ? 1.5f : 0.0f);
      t.Set(x, y, ramp::kMahogany.Dither(s, x, y, 0.5f));
    }
  // Cloth runner, bread, a candle and two plates.
  for (int y = 5; y <= 21; ++y)
    for (int x = 15; x <= 23; ++x) t.Set(x, y, ramp::kPlaster.At((x == 15 || x == 23) ? 4 : 6));
  // The runner hangs three rows over the front edge, covering the apron, with a darker hem in row
  // 24.
  for (int x = 15; x <= 23; ++x)
    for (int y = 22; y <= 24; ++y) t.Set(x, y, ramp::kPlaster.At(y == 24 ? 3 : 5));
  // The tableware gets its own canvas and outline before it goes on the table. Painted straight on
  // the table it would merge with the wood, since the later outline follows the table's whole
  // shape.
  Canvas d(40, 40);
  Ball(d, 8.5f, 13, 4, 2.8f, ramp::kSilver, 3.0f, 7.0f, 0.1f, 632);
  Ball(d, 30, 13, 4, 2.8f, ramp::kSilver, 3.0f, 7.0f, 0.1f, 633);
  Ball(d, 8.5f, 12.8f, 2, 1.2f, ramp::kRed, 3.0f, 6.0f, 0.1f, 634);
  Ball(d, 30, 12.8f, 2, 1.2f, ramp::kGreen, 3.0f, 6.0f, 0.1f, 635);
  Ball(d, 19, 16, 4, 2.5f, ramp::kWheat, 2.0f, 6.5f, 0.2f, 636);
  for (int y = 6; y <= 11; ++y) d.Set(19, y, ramp::kPlaster.At(7));
  d.Set(20, 8, ramp::kPlaster.At(5));
  d.Set(19, 5, ramp::kFire.At(7));
  d.Set(19, 4, ramp::kFire.At(5));
  Outline(d, kInkBrown);
  t.Blit(d, 0, 0, true);
  Outline(t, kInkBrown);
  c.Blit(t, 0, 0, true);
  return c;
}

Canvas SideTable() {
  Canvas c(N, N);
  for (int x = 4; x <= 18; ++x) c.Set(x, 18, kFloorShadow);
  Canvas t(N, N);
  for (int y = 13; y <= 17; ++y) {
    t.Set(4, y, ramp::kMahogany.At(3));
    t.Set(15, y, ramp::kMahogany.At(3));
  }
  for (int y = 8; y <= 12; ++y)
    for (int x = 3; x <= 16; ++x) t.Set(x, y, ramp::kMahogany.At(y == 8 ? 6 : (y == 12 ? 2 : 4)));
  Canvas v(N, N);
  // The vase ends at 5 + 3.5 = 8.5 and so rests on the table top, which begins at row 8.
  Ball(v, 9.5f, 5, 3, 3.5f, ramp::kBlue, 1.5f, 6.5f, 0.2f, 641);
  for (auto [x, y] : {std::pair{8, 0}, std::pair{10, 1}, std::pair{12, 0}}) {
    v.Set(x, y, ramp::kYellow.At(7));
    v.Set(x, y + 1, ramp::kGreen.At(3));
  }
  Outline(v, kInkBrown);
  t.Blit(v, 0, 0, true);
  Outline(t, kInkBrown);
  c.Blit(t, 0, 0, true);
  return c;
}

// dir: 0 faces down (back at the top), 1 faces up, 2 faces right, 3 faces left.
Canvas Chair(int dir) {
  Canvas c(N, N);
  Canvas t(N, N);
  // Draws on t through the reference capture. It is called before the seat and the back are
  // painted, so those cover the legs where they overlap.
  auto legs = [&](int x0, int x1) {
    for (int y = 13; y <= 17; ++y) {
      t.Set(x0, y, ramp::kWood.At(2));
      t.Set(x1, y, ramp::kWood.At(2));
    }
  };
  if (dir == 0 || dir == 1) {
    legs(5, 14);
    for (int y = 9; y <= 12; ++y)
      for (int x = 4; x <= 15; ++x) t.Set(x, y, ramp::kWood.At(y == 9 ? 6 : (y == 12 ? 2 : 4)));
    // Facing down the back rises behind the seat; facing up it stands in
    // front of the seat, nearest to the viewer.
    int by = dir == 0 ? 1 : 5;
    // The loop below includes by + bh, so the back covers rows 1..9 when the chair faces down and
    // rows 5..15 when it faces up.
    int bh = dir == 0 ? 8 : 10;
    for (int y = by; y <= by + bh; ++y)
      for (int x = 4; x <= 15; ++x) {
        // Facing down, the gaps between the slats stay as they are and the floor shows through.
        // Facing up, the back stands over the seat, so the gaps are filled dark; otherwise the
        // bright seat would shine through.
        bool slat = x == 4 || x == 15 || x == 9 || x == 10 || y == by || (dir == 1 && y == by + bh);
        if (slat) t.Set(x, y, ramp::kWood.At((x == 4 || y == by) ? 5 : 3));
        else if (dir == 1 && y > by) t.Set(x, y, ramp::kWood.At(1));
      }
  } else {
    legs(6, 13);
    for (int y = 9; y <= 12; ++y)
      for (int x = 5; x <= 14; ++x) t.Set(x, y, ramp::kWood.At(y == 9 ? 6 : (y == 12 ? 2 : 4)));
    // The back is on the side away from the facing: columns 4 and 5 for a chair facing right, 14
    // and 15 for one facing left.
    int bx = dir == 2 ? 4 : 14;
    for (int y = 1; y <= 12; ++y) {
      t.Set(bx, y, ramp::kWood.At(5));
      t.Set(bx + 1, y, ramp::kWood.At(3));
    }
  }
  Outline(t, kInkBrown);
  for (int x = 5; x <= 16; ++x) c.Set(x, 18, kFloorShadow);
  c.Blit(t, 0, 0, true);
  return c;
}

Canvas Stool() {
  Canvas c(N, N);
  for (int x = 6; x <= 15; ++x) c.Set(x, 17, kFloorShadow);
  Canvas t(N, N);
  for (int y = 11; y <= 16; ++y) {
    t.Set(6, y, ramp::kWood.At(3));
    t.Set(13, y, ramp::kWood.At(2));
  }
  // The flat seat is painted after the legs and hides their upper ends.
  Ball(t, 10, 10, 5, 2.5f, ramp::kWood, 2.0f, 6.0f, 0.3f, 651);
  Outline(t, kInkBrown);
  c.Blit(t, 0, 0, true);
  return c;
}

Canvas Bed(Ramp blanket) {
  Canvas c(N, 40);
  for (int y = 4; y <= 38; ++y) c.Set(19, y, kFloorShadow);
  Canvas b(N, 40);
  // Headboard.
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 18; ++x) b.Set(x, y, ramp::kMahogany.At(y == 1 ? 6 : (x == 1 ? 5 : (x == 18 ? 2 : 4))));
  for (int x = 3; x <= 16; ++x) b.Set(x, 4, ramp::kMahogany.At(2));
  // Mattress, pillow, blanket, foot board.
  for (int y = 10; y <= 35; ++y)
    for (int x = 2; x <= 17; ++x) b.Set(x, y, ramp::kPlaster.At(x == 2 ? 6 : (x == 17 ? 3 : 5)));
  Ball(b, 10, 13.5f, 6.5f, 3.2f, ramp::kPlaster, 3.5f, 7.0f, 0.2f, 661);
  for (int y = 18; y <= 35; ++y)
    for (int x = 2; x <= 17; ++x) {
      // A fold darkens every sixth row from 18 on, so rows 24 and 30 show it. In row 18 the
      // turned-down edge replaces the level outright, side shading included, and row 19 does
      // likewise.
      float s = 4.0f + (x == 2 ? 1.5f : 0.0f) - (x >= 16 ? 1.5f : 0.0f) + ((y - 18) % 6 == 0 ? -0.8f : 0.0f);
      if (y == 18) s = 6.0f;
      if (y == 19) s = 5.0f;
      b.Set(x, y, blanket.Dither(s, x, y, 0.5f));
    }
  for (int y = 20; y <= 33; y += 4)
    for (int x = 4; x <= 15; x += 4) b.Set(x, y, ramp::kPlaster.At(6));
  // The foot board comes last because it covers the bottom two rows of the blanket.
  for (int y = 34; y <= 38; ++y)
    for (int x = 1; x <= 18; ++x) b.Set(x, y, ramp::kMahogany.At(y == 34 ? 6 : (y == 38 ? 1 : 3)));
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Bookshelf() {
  Canvas c(N, 40);
  Canvas b(N, 40);
  for (int y = 1; y <= 38; ++y)
    for (int x = 1; x <= 18; ++x) b.Set(x, y, ramp::kMahogany.At(x <= 2 ? 5 : (x >= 17 ? 2 : 1)));
  for (int x = 1; x <= 18; ++x) {
    b.Set(x, 1, ramp::kMahogany.At(6));
    b.Set(x, 2, ramp::kMahogany.At(4));
  }
  const Ramp books[] = {ramp::kRed, ramp::kBlue, ramp::kGreen, ramp::kYellow, ramp::kPurple, ramp::kTeal, ramp::kLeather};
  for (int shelf = 0; shelf < 4; ++shelf) {
    // The four shelves start at rows 3, 12, 21 and 30. The board takes rows base and base + 1, so
    // the lowest ends at row 38, the last row of the case.
    int top = 3 + shelf * 9, base = top + 7;
    for (int x = 1; x <= 18; ++x) {
      b.Set(x, base + 1, ramp::kMahogany.At(5));
      b.Set(x, base, ramp::kMahogany.At(3));
    }
    int x = 3;
    int k = shelf * 5;
    while (x <= 15) {
      // Books are 1 or 2 pixels wide and 5 to 7 high; the tallest just reaches the top of its
      // compartment. The width is at least 1, so the loop advances and ends.
      int w = 1 + static_cast<int>(Hash(k, shelf, 671) % 2);
      int h = 5 + static_cast<int>(Hash(k, shelf, 672) % 3);
      // The modulus has to match the number of ramps in books; a larger one would read past the
      // array.
      Ramp r = books[Hash(k, shelf, 673) % 7];
      for (int i = 0; i < w && x + i <= 16; ++i)
        for (int y = base - h; y < base; ++y) b.Set(x + i, y, r.At(i == 0 ? 5 : 3));
      if (h > 5) b.Set(x, base - h + 2, ramp::kYellow.At(6));
      // The hash leaves a gap of one pixel after some books. Raising k afterwards gives the next
      // book new hash input.
      x += w + (Hash(k, shelf, 674) % 4 == 0 ? 1 : 0);
      ++k;
    }
  }
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Dresser() {
  Canvas c(N, 40);
  Canvas b(N, 40);
  for (int y = 12; y <= 37; ++y)
    for (int x = 1; x <= 18; ++x) b.Set(x, y, ramp::kWood.At(x == 1 ? 5 : (x == 18 ? 2 : 3)));
  // The top is one pixel wider than the body on each side and overwrites the body's first row.
  for (int x = 0; x <= 19; ++x) {
    b.Set(x, 11, ramp::kWood.At(6));
    b.Set(x, 12, ramp::kWood.At(4));
  }
  for (int d = 0; d < 3; ++d) {
    // Drawers start at rows 15, 22 and 29. A dark line at the top and a light one five rows below
    // make the front look set in.
    int y0 = 15 + d * 7;
    for (int x = 3; x <= 16; ++x) {
      b.Set(x, y0, ramp::kWood.At(1));
      b.Set(x, y0 + 5, ramp::kWood.At(5));
    }
    b.Set(9, y0 + 3, ramp::kYellow.At(6));
    b.Set(10, y0 + 3, ramp::kYellow.At(4));
  }
  // Mirror on top.
  for (int y = 1; y <= 10; ++y)
    for (int x = 5; x <= 14; ++x) {
      // There is no lower frame because the mirror ends right above the dresser top at row 11. The
      // glass darkens downwards, with a diagonal glint from (6, 2) to (13, 9).
      bool frame = x == 5 || x == 14 || y == 1;
      b.Set(x, y, frame ? ramp::kWood.At(4) : ramp::kSteel.Dither(5.0f - 0.25f * F(y) + (x - 6 == y - 2 ? 2.0f : 0.0f), x, y));
    }
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Clock() {
  Canvas c(N, 40);
  Canvas b(N, 40);
  for (int y = 2; y <= 37; ++y)
    for (int x = 5; x <= 14; ++x) b.Set(x, y, ramp::kMahogany.At(x == 5 ? 5 : (x == 14 ? 2 : 3)));
  Ball(b, 9.5f, 8, 4, 4, ramp::kPlaster, 4.0f, 7.0f, 0.0f, 681);
  b.Set(9, 8, kInkNavy);
  b.Set(9, 6, kInkNavy);
  b.Set(9, 7, kInkNavy);
  b.Set(10, 8, kInkNavy);
  b.Set(11, 8, kInkNavy);
  // The dark case goes in before the rod and the weight, which hang in front of it.
  for (int y = 15; y <= 30; ++y)
    for (int x = 7; x <= 12; ++x) b.Set(x, y, ramp::kMahogany.At(1));
  for (int y = 15; y <= 26; ++y) b.Set(9, y, ramp::kYellow.At(4));
  Ball(b, 9.5f, 27, 2, 2, ramp::kYellow, 2.0f, 7.0f, 0.0f, 682);
  for (int x = 4; x <= 15; ++x) {
    b.Set(x, 2, ramp::kMahogany.At(6));
    b.Set(x, 37, ramp::kMahogany.At(1));
  }
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Barrel() {
  Canvas c(N, N);
  for (int x = 5; x <= 17; ++x) c.Set(x, 19, kFloorShadow);
  Canvas b(N, N);
  for (int y = 4; y <= 18; ++y) {
    float k = F(y - 4) / 14.0f;
    // Rounds a half sine wave to whole pixels: 0 near the rims and 1 in rows 6..16, so the barrel
    // is 12 pixels wide at its ends and 14 in the middle.
    int bulge = static_cast<int>(std::round(1.2f * std::sin(k * 3.1416f)));
    Cylinder(b, 4 - bulge, y, 12 + 2 * bulge, 1, ramp::kWood, 0.8f, 5.0f);
  }
  for (int x = 2; x <= 17; ++x) {
    // The loop is wider than the barrel; testing for a painted pixel keeps the hoop inside its
    // curved side.
    if (b.Get(x, 7)) b.Set(x, 7, ramp::kSteel.At(x < 8 ? 4 : 2));
    if (b.Get(x, 15)) b.Set(x, 15, ramp::kSteel.At(x < 8 ? 4 : 2));
  }
  Ball(b, 10, 4.5f, 6, 2, ramp::kWood, 2.5f, 5.5f, 0.3f, 691);
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Crate() {
  Canvas c(N, N);
  for (int x = 5; x <= 18; ++x) c.Set(x, 18, kFloorShadow);
  Canvas b(N, N);
  for (int y = 3; y <= 17; ++y)
    for (int x = 3; x <= 16; ++x) {
      bool top = y <= 6;
      bool border = x == 3 || x == 16 || y == 3 || y == 6 || y == 17;
      // Two braces start at the upper corners of the front, (3, 7) and (16, 7), and run down
      // diagonally to (13, 17) and (6, 17).
      bool brace = !top && (x - 3 == y - 7 || 16 - x == y - 7);
      float s = top ? 5.2f : 3.6f;
      if (border || brace) s = top ? 3.6f : 2.0f;
      b.Set(x, y, ramp::kWheat.Dither(s, x, y, 0.5f));
    }
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Sack() {
  Canvas c(N, N);
  for (int x = 5; x <= 17; ++x) c.Set(x, 18, kFloorShadow);
  Canvas b(N, N);
  Ball(b, 10, 12, 6.5f, 6, ramp::kWheat, 1.5f, 6.0f, 0.4f, 701);
  Ball(b, 10, 5.5f, 2.5f, 2, ramp::kWheat, 2.0f, 5.0f, 0.2f, 702);
  // The cord covers the place where the neck and the body of the sack overlap.
  for (int x = 8; x <= 12; ++x) b.Set(x, 7, ramp::kLeather.At(2));
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Pot(bool jar) {
  Canvas c(N, N);
  for (int x = 5; x <= 16; ++x) c.Set(x, 18, kFloorShadow);
  Canvas b(N, N);
  if (jar) {
    Ball(b, 10, 12, 5.5f, 5.5f, ramp::kTeal, 1.0f, 6.5f, 0.2f, 711);
    for (int y = 4; y <= 7; ++y)
      for (int x = 8; x <= 12; ++x) b.Set(x, y, ramp::kTeal.At(x == 8 ? 5 : 3));
    for (int x = 7; x <= 13; ++x) b.Set(x, 4, ramp::kTeal.At(6));
  } else {
    Ball(b, 10, 12, 6.5f, 5.5f, ramp::kBrick, 1.0f, 6.5f, 0.2f, 712);
    for (int x = 6; x <= 14; ++x) {
      b.Set(x, 6, ramp::kBrick.At(6));
      b.Set(x, 7, ramp::kBrick.At(1));
    }
    for (int x = 5; x <= 15; x += 2) b.Set(x, 12, ramp::kYellow.At(5));
  }
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Plant() {
  Canvas c(N, N);
  for (int x = 6; x <= 16; ++x) c.Set(x, 19, kFloorShadow);
  Canvas b(N, N);
  for (int y = 13; y <= 18; ++y) {
    // The pot narrows in one step: 10 pixels wide in rows 13..15, then 8 in rows 16..18.
    int inset = (y - 13) / 3;
    Cylinder(b, 5 + inset, y, 10 - 2 * inset, 1, ramp::kBrick, 1.0f, 5.5f);
  }
  // Painted after the pot, so the leaves reach over its rim.
  Foliage(b, {{10, 8, 6, 5}, {5, 10, 3.5f, 3}, {15, 10, 3.5f, 3}, {10, 4, 4, 3}}, ramp::kGreen, 1.5f, 6.5f, 721, 10, 7,
          7);
  Outline(b, kInkGreen);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Chest(bool open) {
  Canvas c(N, N);
  for (int x = 4; x <= 18; ++x) c.Set(x, 18, kFloorShadow);
  Canvas b(N, N);
  for (int y = 9; y <= 17; ++y)
    for (int x = 2; x <= 17; ++x) b.Set(x, y, ramp::kWood.Dither(x == 2 ? 5.0f : (x == 17 ? 1.5f : 3.4f), x, y, 0.4f));
  if (open) {
    // Lid standing up behind, gold inside.
    for (int y = 2; y <= 7; ++y)
      for (int x = 2; x <= 17; ++x) b.Set(x, y, ramp::kWood.At(y == 2 ? 5 : 2));
    // The dark inside also covers the first row of the body, and the coins then lie in that row on
    // every second column.
    for (int x = 3; x <= 16; ++x) {
      b.Set(x, 8, ramp::kMahogany.At(1));
      b.Set(x, 9, ramp::kMahogany.At(1));
    }
    for (int x = 4; x <= 15; x += 2) b.Set(x, 9, ramp::kYellow.At(6));
  } else {
    // The closed lid runs down into row 9 and replaces the body's first row. Its level falls by
    // 2.0 from top to bottom, which rounds it.
    for (int y = 4; y <= 9; ++y)
      for (int x = 2; x <= 17; ++x) {
        float fy = F(y - 4) / 5.0f;
        b.Set(x, y, ramp::kWood.Dither(5.2f - 2.0f * fy + (x == 2 ? 0.8f : 0.0f) - (x == 17 ? 2.0f : 0.0f), x, y, 0.4f));
      }
  }
  // The straps cross the lid when it is closed. On an open chest they start at row 9, so they stay
  // off the raised lid. The band in row 10 follows and crosses over them.
  for (int y = open ? 9 : 4; y <= 17; ++y) {
    b.Set(5, y, ramp::kYellow.At(y % 2 ? 5 : 3));
    b.Set(14, y, ramp::kYellow.At(y % 2 ? 5 : 3));
  }
  for (int x = 2; x <= 17; ++x) b.Set(x, 10, ramp::kYellow.At(4));
  if (!open) {
    b.Set(9, 10, ramp::kYellow.At(7));
    b.Set(10, 10, ramp::kYellow.At(7));
    b.Set(9, 11, ramp::kYellow.At(5));
    b.Set(10, 11, kInkBrown);
  }
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas CandleStand() {
  Canvas c(N, N);
  for (int x = 7; x <= 14; ++x) c.Set(x, 18, kFloorShadow);
  Canvas b(N, N);
  for (int y = 8; y <= 16; ++y) b.Set(10, y, ramp::kYellow.At(4));
  for (int x = 7; x <= 13; ++x) b.Set(x, 17, ramp::kYellow.At(x < 10 ? 6 : 3));
  for (int x = 7; x <= 13; ++x) b.Set(x, 8, ramp::kYellow.At(5));
  for (int y = 3; y <= 7; ++y) b.Set(10, y, ramp::kPlaster.At(7));
  b.Set(10, 2, ramp::kFire.At(7));
  b.Set(10, 1, ramp::kFire.At(5));
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Stove() {
  Canvas c(N, N);
  Canvas b(N, N);
  for (int y = 5; y <= 18; ++y)
    for (int x = 2; x <= 17; ++x) b.Set(x, y, ramp::kSteel.At(x == 2 ? 4 : (x == 17 ? 1 : 2)));
  for (int x = 2; x <= 17; ++x) {
    b.Set(x, 5, ramp::kSteel.At(5));
    b.Set(x, 6, ramp::kSteel.At(3));
  }
  // The upper two rows of the opening stay dark. Below them (x + y) % 3 + 3 cycles through fire
  // steps 3 to 5 in diagonal stripes.
  for (int y = 11; y <= 16; ++y)
    for (int x = 5; x <= 14; ++x) b.Set(x, y, (y > 12) ? ramp::kFire.At((x + y) % 3 + 3) : ramp::kSteel.At(0));
  // The pot reaches down to 3 + 2.5 = 5.5 and so rests on the stove top at row 5.
  Ball(b, 10, 3, 4.5f, 2.5f, ramp::kStone, 1.0f, 5.0f, 0.1f, 731);
  Outline(b, kInkNavy);
  c.Blit(b, 0, 0, true);
  return c;
}

Canvas Bench() {
  Canvas c(40, N);
  for (int x = 4; x <= 38; ++x) c.Set(x, 17, kFloorShadow);
  Canvas b(40, N);
  for (int y = 11; y <= 16; ++y)
    for (int x : {4, 35}) {
      b.Set(x, y, ramp::kWood.At(3));
      b.Set(x + 1, y, ramp::kWood.At(2));
    }
  for (int y = 7; y <= 10; ++y)
    for (int x = 2; x <= 37; ++x) b.Set(x, y, ramp::kWood.At(y == 7 ? 6 : (y == 10 ? 2 : 4)));
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

// A stone fireplace built into the back wall: 2 x 2 ground tiles.
Canvas Fireplace() {
  // The plain back wall is painted first with the shared pixel functions, so the strips left and
  // right of the stones join the neighbouring wall tiles.
  Canvas c(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) c.Set(x, y, y < N ? WallUpperPixel(x % N, y) : WallLowerPixel(x % N, y - N));
  for (int y = 2; y <= 37; ++y)
    for (int x = 3; x <= 36; ++x) {
      int row = (y - 2) / 4, ry = (y - 2) % 4;
      int bx = (x - 3 + (row % 2) * 3) % 7;
      float s = 3.4f + 0.9f * (Hash01((x - 3 + (row % 2) * 3) / 7, row, 741) - 0.5f);
      if (ry == 0) s += 1.0f;
      // Joints replace the level, but the chimney's outer edges are applied afterwards and affect
      // them too: a joint is at 2.2 in column 3 and at 0.2 in column 36.
      if (ry == 3 || bx == 6) s = 1.2f;
      if (x == 3) s += 1.0f;
      if (x == 36) s -= 1.0f;
      c.Set(x, y, ramp::kStone.Dither(s, x, y, 0.4f));
    }
  // Mantel.
  for (int x = 1; x <= 38; ++x) {
    c.Set(x, 12, ramp::kWood.At(6));
    c.Set(x, 13, ramp::kWood.At(4));
    c.Set(x, 14, ramp::kWood.At(2));
  }
  // Firebox with logs and flames.
  for (int y = 19; y <= 37; ++y)
    for (int x = 10; x <= 29; ++x) {
      // Together with the next test this leaves the pixels above 19 + 3u² as stone, u being the
      // distance from the middle divided by 10. The opening starts at row 19 in the centre and at
      // row 22 in columns 10 and 29, which gives a round arch.
      float arch = 19.0f + 3.0f * (1.0f - std::pow((F(x) - 19.5f) / 10.0f, 2.0f));
      if (F(y) < 22.0f - (arch - 19.0f)) continue;
      c.Set(x, y, kInkNavy);
    }
  for (int y = 23; y <= 36; ++y)
    for (int x = 11; x <= 28; ++x) {
      // Flames go just where the firebox colour is, so they cannot spill over the arch.
      if (c.Get(x, y) != kInkNavy) continue;
      float fx = (F(x) - 19.5f) / 8.0f;
      // Flame height follows a parabola over the width, with a hash per column for a ragged edge.
      // In columns 11 and 28 the parabola is negative, so no flame is drawn there.
      float height = 12.0f * (1.0f - fx * fx) * (0.7f + 0.3f * Hash01(x, 751));
      float up = F(36 - y);
      if (up < height) {
        // t runs from 0 at the base towards 1 at the tip, so the colour cools from step 7 down.
        // The max keeps very low columns from dividing by a number near 0.
        float t = up / std::max(height, 1.0f);
        c.Set(x, y, ramp::kFire.Dither(7.0f - 6.0f * t - 1.5f * std::fabs(fx), x, y, 1.0f));
      }
    }
  // The logs come after the flames and cover their lowest two rows, so the fire seems to rise from
  // behind them.
  for (int x = 12; x <= 27; ++x) {
    c.Set(x, 35, ramp::kWood.At(x % 4 == 0 ? 1 : 3));
    c.Set(x, 36, ramp::kWood.At(2));
  }
  for (int x = 6; x <= 33; ++x) c.Set(x, 37, ramp::kStone.At(5));
  // Things on the mantel.
  Canvas d(40, 40);
  // The things on the mantel end just above its first row, 12. They have a separate canvas because
  // the stone behind them fills the main one.
  Ball(d, 8, 9, 2.5f, 2.8f, ramp::kBrick, 1.5f, 6.0f, 0.2f, 752);
  Ball(d, 31, 9.5f, 2.2f, 2.2f, ramp::kTeal, 1.5f, 6.0f, 0.2f, 753);
  for (int y = 5; y <= 11; ++y) d.Set(20, y, ramp::kPlaster.At(7));
  d.Set(20, 4, ramp::kFire.At(7));
  Outline(d, kInkBrown);
  c.Blit(d, 0, 0, true);
  return c;
}

// Shop counter pieces: kind 0 left end, 1 middle, 2 right end; vertical
// pieces 3 top, 4 middle, 5 bottom.
Canvas Counter(int kind) {
  Canvas c(N, N);
  Canvas b(N, N);
  if (kind <= 2) {
    // The end pieces stop short of the tile edge on their outer side; the other sides run to the
    // edge so that neighbouring pieces join.
    int x0 = kind == 0 ? 2 : 0, x1 = kind == 2 ? 17 : 19;
    for (int y = 3; y <= 8; ++y)
      for (int x = x0; x <= x1; ++x) b.Set(x, y, ramp::kWood.At(y == 3 ? 6 : 5));
    for (int y = 9; y <= 18; ++y)
      for (int x = x0; x <= x1; ++x) {
        // A board is 5 pixels wide, which divides the tile width evenly, so the boards continue
        // from one counter piece to the next.
        int p = x % 5;
        b.Set(x, y, ramp::kWood.At(p == 0 ? 1 : (p == 1 ? 4 : 3)));
      }
    for (int x = x0; x <= x1; ++x) b.Set(x, 9, ramp::kWood.At(1));
    if (kind == 1) {
      // A ledger and a coin on the counter.
      for (int y = 4; y <= 7; ++y)
        for (int x = 6; x <= 12; ++x) b.Set(x, y, (x == 9) ? ramp::kLeather.At(2) : ramp::kPlaster.At(6));
      b.Set(15, 6, ramp::kYellow.At(7));
    }
    for (int x = x0; x <= x1; ++x) c.Set(x, 19, kFloorShadow);
  } else {
    // The top piece starts at row 3 and the bottom one ends its surface at row 16, leaving rows
    // 17..19 for the front face. A kind above 5 would be drawn like the middle piece.
    int y0 = kind == 3 ? 3 : 0, y1 = kind == 5 ? 16 : 19;
    for (int y = y0; y <= y1; ++y)
      for (int x = 4; x <= 15; ++x) b.Set(x, y, ramp::kWood.At(x <= 9 ? 5 : 4));
    for (int y = y0; y <= y1; ++y) b.Set(9, y, ramp::kWood.At(6));
    if (kind == 5)
      for (int y = 17; y <= 19; ++y)
        for (int x = 4; x <= 15; ++x) b.Set(x, y, ramp::kWood.At(y == 17 ? 1 : 3));
    for (int y = y0 + 2; y <= 19; ++y) c.Set(16, y, kFloorShadow);
  }
  Outline(b, kInkBrown);
  c.Blit(b, 0, 0, true);
  return c;
}

}  // namespace

TileSet IndoorTiles() {
  TileSet ts("Tiles2");
  // The last argument is the collision value: 0 for the floors, stairs and rugs that follow, 1 for
  // the void, walls, borders, furniture and figures.
  ts.Add("Void", Border(0), 1);
  ts.Add("Wood floor", WoodFloor(0), 0);
  ts.Add("Wood floor B", WoodFloor(1), 0);
  ts.Add("Stone floor", StoneFloor(0), 0);
  ts.Add("Stone floor B", StoneFloor(1), 0);
  ts.Add("Doormat", Doormat(), 0);
  ts.Add("Floor light", FloorLight(), 0);
  ts.Add("Stairs down", StairsDown(), 0);
  AddCut(ts, "Red rug", Rug(ramp::kRed, ramp::kYellow), 0);
  AddCut(ts, "Blue rug", Rug(ramp::kBlue, ramp::kPlaster), 0);
  AddCut(ts, "Green rug", Rug(ramp::kGreen, ramp::kWheat), 0);
  ts.Add("Wall", WallUpper(), 1);
  ts.Add("Wall base", WallLower(), 1);
  ts.Add("Wall window", WallWindow(), 1);
  ts.Add("Wall painting", WallPainting(), 1);
  ts.Add("Wall lamp", WallLamp(), 1);
  ts.Add("Wall rack", WallRack(), 1);
  ts.Add("Wall shelf", WallShelf(), 1);
  ts.Add("Inner door top", InnerDoor(true), 1);
  ts.Add("Inner door", InnerDoor(false), 1);
  ts.Add("Stone wall", StoneWall(true, false), 1);
  ts.Add("Stone wall base", StoneWall(false, false), 1);
  ts.Add("Stone wall window", StoneWall(true, true), 1);
  // The names tell where the border lies as seen from the room, while the bits tell where the room
  // lies as seen from the tile. The north border therefore has the room below it and uses bit 1.
  ts.Add("Border N", Border(1), 1);
  ts.Add("Border S", Border(2), 1);
  ts.Add("Border W", Border(4), 1);
  ts.Add("Border E", Border(8), 1);
  ts.Add("Border NW", Border(16), 1);
  ts.Add("Border NE", Border(32), 1);
  ts.Add("Border SW", Border(64), 1);
  ts.Add("Border SE", Border(128), 1);
  // These join the beam along the top with an upright one at the right or left edge, for the
  // places where a south border ends.
  ts.Add("Border S end L", Border(2 | 4), 1);
  ts.Add("Border S end R", Border(2 | 8), 1);
  AddCut(ts, "Fireplace", Fireplace(), 1);
  AddCut(ts, "Table", Table(), 1);
  ts.Add("Side table", SideTable(), 1);
  ts.Add("Chair down", Chair(0), 1);
  ts.Add("Chair up", Chair(1), 1);
  ts.Add("Chair right", Chair(2), 1);
  ts.Add("Chair left", Chair(3), 1);
  ts.Add("Stool", Stool(), 1);
  AddCut(ts, "Red bed", Bed(ramp::kRed), 1);
  AddCut(ts, "Blue bed", Bed(ramp::kBlue), 1);
  AddCut(ts, "Bookshelf", Bookshelf(), 1);
  AddCut(ts, "Dresser", Dresser(), 1);
  AddCut(ts, "Clock", Clock(), 1);
  ts.Add("Barrel", Barrel(), 1);
  ts.Add("Crate", Crate(), 1);
  ts.Add("Sack", Sack(), 1);
  ts.Add("Pot", Pot(false), 1);
  ts.Add("Jar", Pot(true), 1);
  ts.Add("Plant", Plant(), 1);
  ts.Add("Chest", Chest(false), 1);
  ts.Add("Chest open", Chest(true), 1);
  ts.Add("Candle stand", CandleStand(), 1);
  ts.Add("Stove", Stove(), 1);
  AddCut(ts, "Bench", Bench(), 1);
  ts.Add("Counter L", Counter(0), 1);
  ts.Add("Counter", Counter(1), 1);
  ts.Add("Counter R", Counter(2), 1);
  ts.Add("Counter top", Counter(3), 1);
  ts.Add("Counter V", Counter(4), 1);
  ts.Add("Counter bottom", Counter(5), 1);
  // A standing figure is two tiles high. It is cut by hand rather than by AddCut so that the
  // halves are named "top" and plain instead of by column and row.
  for (FigureStyle s : {FigureStyle::Mother, FigureStyle::Innkeeper}) {
    Canvas f = FigureStanding(s);
    ts.Add(std::string(FigureName(s)) + " top", f.Crop(0, 0, N, N), 1);
    ts.Add(std::string(FigureName(s)), f.Crop(0, N, N, N), 1);
  }
  // Refers to a tile by its name, so it has to match the name given to the plain wood floor above.
  ts.FillRest("Wood floor");
  return ts;
}

}  // namespace artgen
