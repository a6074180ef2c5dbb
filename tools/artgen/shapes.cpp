/*
 * Shades, outlines and recolours shapes on a canvas of palette entries. The solid shapes turn a
 * pixel's position into a surface normal, get its light from SphereLight, spread that between the
 * shades lo and hi and let the ramp dither the result to an entry. The other functions work on the
 * entries directly, and two of them treat entry 0 or a ramp's range as the mark of what to change.
 * Radii and widths are divisors and must not be zero.
 */
#include "shapes.h"

#include <cmath>

namespace artgen {

float SphereLight(float nx, float ny) {
  float r2 = nx * nx + ny * ny;
  // Outside the unit circle there is no front-facing height, so nz becomes 0 and the root never
  // sees a negative number.
  float nz = r2 < 1 ? std::sqrt(1 - r2) : 0;
  // The vector's length is about 0.997, so the product needs no scaling. The centre of a sphere
  // gets 0.60, and the point (-0.5, -0.62) gets nearly 1.
  const float lx = -0.50f, ly = -0.62f, lz = 0.60f;
  float d = nx * lx + ny * ly + nz * lz;
  return Clampf(d, 0, 1);
}

void Outline(Canvas& c, uint8_t ink, bool diagonals) {
  // Neighbours are tested on this copy; on the canvas itself, fresh ink would count as drawn and
  // the outline would spread.
  Canvas src = c;
  for (int y = 0; y < c.H(); ++y)
    for (int x = 0; x < c.W(); ++x) {
      if (src.Get(x, y) != 0) continue;
      bool touch = false;
      for (int dy = -1; dy <= 1 && !touch; ++dy)
        for (int dx = -1; dx <= 1 && !touch; ++dx) {
          if (dx == 0 && dy == 0) continue;
          if (!diagonals && dx != 0 && dy != 0) continue;
          if (src.In(x + dx, y + dy) && src.Get(x + dx, y + dy) != 0) touch = true;
        }
      if (touch) c.Set(x, y, ink);
    }
}

void Foliage(Canvas& c, const std::vector<Clump>& clumps, Ramp r, float lo, float hi, int seed, float gcx,
             float gcy, float gr) {
  // Later clumps cover earlier ones, so their order in the list decides which lies in front.
  for (size_t k = 0; k < clumps.size(); ++k) {
    const Clump& q = clumps[k];
    for (int y = static_cast<int>(q.cy - q.ry) - 1; y <= static_cast<int>(q.cy + q.ry) + 1; ++y)
      for (int x = static_cast<int>(q.cx - q.rx) - 1; x <= static_cast<int>(q.cx + q.rx) + 1; ++x) {
        float fx = (static_cast<float>(x) + 0.5f - q.cx) / q.rx;
        float fy = (static_cast<float>(y) + 0.5f - q.cy) / q.ry;
        // Ragged rim: leaves stick out of the ellipse here and there.
        float rim = 1.0f + 0.22f * (ValueNoise(static_cast<float>(x), static_cast<float>(y), 2.2f, seed + 5) - 0.5f);
        // The rim lies between about 0.89 and 1.11 radii for noise in 0..1.
        if (fx * fx + fy * fy > rim * rim) continue;
        float local = SphereLight(fx, fy);
        float gx = (static_cast<float>(x) + 0.5f - gcx) / gr, gy = (static_cast<float>(y) + 0.5f - gcy) / gr;
        float global = SphereLight(Clampf(gx, -1, 1), Clampf(gy, -1, 1));
        float leaf = ValueNoise(static_cast<float>(x), static_cast<float>(y), 1.6f, seed + static_cast<int>(k)) - 0.5f;
        // Mixes the clump's own light with that of the whole crown, so the clumps read as one
        // rounded mass. With lo 1, hi 6, local 0.6 and global 0.8, s is 0.71 and the shade 4.55
        // before the leaf noise.
        float s = 0.45f * local + 0.55f * global;
        float shade = lo + (hi - lo) * s + leaf * 1.6f;
        c.Set(x, y, r.Dither(shade, x, y, 0.9f));
      }
  }
}

void Ball(Canvas& c, float cx, float cy, float rx, float ry, Ramp r, float lo, float hi, float grain, int seed) {
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      float fx = (static_cast<float>(x) + 0.5f - cx) / rx, fy = (static_cast<float>(y) + 0.5f - cy) / ry;
      if (fx * fx + fy * fy > 1.0f) continue;
      // The noise is centred on zero, so grain adds or takes at most half its value, and a grain
      // of 0 leaves the ellipse smooth.
      float n = grain * (ValueNoise(static_cast<float>(x), static_cast<float>(y), 1.5f, seed) - 0.5f);
      c.Set(x, y, r.Dither(lo + (hi - lo) * SphereLight(fx, fy) + n, x, y, 0.8f));
    }
}

void Cylinder(Canvas& c, int x, int y, int w, int h, Ramp r, float lo, float hi) {
  for (int i = 0; i < w; ++i) {
    // Maps column centres to -1..1: with w = 4 the first column gives -0.75. The light depends on
    // the column alone, so it is worked out once for each.
    float fx = (static_cast<float>(i) + 0.5f) / static_cast<float>(w) * 2 - 1;
    float s = SphereLight(fx, -0.1f);
    for (int j = 0; j < h; ++j) c.Set(x + i, y + j, r.Dither(lo + (hi - lo) * s, x + i, y + j, 0.7f));
  }
}

void ShadowEllipse(Canvas& c, float cx, float cy, float rx, float ry, uint8_t shadow) {
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      float fx = (static_cast<float>(x) + 0.5f - cx) / rx, fy = (static_cast<float>(y) + 0.5f - cy) / ry;
      // Covers whatever lies inside the ellipse, so draw the shadow before the object that casts
      // it.
      if (fx * fx + fy * fy <= 1.0f) c.Set(x, y, shadow);
    }
}

// Scales a pixel's level in one ramp to the other; between ramps of eight, level 5 stays 5. The
// divisor is held at 1 or more for a source ramp with a single entry.
void Recolour(Canvas& c, Ramp from, Ramp to) {
  for (auto& p : c.Pixels())
    if (p >= from.start && p < from.start + from.count)
      p = to.At(Clamp(p - from.start, 0, to.count - 1) * (to.count - 1) / std::max(1, from.count - 1));
}

}  // namespace artgen
