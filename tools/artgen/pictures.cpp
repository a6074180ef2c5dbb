/*
 * Paints three 320 x 200 pictures in palette entries, layer over layer from back to front on one
 * canvas. Title and menu share a night landscape: sky, stars, moon, two ranges, castle and tree
 * line, then a lake that mirrors what is already above the horizon, then pines in front of it, so
 * the order of those calls matters. Big lettering starts as a 0/1 mask in the game font, is
 * doubled in size and is then painted in passes over the scenery. The status picture is built from
 * framed panels on a patterned ground and ends with a check that throws if a pixel uses an entry
 * the game drives itself. Noise and random positions come from constant seeds.
 */
#include "pictures.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>

#include "font.h"
#include "shapes.h"

namespace artgen {

namespace {

float F(int v) { return static_cast<float>(v); }

constexpr Ramp kSky = kSkyRamp;
// First row of the lake; rows 0..137 hold sky and land. The ranges and the castle hill run two
// rows past this line, and Lake later paints over the surplus.
constexpr int kHorizon = 138;

// ---- lettering ---------------------------------------------------------------

// Text as a 0/1 mask in the game font, letters packed tighter than the game
// packs them (each advances by its own width plus one).
Canvas TextMask(const std::string& s) {
  // Fourteen rows: a blank one on top, nine glyph rows, three for the descender shift and a blank
  // one at the bottom.
  Canvas m(static_cast<int>(s.size()) * 9 + 2, 14);
  int x = 1;
  for (char ch : s) {
    Glyph g = GlyphOf(static_cast<unsigned char>(ch));
    int d = IsDescender(ch) ? 3 : 0;
    // Stays -1 for a glyph without ink, which then advances by a single pixel unless it is a
    // space.
    int right = -1;
    for (int c = 0; c < 9; ++c)
      for (int r = 0; r < 9; ++r)
        if (g[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
          m.Set(x + c, 1 + r + d, 1);
          right = std::max(right, c);
        }
    // Leaves one blank column after the rightmost ink: with ink up to column 6 the next letter
    // starts at x + 8. A space has no ink to measure, so it gets a fixed 4.
    x += ch == ' ' ? 4 : right + 2;
  }
  return m.Crop(0, 0, x + 1, 14);
}

// The Scale2x rule: doubles a mask and rounds its diagonal steps.
Canvas Scale2x(const Canvas& s) {
  Canvas o(s.W() * 2, s.H() * 2);
  for (int y = 0; y < s.H(); ++y)
    for (int x = 0; x < s.W(); ++x) {
      // Here a is the pixel above, b right, c left and d below. On the rim these reads go outside
      // the canvas.
      uint8_t p = s.Get(x, y), a = s.Get(x, y - 1), b = s.Get(x + 1, y), c = s.Get(x - 1, y), d = s.Get(x, y + 1);
      // A quarter takes its neighbours' value when the two neighbours on its corner agree and
      // differ from the opposite ones. An empty pixel with ink above and to the left, and none
      // right or below, gets its upper-left quarter filled and keeps the other three empty, which
      // turns a stair step into a slope.
      o.Set(2 * x, 2 * y, (c == a && c != d && a != b) ? a : p);
      o.Set(2 * x + 1, 2 * y, (a == b && a != c && b != d) ? b : p);
      o.Set(2 * x, 2 * y + 1, (d == c && d != b && c != a) ? c : p);
      o.Set(2 * x + 1, 2 * y + 1, (b == d && b != a && d != c) ? d : p);
    }
  return o;
}

// Thickens strokes by one pixel up and to the left: an empty pixel is set if its right, lower or
// lower-right neighbour has ink. It tests the source and writes to the copy, so new ink does not
// spread further within the pass.
Canvas Dilate(const Canvas& s) {
  Canvas o = s;
  for (int y = 0; y < s.H(); ++y)
    for (int x = 0; x < s.W(); ++x)
      if (s.Get(x, y) == 0 && (s.Get(x + 1, y) || s.Get(x, y + 1) || s.Get(x + 1, y + 1))) o.Set(x, y, 1);
  return o;
}

// Big lettering: a mask scaled by 2^levels, then filled with a vertical
// gradient, lit along its upper edges, outlined and given a drop shadow.
struct LetterStyle {
  // Callers fill this struct by position, so moving a field would swap colours between the parts
  // of the letters.
  Ramp fill;
  float top, bottom;  // fill shades at the top and the bottom of the letters
  uint8_t edge;       // outline
  uint8_t outer;      // second outline
  uint8_t shadow;
  uint8_t light;
};

// The mask is 14 x 2^levels rows high: 28 for one level, 56 for two. Bold comes after the scaling,
// so it adds one pixel at the final size; before it, the extra pixel would be doubled along with
// the strokes.
Canvas BigMask(const std::string& s, int levels, bool bold) {
  Canvas m = TextMask(s);
  for (int i = 0; i < levels; ++i) m = Scale2x(m);
  if (bold) m = Dilate(m);
  return m;
}

// Takes the position of the mask's corner, not of its ink. The passes overlap, and each later one
// covers part of the one before: shadow, then the two outlines, then the face.
void DrawLetters(Canvas& c, const Canvas& mask, int x0, int y0, const LetterStyle& st) {
  // The start values are reversed so that the first ink pixel sets both. With an empty mask they
  // stay reversed, which does no harm because no pixel reaches the face pass.
  int top = mask.H(), bottom = 0;
  for (int y = 0; y < mask.H(); ++y)
    for (int x = 0; x < mask.W(); ++x)
      if (mask.Get(x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  auto ink = [&](int x, int y) { return mask.Get(x, y) != 0; };
  // Shadow, outer ring, outline, then the face.
  for (int y = -3; y < mask.H() + 3; ++y)
    for (int x = -3; x < mask.W() + 3; ++x) {
      // The mask shifted by three pixels right and down, plus two copies a pixel nearer that
      // thicken the shadow toward the letter.
      if (ink(x - 3, y - 3) || ink(x - 2, y - 3) || ink(x - 3, y - 2)) c.Set(x0 + x, y0 + y, st.shadow);
    }
  for (int y = -2; y < mask.H() + 2; ++y)
    for (int x = -2; x < mask.W() + 2; ++x) {
      // near1 is the 3 x 3 square around the pixel. near2 is the 5 x 5 square without its four
      // corners, since 2 + 2 exceeds 3, which rounds the second outline.
      bool near2 = false, near1 = false;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          if (!ink(x + dx, y + dy)) continue;
          int d = std::max(std::abs(dx), std::abs(dy));
          if (d <= 1) near1 = true;
          if (d <= 2 && std::abs(dx) + std::abs(dy) <= 3) near2 = true;
        }
      // Ink pixels are left to the face pass.
      if (ink(x, y)) continue;
      if (near1) c.Set(x0 + x, y0 + y, st.edge);
      else if (near2) c.Set(x0 + x, y0 + y, st.outer);
    }
  for (int y = 0; y < mask.H(); ++y)
    for (int x = 0; x < mask.W(); ++x) {
      if (!ink(x, y)) continue;
      // Runs from 0 at the first ink row to 1 at the last; a letter one row high gets 0 instead of
      // a division by zero. With ink in rows 4..48, row 26 gives 0.5, and shades 7.0 and 2.2 then
      // mix to 4.6.
      float t = bottom > top ? F(y - top) / F(bottom - top) : 0;
      float s = st.top + (st.bottom - st.top) * t;
      uint8_t p = st.fill.Dither(s, x0 + x, y0 + y, 0.8f);
      // The light edge is tested first, so a stroke one pixel wide is all light. The lower and
      // right edges take one level below the bottom shade: 2.2 rounds to 2 and gives level 1.
      if (!ink(x, y - 1) || !ink(x - 1, y)) p = st.light;
      else if (!ink(x, y + 1) || !ink(x + 1, y)) p = st.fill.At(RoundI(st.bottom) - 1);
      c.Set(x0 + x, y0 + y, p);
    }
}

// Small text in the game font with a shadow one pixel down and left.
void SmallText(Canvas& c, const std::string& s, int x, int y, int colour, uint8_t shadow) {
  // Shadow first, or it would cover parts of the letters.
  DrawGameText(c, s, x - 1, y + 1, shadow);
  DrawGameText(c, s, x, y, colour);
}

// Left x that centres the text on a 320-pixel row: a width of 101 gives 160 - 50 = 110.
int Centred(const std::string& s) { return 160 - TextWidth(s) / 2; }

// ---- scenery -------------------------------------------------------------------

void SkyGradient(Canvas& c, int y1, float moonX, float moonY) {
  for (int y = 0; y < y1; ++y)
    for (int x = 0; x < 320; ++x) {
      // The gradient is scaled to the horizon and not to y1, so stopping early would cut the sky
      // off without squeezing it.
      float t = F(y) / F(kHorizon);
      // The exponent keeps the upper sky dark for longer: halfway down, t = 0.5 gives about level
      // 12 and not 15.5.
      float s = 31.0f * std::pow(t, 1.35f);
      // Stretching the vertical distance makes the moon's glow wider than it is tall.
      float d = std::hypot(F(x) - moonX, (F(y) - moonY) * 1.2f);
      // The glow fades out toward the horizon. At row 100 the factor 1 - t is about 0.28, so it
      // adds at most about 1.4 levels there.
      s += 5.0f * std::exp(-d / 28.0f) * (1.0f - t);
      // Scaling y by 2.5 makes the noise change faster downward than sideways, which draws it out
      // into flat cloud bands. They grow stronger toward the horizon.
      s += 1.4f * (Fbm(F(x), F(y) * 2.5f, 40.0f, 3, 801) - 0.5f) * t;
      c.Set(x, y, kSky.Dither(Clampf(s, 0, 31), x, y, 1.0f));
    }
}

// The count is an upper limit: a star that lands on bright sky is dropped and not placed again.
// Call this right after the sky, while the entries can still be compared by number as sky levels.
void Stars(Canvas& c, int seed, int count, int maxY) {
  Rng r(static_cast<uint32_t>(seed));
  for (int i = 0; i < count; ++i) {
    int x = r.Int(0, 319), y = r.Int(0, maxY);
    if (c.Get(x, y) > kSky.At(12)) continue;
    int b = r.Int(0, 9);
    // Draws 0..5 give grey levels 3, 3, 4, 4, 5, 5, and 6..9 give entry 15. A 9 also gets four dim
    // rays.
    c.Set(x, y, b < 6 ? ramp::kGrey.At(3 + b / 2) : static_cast<uint8_t>(15));
    if (b == 9) {
      c.Set(x - 1, y, ramp::kGrey.At(3));
      c.Set(x + 1, y, ramp::kGrey.At(3));
      c.Set(x, y - 1, ramp::kGrey.At(3));
      c.Set(x, y + 1, ramp::kGrey.At(3));
    }
  }
}

void Moon(Canvas& c, float cx, float cy, float r) {
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      // Measures from the pixel's centre in units of the radius, so the disc is where the squares
      // sum to at most 1, and the same pair serves as the sphere normal.
      float fx = (F(x) + 0.5f - cx) / r, fy = (F(y) + 0.5f - cy) / r;
      if (fx * fx + fy * fy > 1) continue;
      float s = 4.5f + 2.6f * SphereLight(fx, fy) + 0.9f * (Fbm(F(x), F(y), 6.0f, 2, 811) - 0.5f);
      float crater = Fbm(F(x) + 40, F(y), 5.0f, 2, 812);
      // Peaks of a second noise field become darker patches on the disc.
      if (crater > 0.66f) s -= 1.2f;
      c.Set(x, y, ramp::kSand.Dither(Clampf(s, 2, 7), x, y, 0.8f));
    }
}

// A mountain range: a ridged noise line, lit on the slopes that face the
// upper left and hazier toward its foot.
void Range(Canvas& c, int base, float height, float cell, int seed, Ramp r, float lo, float hi, bool snow) {
  // Row of the crest at column x. Four octaves of noise are folded so that a value of 0.5 becomes
  // a sharp peak of 1 and 0.1 becomes 0.2. Dividing by the summed amplitudes keeps the result
  // within 0..1 for noise in that range, so the crest lies between base - height and base.
  auto ridge = [&](float x) {
    float h = 0, amp = 1, norm = 0, cl = cell;
    for (int o = 0; o < 4; ++o) {
      float n = ValueNoise(x, 0, cl, seed + o * 13);
      h += amp * (1.0f - std::fabs(2.0f * n - 1.0f));
      norm += amp;
      amp *= 0.45f;
      cl *= 0.5f;
    }
    return F(base) - height * (h / norm);
  };
  for (int x = 0; x < 320; ++x) {
    float top = ridge(F(x));
    for (int y = static_cast<int>(top); y < kHorizon + 2; ++y) {
      if (y < 0) continue;
      // 0 at the crest, 1 from forty pixels below it. It blends hi to lo and also fades out the
      // slope light.
      float depth = Clampf((F(y) - top) / 40.0f, 0, 1);
      // The slope is measured over a span that widens downhill, so faces
      // spread out below each peak instead of running in thin columns.
      float span = 2.0f + 0.45f * (F(y) - top);
      float slope = (ridge(F(x) + span) - ridge(F(x) - span)) / (2.0f * span);  // < 0: faces left
      // Rows count downward, so a crest that climbs to the right has a negative slope and faces
      // the light: -0.3 gives 0.66.
      float lit = Clampf(-slope * 2.2f, -1, 1);
      float s = hi - (hi - lo) * depth + 1.1f * lit * (1 - depth);
      uint8_t p = r.Dither(s, x, y, 0.6f);
      // Snow on the high peaks, thinning out downhill.
      float peak = (F(base) - top) / height;
      // Rows of snow below the crest. Crests up to 0.62 of the height get none; one at 0.82 gets 6
      // rows, which the noise varies between 3.6 and 8.4.
      float snowDepth = (peak - 0.62f) * 30.0f * (0.6f + 0.8f * ValueNoise(F(x), F(y), 3.0f, seed + 99));
      if (snow && F(y) - top < snowDepth) p = ramp::kSilver.Dither(4.6f + 2.0f * lit - depth * 4.0f, x, y);
      c.Set(x, y, p);
    }
  }
}

void Castle(Canvas& c, int cx, int baseY) {
  uint8_t wall = ramp::kUiBlue.At(0), dark = kInkNavy, lit = ramp::kUiBlue.At(1);
  auto box = [&](int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) c.Set(i, j, i == x ? lit : wall);
  };
  // Sets every second pixel on the row above a wall's top.
  auto battlements = [&](int x, int y, int w) {
    for (int i = x; i < x + w; i += 2) c.Set(i, y - 1, i == x ? lit : wall);
  };
  // Hill.
  for (int x = cx - 60; x <= cx + 60; ++x) {
    // Runs from -1 to 1 across the hill, whose crest is a parabola 14 rows high at cx. The left
    // half is painted a little lighter.
    float k = F(x - cx) / 60.0f;
    int top = baseY - static_cast<int>(14 * std::max(0.0f, 1 - k * k));
    for (int y = top; y < kHorizon + 2; ++y) c.Set(x, y, ramp::kLeaf.Dither(0.6f + (k < 0 ? 0.6f : 0.0f), x, y));
  }
  // Crest row of the hill, and the row the building's parts are measured up from: baseY 134 gives
  // 120.
  int y0 = baseY - 14;
  box(cx - 22, y0 - 16, 44, 16);
  battlements(cx - 22, y0 - 16, 44);
  box(cx - 28, y0 - 30, 10, 30);
  battlements(cx - 28, y0 - 30, 10);
  box(cx + 18, y0 - 26, 10, 26);
  battlements(cx + 18, y0 - 26, 10);
  box(cx - 5, y0 - 42, 10, 42);
  // Conical roof on the keep.
  for (int j = 0; j < 12; ++j)
    for (int i = -6 + j / 2; i <= 5 - j / 2; ++i) c.Set(cx + i, y0 - 43 - j, i < 0 ? ramp::kRoofRed.At(1) : ramp::kRoofRed.At(0));
  c.Set(cx, y0 - 56, ramp::kRed.At(6));
  c.Set(cx + 1, y0 - 56, ramp::kRed.At(5));
  c.Set(cx + 1, y0 - 57, ramp::kRed.At(6));
  c.VLine(cx, y0 - 58, y0 - 55, ramp::kSteel.At(2));
  // Lit windows.
  for (auto [x, y] : {std::pair{cx - 1, y0 - 36}, std::pair{cx - 1, y0 - 28}, std::pair{cx - 25, y0 - 22},
                      std::pair{cx + 21, y0 - 18}, std::pair{cx - 14, y0 - 10}, std::pair{cx + 10, y0 - 10},
                      std::pair{cx - 2, y0 - 10}}) {
    // Lake passes these two glow entries through undarkened, so a lit window is mirrored at full
    // brightness.
    c.Set(x, y, kGlowBright);
    c.Set(x + 1, y, kGlowDim);
    c.Set(x, y + 1, kGlowDim);
    c.Set(x + 1, y + 1, ramp::kYellow.At(3));
  }
  (void)dark;
}

// The lake mirrors everything above the horizon, darker and broken by ripples.
void Lake(Canvas& c, int y1) {
  Canvas above = c;
  for (int y = kHorizon; y < y1; ++y) {
    int dy = y - kHorizon;
    for (int x = 0; x < 320; ++x) {
      // The sideways shift grows toward the viewer, from at most 0.75 pixels at the horizon to
      // about 3.3 on the last row. The cast drops the fraction.
      float wob = 2.5f * std::sin(F(y) * 0.9f + F(x) * 0.05f) * (0.3f + F(dy) / 60.0f);
      int sx = Clamp(x + static_cast<int>(wob), 0, 319);
      // Three lake rows cover two rows of scenery, so the reflection is stretched. The first lake
      // row reads row 137 and row 199 reads row 97, so the sky above that is not mirrored.
      int sy = Clamp(kHorizon - 1 - dy * 2 / 3, 0, kHorizon - 1);
      uint8_t p = above.Get(sx, sy);
      // Darken each colour within its own ramp.
      auto within = [&](Ramp r, int by) {
        // The index can drop below zero here, as when level 1 is darkened by 3, so this depends on
        // how At treats that.
        if (p >= r.start && p < r.start + r.count) p = r.At(p - r.start - by);
      };
      // The sky ramp is tested first and darkens by 4 levels at the horizon, up to 9 at the
      // bottom. The moon's sand and the window glow stay as they are. What no test catches, such
      // as walls and trees, turns into one flat dark entry.
      if (p >= kSky.start && p < kSky.start + kSky.count) within(kSky, 4 + dy / 12);
      else if (p >= ramp::kPurple.start && p < ramp::kPurple.start + 8) within(ramp::kPurple, 3);
      else if (p >= ramp::kSteel.start && p < ramp::kSteel.start + 8) within(ramp::kSteel, 2);
      else if (p >= ramp::kSilver.start && p < ramp::kSilver.start + 8) within(ramp::kSilver, 3);
      else if (p != kGlowBright && p != kGlowDim && !(p >= ramp::kSand.start && p < ramp::kSand.start + 8))
        p = ramp::kUiBlue.At(0);
      bool sky = p >= kSky.start && p < kSky.start + kSky.count;
      // Glints: dividing x by 5 makes strokes five pixels wide, on even rows and for about one
      // group in nine, three levels above the darkened sky.
      if (sky && Hash(x / 5, y, 861) % 9 == 0 && y % 2 == 0) p = kSky.At(std::min(31, (p - kSky.start) + 3));
      c.Set(x, y, p);
    }
  }
}

void PineSilhouette(Canvas& c, int cx, int baseY, int h, int w) {
  for (int y = baseY - h; y <= baseY; ++y) {
    // 0 at the tip and 1 at the foot, so h must not be zero.
    float k = F(y - (baseY - h)) / F(h);
    // The sine varies the width between half and all of the cone's, which gives tiers of branches.
    // At the foot, w = 13 gives between 6 and 13 pixels on each side.
    int half = static_cast<int>(F(w) * k * (0.75f + 0.25f * std::sin(F(y) * 1.3f)));
    for (int x = cx - half; x <= cx + half; ++x) c.Set(x, y, x < cx - half / 2 ? ramp::kLeaf.At(1) : kInkGreen);
  }
  c.VLine(cx, baseY - h - 2, baseY - h, kInkGreen);
}

// Lake copies the finished rows above the horizon, so anything to be mirrored has to be drawn
// before it. The pines come after it because they stand on the near shore and must not be
// reflected or painted over.
void Scenery(Canvas& c, bool stars) {
  const float moonX = 262, moonY = 100;
  SkyGradient(c, kHorizon, moonX, moonY);
  if (stars) Stars(c, 821, 150, 90);
  Moon(c, moonX, moonY, 13);
  Range(c, 128, 44, 60, 831, ramp::kPurple, 1.0f, 3.6f, true);
  Range(c, 136, 22, 38, 832, ramp::kSteel, 0.4f, 2.6f, false);
  Castle(c, 78, 134);
  // Dark tree line along the shore.
  for (int x = 0; x < 320; ++x) {
    // The height changes from column to column with the noise, from 3 rows up to about 8, and the
    // top row is lighter.
    int h = 3 + static_cast<int>(5 * Fbm(F(x), 3, 6, 3, 841));
    for (int y = kHorizon - h; y < kHorizon; ++y) c.Set(x, y, (y == kHorizon - h) ? ramp::kLeaf.At(1) : kInkGreen);
  }
  Lake(c, 200);
  // Two groups at the sides leave the middle open. The feet lie on row 200, just below the
  // picture, and some trees reach past its left or right edge.
  for (auto [x, b, h, w] : {std::tuple{8, 200, 70, 13}, std::tuple{26, 200, 52, 10}, std::tuple{-4, 200, 44, 9},
                            std::tuple{300, 200, 76, 14}, std::tuple{316, 200, 56, 10}, std::tuple{284, 200, 46, 9}})
    PineSilhouette(c, x, b, h, w);
}

}  // namespace

Canvas TitlePicture() {
  Canvas c(320, 200, 0);
  Scenery(c, true);
  Canvas logo = BigMask("Veltorune", 2, true);
  int lx = 160 - logo.W() / 2;
  DrawLetters(c, logo, lx, 14, {ramp::kYellow, 7.0f, 2.2f, kInkBrown, ramp::kUiBlue.At(0), kBlack, ramp::kText.At(6)});
  const std::string sub = "Demo - Build 3";
  SmallText(c, sub, Centred(sub), 66, -1, kBlack);
  const std::string press = "Press any key";
  SmallText(c, press, Centred(press), 180, ramp::kText.At(3), kBlack);
  return c;
}

// The backdrop must not contain the four pulsed entries, or parts of the scenery would pulse with
// the menu. Pixels in 159, 95 and 187 step down by one, but 192 is the first entry of its ramp, so
// it steps up to 193 to stay within it.
Canvas MenuPicture() {
  Canvas c(320, 200, 0);
  Scenery(c, true);
  Palette pal = MenuPalette();
  // Keep the four pulsed entries out of the backdrop.
  for (auto& p : c.Pixels())
    for (uint8_t e : kMenuEntryIndex)
      if (p == e) p = static_cast<uint8_t>(e == 192 ? 193 : e - 1);
  // From here on the drawing comes after the swap and has to avoid the pulsed entries by itself;
  // the logo's yellow ramp is 144..151.
  Canvas logo = BigMask("Veltorune", 1, true);
  DrawLetters(c, logo, 160 - logo.W() / 2, 12, {ramp::kYellow, 7.0f, 2.2f, kInkBrown, ramp::kUiBlue.At(0), kBlack, ramp::kText.At(6)});
  // The window the entries stand in, drawn like the game's own panels.
  const int x1 = 74, y1 = 58, x2 = 245, y2 = 176;
  // The corners are inclusive, hence the + 1: the window is 172 x 119 pixels.
  c.Rect(x1, y1, x2 - x1 + 1, y2 - y1 + 1, kWindowFill);
  c.VLine(x1 - 1, y1 + 2, y2 + 1, kWindowShadow);
  c.HLine(x1 - 1, x2 - 2, y2 + 1, kWindowShadow);
  // Six nested frames, brightest at the third. They start one pixel inside the window, so its
  // outermost pixel keeps the fill, and the interior begins seven pixels in.
  const uint8_t rings[6] = {21, 23, 25, 23, 21, 19};
  for (int k = 1; k <= 6; ++k) c.Frame(x1 + k, y1 + k, x2 - x1 + 1 - 2 * k, y2 - y1 + 1 - 2 * k, rings[k - 1]);
  // A soft vertical gradient inside the window.
  for (int y = y1 + 7; y <= y2 - 7; ++y)
    for (int x = x1 + 7; x <= x2 - 7; ++x) {
      float t = F(y - y1 - 7) / F(y2 - y1 - 14);
      // Falls from 0.9 at the top to 0 at t = 0.5625, so the rest of the window stays plain.
      // Halving it keeps the lighter entry in the minority.
      float lift = Clampf(0.9f - 1.6f * t, 0, 1);
      c.Set(x, y, Bayer4(x, y) < lift * 0.5f ? ramp::kUiBlue.At(0) : kWindowFill);
    }
  const char* labels[4] = {"New Game", "Load Game", "Options", "Quit"};
  for (int i = 0; i < 4; ++i) {
    Canvas m = BigMask(labels[i], 1, false);
    int x = 160 - m.W() / 2, y = 72 + i * 25;
    // Label i is painted in pulsed entry i, so the two lists have to keep the same order.
    uint8_t colour = kMenuEntryIndex[static_cast<size_t>(i)];
    // Outline and shadow in black so an entry still reads while its colour
    // pulses down to black.
    for (int yy = -1; yy <= m.H(); ++yy)
      for (int xx = -1; xx <= m.W(); ++xx) {
        bool touch = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) touch = touch || m.Get(xx + dx, yy + dy);
        if (touch && !m.Get(xx, yy)) c.Set(x + xx, y + yy, kWindowShadow);
        // Lands two pixels right of and below the ink. The scan reaches that spot later and
        // repaints it with the outline if it touches a letter.
        if (m.Get(xx - 1, yy - 1) && !m.Get(xx, yy)) c.Set(x + xx + 1, y + yy + 1, kBlack);
      }
    // The face goes last, since the shadow is set one pixel beyond the spot tested and may hit a
    // letter. It uses a single flat entry so the whole label pulses together.
    for (int yy = 0; yy < m.H(); ++yy)
      for (int xx = 0; xx < m.W(); ++xx)
        if (m.Get(xx, yy)) c.Set(x + xx, y + yy, colour);
  }
  const std::string hint = "Up/Down and Enter";
  SmallText(c, hint, Centred(hint), 186, ramp::kText.At(2), kBlack);
  (void)pal;
  return c;
}

Canvas StatusPicture() {
  Canvas c(320, 200, 0);
  // These ramps cover 224..239 and 241..248, which leaves out 240, 249, 250, 251 and 255, the
  // entries checked for at the end.
  const Ramp panel{224, 16};
  const Ramp gold{241, 8};
  // Background: a dark woven pattern.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      // Two diagonal stripe counters, six steps wide, are added, and the parity of the sum makes a
      // checkerboard of diamonds. The 600 keeps x - y, which goes down to -199, positive, so the
      // division and the remainder do not change behaviour at zero.
      float s = 2.0f + 1.2f * F((((x + y) / 6) + ((x - y + 600) / 6)) % 2) + 0.8f * Fbm(F(x), F(y), 30, 3, 851);
      c.Set(x, y, panel.Dither(s, x, y, 1.0f));
    }
  // Takes inclusive corners of the inner area. The frame lies up to three pixels outside them and
  // the shadow four, so neighbouring panels need that much room. The fill falls by 0.8 levels from
  // top to bottom.
  auto framed = [&](int x1, int y1, int x2, int y2, float fill) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) {
        float t = F(y - y1) / F(std::max(1, y2 - y1));
        c.Set(x, y, panel.Dither(fill + 0.8f * (0.5f - t), x, y, 0.6f));
      }
    // Gold frame: bright outer ring, darker inner ring, dark line inside.
    c.Frame(x1 - 3, y1 - 3, x2 - x1 + 7, y2 - y1 + 7, gold.At(1));
    c.Frame(x1 - 2, y1 - 2, x2 - x1 + 5, y2 - y1 + 5, gold.At(6));
    c.Frame(x1 - 1, y1 - 1, x2 - x1 + 3, y2 - y1 + 3, gold.At(3));
    // Brightens the top and left of the ring just drawn, as if lit from the upper left, so it has
    // to follow that frame.
    c.HLine(x1 - 2, x2 + 2, y1 - 2, gold.At(7));
    c.VLine(x1 - 2, y1 - 2, y2 + 2, gold.At(7));
    c.Frame(x1, y1, x2 - x1 + 1, y2 - y1 + 1, 254);
    // Shadow under the frame.
    c.HLine(x1 - 1, x2 + 4, y2 + 4, kBlack);
    c.VLine(x2 + 4, y1, y2 + 4, kBlack);
  };
  // Left: the seven entries at x 16, y 17..146.
  framed(8, 9, 66, 155, 10.0f);
  // Right: header and the character sheet at x 78.., y 42..152.
  framed(74, 9, 311, 27, 9.0f);
  framed(74, 36, 311, 155, 10.0f);
  // Faint guide lines between the sheet's rows.
  for (int k = 0; k < 6; ++k) {
    int y = 58 + 20 * k;
    for (int x = 80; x <= 305; ++x)
      if (x % 2 == 0) c.Set(x, y, 252);
  }
  // Header lettering in gold (the game draws the rest).
  const std::string title = "Status";
  {
    int x = 82, y = 13;
    DrawGameText(c, title, x - 1, y + 1, kBlack);
    for (size_t i = 0; i < title.size(); ++i) {
      // Each letter is drawn alone on a scratch canvas and used as a mask, so its colour can
      // change by row: level 7 in rows 0..2 down to level 4 in rows 9..11.
      Canvas one(9, 12);
      DrawGameText(one, title.substr(i, 1), 0, 0, 1);
      for (int yy = 0; yy < 12; ++yy)
        for (int xx = 0; xx < 9; ++xx)
          if (one.Get(xx, yy)) c.Set(x + xx, y + yy, gold.At(7 - yy / 3));
      // This advance has to match the spacing DrawGameText used for the shadow, or the letters
      // drift away from it.
      x += IsNarrow(title[i]) ? 8 : 9;
    }
  }
  // Footer with the keys.
  framed(8, 166, 311, 188, 8.0f);
  const std::string keys = "Enter: Select    Esc: Back";
  DrawGameText(c, keys, 160 - TextWidth(keys) / 2 - 1, 173, kBlack);
  DrawGameText(c, keys, 160 - TextWidth(keys) / 2, 172, 253);
  // The status screen's own entries stay untouched by the backdrop.
  for (auto& p : c.Pixels())
    if (p == kStatusShadow || p == kStatusWarning || p == kStatusName || p == kStatusSelected || p == kStatusWhite)
      throw std::runtime_error("status backdrop uses an entry the game drives");
  return c;
}

}  // namespace artgen
