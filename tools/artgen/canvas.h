// Indexed pixel canvas and the small drawing kit the generator paints with:
// ordered dithering into palette ramps, tileable noise and a fixed random
// stream, so every run draws the same pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h, uint8_t fill = 0) : w_(w), h_(h), px_(static_cast<size_t>(w * h), fill) {}

  int W() const { return w_; }
  int H() const { return h_; }
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  uint8_t Get(int x, int y) const { return In(x, y) ? px_[Off(x, y)] : 0; }
  void Set(int x, int y, uint8_t c) {
    if (In(x, y)) px_[Off(x, y)] = c;
  }
  void Fill(uint8_t c) { px_.assign(px_.size(), c); }
  void Rect(int x, int y, int w, int h, uint8_t c);
  void Frame(int x, int y, int w, int h, uint8_t c);
  void HLine(int x1, int x2, int y, uint8_t c);
  void VLine(int x, int y1, int y2, uint8_t c);
  void Line(int x1, int y1, int x2, int y2, uint8_t c);
  // Copies src onto this canvas at (dx, dy); with masked, colour 0 of src is
  // left out.
  void Blit(const Canvas& src, int dx, int dy, bool masked = false);
  Canvas Crop(int x, int y, int w, int h) const;
  Canvas FlipH() const;
  const std::vector<uint8_t>& Pixels() const { return px_; }
  std::vector<uint8_t>& Pixels() { return px_; }

 private:
  size_t Off(int x, int y) const { return static_cast<size_t>(y * w_ + x); }
  int w_ = 0;
  int h_ = 0;
  std::vector<uint8_t> px_;
};

// A run of palette entries from dark (level 0) to light (level n - 1).
struct Ramp {
  int start = 0;
  int count = 8;
  uint8_t At(int level) const;
  // Picks a level for a continuous shade (0 = darkest, count-1 = lightest),
  // dithered with the 4x4 ordered pattern at (x, y); strength 0 rounds plainly.
  uint8_t Dither(float shade, int x, int y, float strength = 1.0f) const;
};

float Bayer4(int x, int y);  // 0..1 threshold of the 4x4 ordered pattern

// Integer hash of a few values: the base of all noise and scatter.
uint32_t Hash(int a, int b = 0, int c = 0, int d = 0);
float Hash01(int a, int b = 0, int c = 0, int d = 0);

// Value noise on a lattice of `cell` pixels that repeats every `period`
// pixels (period a multiple of cell), so a 20-pixel tile wraps seamlessly.
float PeriodicNoise(float x, float y, int cell, int period, int seed);
// Sum of octaves with cells 10, 5 and 2 (period 20), result about 0..1.
float TileNoise(float x, float y, int seed);
// Non-repeating smooth noise for big pictures.
float ValueNoise(float x, float y, float cell, int seed);
float Fbm(float x, float y, float cell, int octaves, int seed);

class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next();
  int Int(int lo, int hi);  // inclusive
  float Unit();             // 0..1
  bool Chance(float p) { return Unit() < p; }

 private:
  uint32_t s_;
};

// Pixel art written as rows of characters; each character names a palette
// index through the key, and '.' (or any character missing from the key)
// stays as it is on the canvas.
struct Key {
  char ch;
  uint8_t index;
};
void Stamp(Canvas& c, int x, int y, const std::vector<std::string>& rows, const std::vector<Key>& key,
           bool mirror = false);

int Clamp(int v, int lo, int hi);
float Clampf(float v, float lo, float hi);
float Smooth(float e0, float e1, float x);
int RoundI(float v);

}  // namespace artgen
