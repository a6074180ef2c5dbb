// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/overlay_picture.h"

#include <algorithm>

#include "machine/text_font.h"

namespace vr {

// pixels_ is declared after width_ and height_, so it is sized from the values already raised to
// 0, not from the raw arguments. The fill value 0 is OverlayInk::Clear.
OverlayPicture::OverlayPicture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

void OverlayPicture::Fill(int x, int y, int w, int h, OverlayInk ink) {
  // A rectangle from x = -3 with w = 10 fills columns 0 to 6. One that ends left of the picture
  // gives right < left, which the fill below turns into a length of 0.
  const int left = std::max(x, 0), right = std::min(x + w, width_);
  const int top = std::max(y, 0), bottom = std::min(y + h, height_);
  for (int row = top; row < bottom; ++row)
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(left, row)),
              pixels_.begin() + static_cast<std::ptrdiff_t>(Index(left, row)) + std::max(right - left, 0),
              static_cast<uint8_t>(ink));
}

// Bytes above '~' fail whether char is signed or not, so in UTF-8 text each byte of a character
// outside ASCII becomes its own '?' in Write.
bool OverlayCanShow(char c) { return c >= ' ' && c <= '~'; }

void OverlayPicture::Write(int column, int row, std::string_view text, OverlayInk ink) {
  const int top = row * kCellHeight;
  // A row of cells that fits only in part is left out whole.
  if (row < 0 || top + kCellHeight > height_) return;
  for (size_t i = 0; i < text.size(); ++i) {
    const int left = (column + static_cast<int>(i)) * kCellWidth;
    // Later characters may still reach the picture, so a cell left of it is only skipped; past the
    // right edge no later one can, and the loop ends.
    if (left < 0) continue;
    if (left + kCellWidth > width_) return;
    const char c = OverlayCanShow(text[i]) ? text[i] : '?';
    const auto& glyph = TextGlyph(static_cast<uint8_t>(c));
    // Each glyph row is one byte with its leftmost pixel in the top bit, hence 0x80 >> x.
    for (int y = 0; y < kCellHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x)
        if (glyph[static_cast<size_t>(y)] & (0x80u >> x)) pixels_[Index(left + x, top + y)] = static_cast<uint8_t>(ink);
  }
}

bool OverlayPicture::Empty() const {
  return !shadeAround_ && std::all_of(pixels_.begin(), pixels_.end(), [](uint8_t p) { return p == 0; });
}

std::pair<int, int> OverlayPicture::UsedRows() const {
  if (shadeAround_) return {0, height_};
  // These starting values are an empty range, so a picture with no ink falls through to {0, 0}.
  int first = height_, last = 0;
  for (int y = 0; y < height_; ++y) {
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(Index(0, y));
    if (std::any_of(row, row + width_, [](uint8_t p) { return p != 0; })) {
      first = std::min(first, y);
      last = y + 1;
    }
  }
  return first < last ? std::pair{first, last} : std::pair{0, 0};
}

IndexedImage OverlayPicture::AsImage() const {
  IndexedImage image;
  image.width = width_;
  image.height = height_;
  // The inks' values serve as palette indices, so the palette below must list its colours in the
  // order of OverlayInk.
  image.pixels = pixels_;
  // Clear as magenta, so that it stands apart from every ink.
  image.palette = {{255, 0, 255}, {0, 0, 0},       {200, 200, 200}, {255, 255, 85},
                   {0, 0, 170},   {120, 120, 120}, {16, 16, 48}};
  return image;
}

}  // namespace vr
