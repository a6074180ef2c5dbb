/*
 * Draws the 20 x 20 ground tiles in entries of the Game palette. FullTile picks a painter for a
 * tile of one terrain, and TransitionTile blends a terrain with grass according to four corner
 * bits. A transition first gets a mask holding each pixel's signed distance to the border, then
 * takes the pixel from the terrain or from the grass and repaints narrow bands along the border as
 * shore, lip or shadow. Details are placed by hashing constant seeds, and the one lasting piece of
 * state is the table of paving seeds, filled on first use.
 */
#include "terrain.h"

#include <cmath>
#include <vector>

#include "palette.h"
#include "shapes.h"

namespace artgen {

namespace {

// Changing this is not enough to resize the tiles: Seeds, WaterBase and CanopyBase also spell out
// 20, and many details sit at fixed positions.
constexpr int N = 20;
// The remainder keeps the sign in C++, so -1 needs the extra N to come out as 19.
int Wrap(int v) { return ((v % N) + N) % N; }
float F(int v) { return static_cast<float>(v); }

void SetWrap(Canvas& c, int x, int y, uint8_t v) { c.Set(Wrap(x), Wrap(y), v); }

// ---- grass -------------------------------------------------------------

Canvas GrassBase() {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float n = TileNoise(F(x), F(y), 7);
      c.Set(x, y, ramp::kGrass.Dither(2.1f + 2.2f * n, x, y, 1.0f));
    }
  return c;
}

// Short blades: a light tip over a mid stroke with a dark root, wrapping
// around the tile so plain grass repeats without seams.
void Blades(Canvas& c, int seed, int count, float lift = 0) {
  // Blade i depends on the seed and i but not on the count, so a smaller count gives the first
  // blades of the same layout: grass variants 2 and 3 reuse six of the ten in variant 0.
  for (int i = 0; i < count; ++i) {
    int bx = static_cast<int>(Hash(seed, i, 1) % N), by = static_cast<int>(Hash(seed, i, 2) % N);
    int lean = static_cast<int>(Hash(seed, i, 3) % 3) - 1;
    // Level 5 or 6 without lift; the stroke below is two levels darker. The clamp holds the tip
    // within the ramp when lift is used.
    int tip = Clamp(RoundI(5 + lift + Hash01(seed, i, 4)), 0, 7);
    SetWrap(c, bx, by, ramp::kGrass.At(tip));
    SetWrap(c, bx + (lean > 0 ? 1 : 0), by + 1, ramp::kGrass.At(tip - 2));
    SetWrap(c, bx + lean, by + 2, ramp::kGrass.At(1));
  }
}

// A cross of five pixels, lit above and on the left, with a shadow pixel at its lower right. It
// does not wrap, so x and y have to stay within 1..18.
void Flower(Canvas& c, int x, int y, uint8_t petal, uint8_t petalDark, uint8_t centre) {
  c.Set(x, y - 1, petal);
  c.Set(x - 1, y, petal);
  c.Set(x + 1, y, petalDark);
  c.Set(x, y + 1, petalDark);
  c.Set(x, y, centre);
  c.Set(x + 1, y + 1, ramp::kGrass.At(1));
}

// Reaches two pixels right and down from x, y and does not wrap, so both can be at most 17.
void Pebble(Canvas& c, int x, int y, Ramp r) {
  c.Set(x, y, r.At(6));
  c.Set(x + 1, y, r.At(4));
  c.Set(x, y + 1, r.At(3));
  c.Set(x + 1, y + 1, r.At(2));
  c.Set(x + 2, y + 1, ramp::kGrass.At(0));
  c.Set(x + 1, y + 2, ramp::kGrass.At(1));
}

// ---- dirt ----------------------------------------------------------------

Canvas DirtBase(int variant) {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float n = TileNoise(F(x), F(y), 21);
      c.Set(x, y, ramp::kDirt.Dither(3.0f + 1.8f * n, x, y, 1.0f));
    }
  int stones = variant == 0 ? 4 : 8;
  for (int i = 0; i < stones; ++i) {
    // Positions are 1..17, so a 2 x 2 stone ends at 18 at the latest and leaves the tile's outer
    // ring free; no stone is cut at a seam.
    int x = 1 + static_cast<int>(Hash(31, variant, i) % 17), y = 1 + static_cast<int>(Hash(32, variant, i) % 17);
    c.Set(x, y, ramp::kDirt.At(6));
    c.Set(x + 1, y, ramp::kDirt.At(5));
    c.Set(x, y + 1, ramp::kDirt.At(1));
    c.Set(x + 1, y + 1, ramp::kDirt.At(1));
  }
  if (variant == 1) {
    // A dry crack.
    for (auto [x, y] : {std::pair{5, 12}, std::pair{6, 12}, std::pair{7, 13}, std::pair{8, 13}, std::pair{9, 14}})
      c.Set(x, y, ramp::kDirt.At(1));
  }
  return c;
}

// ---- cobble --------------------------------------------------------------

// Cobbles: cells of a Voronoi pattern on jittered seeds that repeat every
// 20 pixels, so the paving tiles seamlessly. Joints lie where a pixel is
// nearly as close to a second seed as to its own.
struct Stone {
  int id;
  float cx, cy;  // seed position (may lie outside the tile for wrapped seeds)
  float edge;    // distance to the nearest joint, in pixels
  float lx, ly;  // unit vector from the seed to the pixel
};

struct Seed {
  float x, y;
  int id;
};

// Nine seeds on a 3 x 3 grid, built once and then shared. The ids 0..8 give each stone a shade of
// its own.
const std::vector<Seed>& Seeds() {
  static const std::vector<Seed> seeds = [] {
    std::vector<Seed> s;
    const int cols = 3, rows = 3;
    const float step = 20.0f / 3.0f;
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < cols; ++i) {
        // The middle row is shifted by half a step so the joints do not line up. A seed may end up
        // past the tile's edge, up to 2.75 x 6.67 + 3.33 = 21.7; that is fine because StoneAt also
        // looks at copies one tile away.
        float x = (static_cast<float>(i) + 0.25f + 0.5f * Hash01(i, j, 141)) * step + F(j % 2) * step * 0.5f;
        float y = (static_cast<float>(j) + 0.3f + 0.4f * Hash01(i, j, 142)) * step;
        s.push_back({x, y, j * cols + i});
      }
    return s;
  }();
  return seeds;
}

// Finds the nearest and second nearest seed to a pixel among the nine seeds and their copies in
// the eight neighbouring tiles. The copies make stones continue across a seam.
Stone StoneAt(int px, int py) {
  float x = F(px) + 0.5f, y = F(py) + 0.5f;
  float best = 1e9f, second = 1e9f;
  Stone st{0, 0, 0, 0, 0, 0};
  for (const Seed& sd : Seeds())
    for (int oy = -N; oy <= N; oy += N)
      for (int ox = -N; ox <= N; ox += N) {
        float sx = sd.x + F(ox), sy = sd.y + F(oy);
        // Slightly wider than tall, as paving seen from above and south.
        float dx = (x - sx) * 0.9f, dy = (y - sy) * 1.1f;
        float d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
          // The old best has to move to second before it is replaced, or the runner-up would be
          // lost.
          second = best;
          best = d;
          st.id = sd.id;
          st.cx = sx;
          st.cy = sy;
          // A pixel exactly on its seed has no direction; it gets 0 and no division by zero.
          st.lx = d > 0 ? dx / d : 0;
          st.ly = d > 0 ? dy / d : 0;
        } else if (d < second) {
          second = d;
        }
      }
  // Half the difference is the distance to the line midway between the two seeds, measured along
  // the line that joins them: 2 and 5 give 1.5.
  st.edge = (second - best) * 0.5f;
  return st;
}

// The variant changes the shade of the stones but not their layout, so tiles of both variants fit
// side by side.
uint8_t CobblePixel(int x, int y, int variant) {
  Stone s = StoneAt(x, y);
  float base = 3.4f + 1.0f * (Hash01(s.id, variant, 9) - 0.5f) + 0.5f * (TileNoise(F(x), F(y), 41) - 0.5f);
  // Pixels within 0.55 of the midline form the joint, darkest at its centre.
  if (s.edge < 0.55f) return ramp::kSand.At(s.edge < 0.3f ? 0 : 1);
  // 1 at the joint, falling to 0 at 1.8 pixels further in, so the crown keeps the base shade.
  float rim = Clampf(1.0f - (s.edge - 0.55f) / 1.8f, 0, 1);
  // Toward the seed is the crown of the stone; its rim catches light on the
  // upper left and falls into shade on the lower right.
  float lit = -(s.lx * 0.6f + s.ly * 0.8f);
  float shade = base + rim * 1.5f * lit;
  return ramp::kSand.Dither(shade, x, y, 0.45f);
}

Canvas CobbleBase(int variant) {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) c.Set(x, y, CobblePixel(x, y, variant));
  if (variant == 1) {
    // A few worn, darker stones and a tuft of grass in a joint.
    c.Set(4, 14, ramp::kGrass.At(4));
    c.Set(5, 14, ramp::kGrass.At(3));
    c.Set(16, 4, ramp::kGrass.At(4));
  }
  return c;
}

// ---- water ---------------------------------------------------------------

Canvas WaterBase(int variant) {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float n = TileNoise(F(x), F(y), 51);
      // 6.2832 is a full turn: one cycle across the tile and two down it, so the wave closes at
      // the seams.
      float wave = 0.25f * std::sin(F(x) * 6.2832f / 20.0f + F(y) * 6.2832f / 10.0f);
      c.Set(x, y, ramp::kWater.Dither(2.3f + 1.4f * n + wave, x, y, 0.7f));
    }
  // Ripples: short bright strokes with a dark line under them.
  int count = 3;
  for (int i = 0; i < count; ++i) {
    // Rows 1..18 leave room for the dark line below the stroke; columns may run over the edge and
    // wrap.
    int x = static_cast<int>(Hash(61, i, variant) % N), y = 1 + static_cast<int>(Hash(62, i, variant) % 18);
    int len = 2 + static_cast<int>(Hash(63, i, variant) % 4);
    for (int k = 0; k < len; ++k) {
      // Both ends of a stroke are a level dimmer than its middle. The dark line sits one pixel
      // lower and to the right.
      SetWrap(c, x + k, y, ramp::kWater.At(k == 0 || k == len - 1 ? 5 : 6));
      SetWrap(c, x + k + 1, y + 1, ramp::kWater.At(1));
    }
  }
  if (variant == 1) {
    for (auto [x, y] : {std::pair{5, 6}, std::pair{14, 13}}) {
      c.Set(x, y, ramp::kWater.At(7));
      c.Set(x - 1, y, ramp::kWater.At(6));
      c.Set(x + 1, y, ramp::kWater.At(6));
      c.Set(x, y - 1, ramp::kWater.At(6));
      c.Set(x, y + 1, ramp::kWater.At(6));
    }
  }
  return c;
}

// ---- forest canopy -------------------------------------------------------

Canvas CanopyBase() {
  Canvas c(N, N);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) c.Set(x, y, ramp::kLeaf.Dither(0.6f + 0.8f * TileNoise(F(x), F(y), 71), x, y));
  // Clumps wrap around the tile; drawn top to bottom so lower ones overlap.
  struct B {
    float x, y, r;
  };
  const std::vector<B> blobs = {{4, 3, 6.5f}, {15, 2, 6}, {10, 8, 6.5f}, {0, 11, 6}, {19, 11, 6},
                                {5, 16, 6.5f}, {15, 17, 6.5f}};
  // Gives each clump its own leaf noise; the rim noise is shared by them all.
  int k = 0;
  for (const B& b : blobs) {
    for (int oy = -N; oy <= N; oy += N)
      for (int ox = -N; ox <= N; ox += N) {
        // Each clump is painted at nine offsets, so the part that leaves the tile on one side
        // comes in on the other.
        float cx = b.x + F(ox), cy = b.y + F(oy);
        for (int y = 0; y < N; ++y)
          for (int x = 0; x < N; ++x) {
            float fx = (F(x) + 0.5f - cx) / b.r, fy = (F(y) + 0.5f - cy) / (b.r * 0.9f);
            // This noise repeats every 20 pixels, as the clumps do, so a ragged rim also meets
            // itself across the seam.
            float rim = 1.0f + 0.2f * (PeriodicNoise(F(x), F(y), 2, 20, 75) - 0.5f);
            if (fx * fx + fy * fy > rim * rim) continue;
            float leaf = PeriodicNoise(F(x), F(y), 2, 20, 76 + k) - 0.5f;
            float shade = 1.3f + 4.6f * SphereLight(fx, fy) + 1.5f * leaf;
            c.Set(x, y, ramp::kLeaf.Dither(shade, x, y, 0.9f));
          }
      }
    ++k;
  }
  return c;
}

// ---- transitions -----------------------------------------------------------

struct Mask {
  // All four arrays are indexed row first, [y][x].
  float m[N][N];   // > 0.5 inside the terrain
  float d[N][N];   // signed distance to the border in pixels, > 0 inside
  float gy[N][N];  // vertical gradient of the corner blend (> 0: terrain lies below)
  float gx[N][N];
};

// Corner bits: 1 is upper left, 2 upper right, 4 lower left and 8 lower right. Roughness is the
// strength of the noise that frays the border. The noise does not depend on the corners, so it
// displaces the border in the same way on each tile made with the same seed.
Mask MakeMask(int corners, int seed, float roughness) {
  Mask k{};
  float c00 = (corners & 1) ? 1.f : 0.f, c10 = (corners & 2) ? 1.f : 0.f;
  float c01 = (corners & 4) ? 1.f : 0.f, c11 = (corners & 8) ? 1.f : 0.f;
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float u = (F(x) + 0.5f) / N, v = (F(y) + 0.5f) / N;
      // Blends the corners linearly, so b runs from 0 to 1 and the border lies at 0.5.
      float b = c00 * (1 - u) * (1 - v) + c10 * u * (1 - v) + c01 * (1 - u) * v + c11 * u * v;
      float dbu = (c10 - c00) * (1 - v) + (c11 - c01) * v;
      float dbv = (c01 - c00) * (1 - u) + (c11 - c10) * u;
      // The gradient is per tile; dividing by N makes it per pixel.
      float g = std::sqrt(dbu * dbu + dbv * dbv) / N;
      float n = roughness * (TileNoise(F(x), F(y), seed) - 0.5f);
      k.m[y][x] = b + n;
      // Dividing by the gradient turns the blend into pixels. With both upper corners set, row 4
      // has b = 0.775 and a gradient of 0.05, so without noise it lies 5.5 pixels inside. Where
      // the blend is flat, as with all corners equal, a fixed 10 stands in for the distance, which
      // is beyond the border bands.
      k.d[y][x] = g > 1e-4f ? (b + n - 0.5f) / g : (b > 0.5f ? 10.f : -10.f);
      k.gy[y][x] = dbv;
      k.gx[y][x] = dbu;
    }
  return k;
}

Canvas DirtTransition(int corners) {
  Mask k = MakeMask(corners, 101, 0.34f);
  Canvas a = DirtBase(0), b = GrassBase(), out(N, N);
  // The blades go on before the mixing, so the dirt cuts them off at the border.
  Blades(b, 3, 8);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float d = k.d[y][x];
      if (d > 0) {
        uint8_t p = a.Get(x, y);
        if (d < 1.0f) p = ramp::kDirt.At(2);
        else if (d < 2.0f) p = ramp::kDirt.Dither(2.6f, x, y);
        out.Set(x, y, p);
      } else {
        uint8_t p = b.Get(x, y);
        // The hash picks level 4 or 5 for each pixel, so the light lip of the grass looks uneven.
        if (d > -1.0f) p = ramp::kGrass.At(5 - (Hash(x, y, corners) % 2 ? 0 : 1));
        else if (d > -2.0f) p = ramp::kGrass.At(3);
        out.Set(x, y, p);
      }
    }
  return out;
}

Canvas CobbleTransition(int corners) {
  Mask k = MakeMask(corners, 111, 0.34f);
  Canvas b = GrassBase(), out(N, N);
  Blades(b, 4, 8);
  // A stone is laid where the border runs through its middle, cut by the
  // border elsewhere, so the edge of the paving is ragged but not toothed.
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      Stone s = StoneAt(x, y);
      // The stone's seed may lie in a neighbouring tile; the nearest pixel inside this one then
      // stands for it.
      int mx = Clamp(static_cast<int>(s.cx), 0, N - 1), my = Clamp(static_cast<int>(s.cy), 0, N - 1);
      // Weighs the pixel against its stone's centre, so stones tend to stay whole: a pixel at 0.45
      // whose seed is at 0.7 gets 0.56 and is still paved.
      float m = 0.55f * k.m[y][x] + 0.45f * k.m[my][mx];
      out.Set(x, y, m > 0.5f ? CobblePixel(x, y, 0) : b.Get(x, y));
    }
  // Shadow of the grass rim on the stones and a dark joint around them.
  Canvas src = out;
  auto isGrass = [&](uint8_t p) { return p >= ramp::kGrass.start && p < ramp::kGrass.start + 8; };
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      uint8_t p = src.Get(x, y);
      bool grass = isGrass(p);
      bool border = false;
      for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        int nx = x + dx, ny = y + dy;
        // Neighbours outside the tile are skipped, so no dark line forms along its edges.
        if (nx < 0 || ny < 0 || nx >= N || ny >= N) continue;
        if (isGrass(src.Get(nx, ny)) != grass) border = true;
      }
      if (!border) continue;
      // Both sides of the border darken, one pixel each. The test reads the copy, so pixels
      // already darkened do not count.
      out.Set(x, y, grass ? ramp::kGrass.At(1) : ramp::kSand.At(1));
    }
  return out;
}

Canvas WaterTransition(int corners) {
  Mask k = MakeMask(corners, 121, 0.30f);
  Canvas a = WaterBase(0), b = GrassBase(), out(N, N);
  Blades(b, 5, 8);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float d = k.d[y][x];
      // With both lower corners set the vertical gradient is 1 and the shore is a steep bank; with
      // both upper ones it is -1 and the shore is flat.
      bool waterBelow = k.gy[y][x] > 0.3f;  // land above the water: its bank faces us
      if (d > 0) {
        uint8_t p = a.Get(x, y);
        // Water darkens under a bank and brightens at a flat shore.
        if (d < 1.0f) p = ramp::kWater.At(waterBelow ? 1 : 6);
        else if (d < 2.0f) p = ramp::kWater.At(waterBelow ? 2 : 4);
        else if (d < 3.5f) p = ramp::kWater.Dither(1.7f, x, y);
        out.Set(x, y, p);
      } else {
        uint8_t p = b.Get(x, y);
        // The bands run outward from the water: a dark foot, two lighter shades of earth up to 4
        // pixels out, then a bright lip of grass.
        if (waterBelow) {
          // An earthen bank face under the grass edge.
          if (d > -1.0f) p = ramp::kDirt.At(1);
          else if (d > -2.5f) p = ramp::kDirt.Dither(2.5f, x, y);
          else if (d > -4.0f) p = ramp::kDirt.Dither(4.0f, x, y);
          else if (d > -5.0f) p = ramp::kGrass.At(5);
        } else {
          // A flat shore gets a strip of sand 2.2 pixels wide and a dark line where the grass
          // begins.
          if (d > -1.2f) p = ramp::kSand.At(4);
          else if (d > -2.2f) p = ramp::kSand.At(2);
          else if (d > -3.0f) p = ramp::kGrass.At(1);
        }
        out.Set(x, y, p);
      }
    }
  return out;
}

Canvas ForestTransition(int corners) {
  Mask k = MakeMask(corners, 131, 0.42f);
  Canvas a = CanopyBase(), b = GrassBase(), out(N, N);
  Blades(b, 6, 8);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      float d = k.d[y][x];
      if (d > 0) {
        uint8_t p = a.Get(x, y);
        if (d < 1.0f) p = kInkGreen;
        out.Set(x, y, p);
      } else {
        uint8_t p = b.Get(x, y);
        // Canopy to the north throws a deep shadow of 4.5 pixels on the grass; other sides get
        // 1.5.
        bool canopyAbove = k.gy[y][x] < -0.3f;
        if (canopyAbove && d > -4.5f) p = ramp::kGrass.At(d > -2.5f ? 0 : 1);
        else if (d > -1.5f) p = kShadowGrass;
        out.Set(x, y, p);
      }
    }
  // Trunks under a canopy edge that faces south.
  for (int tx : {4, 13}) {
    for (int y = 1; y < N; ++y) {
      // Looks down the column for the first grass pixel directly below canopy, on a border that
      // faces south. The scan starts at row 1 because the test reads the row above.
      if (k.d[y][tx] > 0 || k.d[y - 1][tx] <= 0 || k.gy[y][tx] > -0.3f) continue;
      // A trunk is up to four rows high and is cut off at the tile's lower edge; its shadow is
      // drawn if a row is left for it.
      for (int j = 0; j < 4 && y + j < N; ++j) {
        out.Set(tx - 1, y + j, ramp::kWood.At(3));
        out.Set(tx, y + j, ramp::kWood.At(2));
        out.Set(tx + 1, y + j, ramp::kWood.At(1));
      }
      if (y + 4 < N) {
        out.Set(tx - 1, y + 4, kShadowGrass);
        out.Set(tx, y + 4, kShadowGrass);
        out.Set(tx + 1, y + 4, kShadowGrass);
      }
      // One trunk for each column is enough.
      break;
    }
  }
  return out;
}

}  // namespace

const char* TerrainName(Terrain t) {
  switch (t) {
    case Terrain::Grass: return "Grass";
    case Terrain::Dirt: return "Dirt";
    case Terrain::Cobble: return "Cobble";
    case Terrain::Water: return "Water";
    case Terrain::Forest: return "Forest";
  }
  return "?";
}

Canvas GrassTile(int variant) {
  // The variants start from the same base, so they join without a visible change of ground;
  // variant 6 paints its own over it. An unknown variant returns the bare base without blades.
  Canvas c = GrassBase();
  switch (variant) {
    case 0: Blades(c, 1, 10); break;
    case 1: Blades(c, 2, 12); break;
    case 2:
      Blades(c, 1, 6);
      for (int i = 0; i < 3; ++i) {
        // Positions 3..16 keep the whole tuft inside the tile, since it is set without wrapping.
        int x = 3 + static_cast<int>(Hash(81, i) % 14), y = 3 + static_cast<int>(Hash(82, i) % 14);
        c.Set(x, y, ramp::kGrass.At(6));
        c.Set(x - 1, y + 1, ramp::kGrass.At(5));
        c.Set(x + 1, y + 1, ramp::kGrass.At(5));
        c.Set(x, y + 1, ramp::kGrass.At(3));
        c.Set(x, y + 2, ramp::kGrass.At(1));
      }
      break;
    case 3:
      Blades(c, 1, 6);
      Flower(c, 4, 5, ramp::kRed.At(6), ramp::kRed.At(4), ramp::kYellow.At(7));
      Flower(c, 14, 3, ramp::kYellow.At(7), ramp::kYellow.At(5), ramp::kFire.At(3));
      Flower(c, 10, 12, ramp::kRed.At(6), ramp::kRed.At(4), ramp::kYellow.At(7));
      Flower(c, 3, 16, ramp::kYellow.At(7), ramp::kYellow.At(5), ramp::kFire.At(3));
      Flower(c, 16, 15, ramp::kRed.At(6), ramp::kRed.At(4), ramp::kYellow.At(7));
      break;
    case 4:
      Blades(c, 2, 6);
      Flower(c, 5, 4, 15, 12, ramp::kYellow.At(6));
      Flower(c, 15, 7, ramp::kPurple.At(6), ramp::kPurple.At(4), 15);
      Flower(c, 9, 14, 15, 12, ramp::kYellow.At(6));
      Flower(c, 3, 11, ramp::kPurple.At(6), ramp::kPurple.At(4), 15);
      Flower(c, 15, 16, 15, 12, ramp::kYellow.At(6));
      break;
    case 5:
      Blades(c, 3, 6);
      Pebble(c, 4, 6, ramp::kStone);
      Pebble(c, 13, 12, ramp::kStone);
      Pebble(c, 7, 15, ramp::kStone);
      break;
    case 6:
      // Tall meadow grass: many light blades over a darker ground.
      for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) c.Set(x, y, ramp::kGrass.Dither(1.6f + 1.6f * TileNoise(F(x), F(y), 9), x, y));
      for (int i = 0; i < 26; ++i) {
        int bx = static_cast<int>(Hash(91, i) % N), by = static_cast<int>(Hash(92, i) % N);
        int h = 3 + static_cast<int>(Hash(93, i) % 2);
        // Each blade darkens from level 6 at the tip, to 3 when it is four rows high. Odd blades
        // have their tip bent one pixel to the right.
        for (int j = 0; j < h; ++j) SetWrap(c, bx + (j == 0 ? (i % 2) : 0), by + j, ramp::kGrass.At(Clamp(6 - j, 2, 7)));
        SetWrap(c, bx, by + h, ramp::kGrass.At(0));
      }
      break;
    case 7:
      Blades(c, 4, 6);
      for (auto [x, y] : {std::pair{5, 5}, std::pair{14, 9}, std::pair{8, 15}}) {
        c.Set(x, y, ramp::kGrass.At(6));
        c.Set(x + 1, y, ramp::kGrass.At(5));
        c.Set(x, y + 1, ramp::kGrass.At(5));
        c.Set(x + 1, y + 1, ramp::kGrass.At(4));
        c.Set(x + 2, y + 1, ramp::kGrass.At(1));
        c.Set(x + 1, y + 2, ramp::kGrass.At(1));
      }
      break;
    default: break;
  }
  return c;
}

Canvas FullTile(Terrain t, int variant) {
  switch (t) {
    case Terrain::Grass: return GrassTile(variant);
    case Terrain::Dirt: return DirtBase(variant);
    case Terrain::Cobble: return CobbleBase(variant);
    case Terrain::Water: return WaterBase(variant);
    // The canopy has one form, so the variant is ignored.
    case Terrain::Forest: return CanopyBase();
  }
  // A value outside the enum gives an untouched canvas.
  return Canvas(N, N);
}

// Corners 15 gives the terrain without a border and 0 plain grass with blades. Grass has no
// transition to itself and falls through to its first variant.
Canvas TransitionTile(Terrain t, int corners) {
  switch (t) {
    case Terrain::Dirt: return DirtTransition(corners);
    case Terrain::Cobble: return CobbleTransition(corners);
    case Terrain::Water: return WaterTransition(corners);
    case Terrain::Forest: return ForestTransition(corners);
    case Terrain::Grass: break;
  }
  return GrassTile(0);
}

// Water and forest block once two of the four corners are set: 3 blocks, 8 does not, and a
// diagonal pair such as 9 blocks too. Dirt and cobble stay walkable with any corners.
bool TransitionBlocks(Terrain t, int corners) {
  int n = 0;
  for (int b = 0; b < 4; ++b) n += (corners >> b) & 1;
  if (t == Terrain::Water || t == Terrain::Forest) return n >= 2;
  return false;
}

}  // namespace artgen
