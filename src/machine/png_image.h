// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Indexed (palette) PNG pictures, read and written with libpng.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vr {

using Rgb8 = std::array<uint8_t, 3>;

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height palette indices, row by row
  std::vector<Rgb8> palette;    // 1..256 entries
  // The pixel's shape (PNG's pHYs, unit unknown): so many pixels a unit
  // across and down; a pixel taller than wide has fewer down. 0: not said.
  uint32_t pixelsPerUnitX = 0, pixelsPerUnitY = 0;
  // Read from a grey or true-colour PNG: the palette is only its colours,
  // and the indices mean nothing beyond them.
  bool coloursOnly = false;
};

class PngError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A 6-bit DAC level pair widened to 8 bits as the display shows it.
inline uint8_t WidenLevel(uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }
inline Rgb8 WidenDac(const std::array<uint8_t, 3>& c) { return {WidenLevel(c[0]), WidenLevel(c[1]), WidenLevel(c[2])}; }

// An 8-bit indexed PNG's bytes; path only names the picture in a PngError.
std::vector<uint8_t> EncodePng(const IndexedImage& image, const std::string& path);

// Writes an 8-bit indexed PNG through a safe write (machine/safe_file.h),
// so a failure leaves no half-written picture. Throws PngError.
void WritePng(const std::string& path, const IndexedImage& image);

// Which PNGs a reader takes: only palette PNGs, whose indices are what the
// caller reads; or any, when only the colours count: a grey or true-colour
// picture then comes with a palette of its distinct colours in the order
// they first appear, and is refused with more than 256 of them or with a
// pixel that is not fully opaque.
enum class ColourTypes { IndexedOnly, Any };

// A PNG (a palette PNG of bit depth 1..8, or any other as above) as one
// index per pixel; a PNG of a kind not accepted is refused with a PngError
// that says so. Every message begins with path.
IndexedImage DecodePng(const std::vector<uint8_t>& bytes, const std::string& path);
IndexedImage DecodePng(const std::vector<uint8_t>& bytes, const std::string& path, ColourTypes accepted);

// Reads and decodes a PNG; only a regular file of a sensible size is read.
IndexedImage ReadPng(const std::string& path, ColourTypes accepted = ColourTypes::IndexedOnly);

}  // namespace vr
