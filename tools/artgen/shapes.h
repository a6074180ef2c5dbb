// Shading helpers shared by the sheets and pictures: light comes from the
// upper left, as in most top-down role-playing games.
#pragma once

#include "canvas.h"

namespace artgen {

// Lambert light of a sphere normal (nx, ny) seen from the front, 0..1.
float SphereLight(float nx, float ny);

// Sets every colour-0 pixel that touches a drawn pixel to ink (4-neighbours,
// or 8 with diagonals).
void Outline(Canvas& c, uint8_t ink, bool diagonals = false);

// A leafy clump: an ellipse shaded as a sphere, roughened with small-scale
// noise so it reads as foliage. Shades go from lo to hi on the ramp.
struct Clump {
  float cx, cy, rx, ry;
};
void Foliage(Canvas& c, const std::vector<Clump>& clumps, Ramp r, float lo, float hi, int seed,
             float globalCx, float globalCy, float globalR);

// A smooth shaded ellipse (stone, pot, fruit).
void Ball(Canvas& c, float cx, float cy, float rx, float ry, Ramp r, float lo, float hi, float grain, int seed);

// Cylinder shading across x (barrels, trunks, posts): light on the left.
void Cylinder(Canvas& c, int x, int y, int w, int h, Ramp r, float lo, float hi);

// Darkens pixels of colour `on` inside an ellipse to `shadow` (cast shadows).
void ShadowEllipse(Canvas& c, float cx, float cy, float rx, float ry, uint8_t shadow);

// Replaces pixels of ramp `from` with the same level of ramp `to`.
void Recolour(Canvas& c, Ramp from, Ramp to);

}  // namespace artgen
