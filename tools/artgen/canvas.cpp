/*
 * Paints on an indexed canvas and supplies the shading, noise and random numbers that go with it.
 * Drawing ends in Canvas::Set, which ignores pixels outside the canvas, so shapes may hang over an
 * edge without clipping of their own. Noise is built from Hash, which depends on nothing but its
 * arguments, while Rng carries state and therefore depends on the order of its calls. Changing a
 * constant or the order of draws changes the resulting pixels.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace artgen {

void Canvas::Rect(int x, int y, int w, int h, uint8_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Canvas::Frame(int x, int y, int w, int h, uint8_t c) {
  HLine(x, x + w - 1, y, c);
  HLine(x, x + w - 1, y + h - 1, c);
  VLine(x, y, y + h - 1, c);
  VLine(x + w - 1, y, y + h - 1, c);
}

void Canvas::HLine(int x1, int x2, int y, uint8_t c) {
  if (x1 > x2) std::swap(x1, x2);
  for (int x = x1; x <= x2; ++x) Set(x, y, c);
}

void Canvas::VLine(int x, int y1, int y2, uint8_t c) {
  if (y1 > y2) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y) Set(x, y, c);
}

// Bresenham's line with both ends included. dy is kept negative so that one error term serves both
// axes and all directions. From (0,0) to (3,1) err starts at 3 - 1 = 2, and the pixels are (0,0),
// (1,0), (2,1), (3,1).
void Canvas::Line(int x1, int y1, int x2, int y2, uint8_t c) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x1, y1, c);
    if (x1 == x2 && y1 == y2) break;
    // e2 is taken once before either step, so both tests see the same error and a diagonal move
    // can happen in one round.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void Canvas::Blit(const Canvas& src, int dx, int dy, bool masked) {
  for (int y = 0; y < src.H(); ++y)
    for (int x = 0; x < src.W(); ++x) {
      uint8_t c = src.Get(x, y);
      if (masked && c == 0) continue;
      Set(dx + x, dy + y, c);
    }
}

// Parts of the rectangle outside the canvas come out as colour 0, because Get returns 0 there.
Canvas Canvas::Crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.Set(i, j, Get(x + i, y + j));
  return out;
}

Canvas Canvas::FlipH() const {
  Canvas out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) out.Set(w_ - 1 - x, y, Get(x, y));
  return out;
}

uint8_t Ramp::At(int level) const { return static_cast<uint8_t>(start + Clamp(level, 0, count - 1)); }

float Bayer4(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Adding 0.5 centres the thresholds: they run from 0.03125 to 0.96875 and average 0.5, so
  // dithering does not shift the mean shade. The & 3 also wraps negative coordinates correctly.
  return (static_cast<float>(m[y & 3][x & 3]) + 0.5f) / 16.0f;
}

// With shade 3.5 and strength 1 the floor is taken of 4 + t, where t lies within about -0.47 to
// 0.47, so half the pixels get level 3 and half level 4.
uint8_t Ramp::Dither(float shade, int x, int y, float strength) const {
  float t = (Bayer4(x, y) - 0.5f) * strength;
  return At(static_cast<int>(std::floor(shade + t + 0.5f)));
}

uint32_t Hash(int a, int b, int c, int d) {
  uint32_t h = 2166136261u;
  for (int v : {a, b, c, d}) {
    h ^= static_cast<uint32_t>(v);
    h *= 16777619u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
  }
  return h;
}

float Hash01(int a, int b, int c, int d) {
  // 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(Hash(a, b, c, d) & 0xFFFFFF) / static_cast<float>(0x1000000);
}

static float Fade(float t) { return t * t * (3.0f - 2.0f * t); }

// The % operator keeps the sign of a, so the second step is needed: Mod(-1, 4) is 3.
static int Mod(int a, int m) { return ((a % m) + m) % m; }

// Blends four hashed lattice corners. Wrapping the indices makes the pattern repeat: cell 5 and
// period 20 give n = 4, so corner 4 is corner 0 again. The period must be at least one cell, or n
// is 0 and Mod divides by zero.
float PeriodicNoise(float x, float y, int cell, int period, int seed) {
  int n = period / cell;
  float fx = x / static_cast<float>(cell), fy = y / static_cast<float>(cell);
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  float tx = Fade(fx - static_cast<float>(ix)), ty = Fade(fy - static_cast<float>(iy));
  auto v = [&](int i, int j) { return Hash01(Mod(i, n), Mod(j, n), seed, cell); };
  float a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
  float b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
  return a + (b - a) * ty;
}

float TileNoise(float x, float y, int seed) {
  return 0.5f * PeriodicNoise(x, y, 10, 20, seed) + 0.3f * PeriodicNoise(x, y, 5, 20, seed + 1) +
         0.2f * PeriodicNoise(x, y, 2, 20, seed + 2);
}

float ValueNoise(float x, float y, float cell, int seed) {
  float fx = x / cell, fy = y / cell;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  float tx = Fade(fx - static_cast<float>(ix)), ty = Fade(fy - static_cast<float>(iy));
  auto v = [&](int i, int j) { return Hash01(i, j, seed, 77); };
  float a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
  float b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
  return a + (b - a) * ty;
}

float Fbm(float x, float y, float cell, int octaves, int seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(x, y, cell, seed + o * 31);
    norm += amp;
    amp *= 0.5f;
    cell *= 0.5f;
  }
  // Dividing by the summed weights keeps the range at 0 to 1; three octaves sum to 0.875. At least
  // one octave is needed, otherwise this is 0 / 0.
  return sum / norm;
}

// A xorshift step. State 0 would stay 0 for good, which is why the constructor replaces a zero
// seed.
uint32_t Rng::Next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

// Needs hi >= lo. Int(3, 6) takes the remainder by 4 and yields 3 to 6.
int Rng::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

float Rng::Unit() { return static_cast<float>(Next() & 0xFFFFFF) / static_cast<float>(0x1000000); }

void Stamp(Canvas& c, int x, int y, const std::vector<std::string>& rows, const std::vector<Key>& key, bool mirror) {
  for (size_t j = 0; j < rows.size(); ++j) {
    const std::string& r = rows[j];
    int w = static_cast<int>(r.size());
    for (int i = 0; i < w; ++i) {
      char ch = r[static_cast<size_t>(i)];
      for (const Key& k : key)
        if (k.ch == ch) {
          // Mirroring uses the width of the row itself: in a row of 5, character 0 lands at x + 4.
          // Rows of unequal length therefore do not share one axis.
          c.Set(x + (mirror ? w - 1 - i : i), y + static_cast<int>(j), k.index);
          break;
        }
    }
  }
}

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
float Clampf(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
// The edges must differ. With e0 above e1 the curve falls instead of rising.
float Smooth(float e0, float e1, float x) {
  float t = Clampf((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
int RoundI(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace artgen
