// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What the host draws over the shown picture (messages, its menu), as a
// small picture of its own: a grid of cells of the text screen's 8 x 16
// font over the picture's base size, each pixel one of a few inks. It is
// never part of the game's frame; a display lays it over the picture it
// shows (overlay_blend.h).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/png_image.h"

namespace vr {

enum class OverlayInk : uint8_t {
  Clear,   // the picture shows through
  Shade,   // the picture, darkened (behind text, and all of it under the menu)
  Text,    // ordinary text
  Bright,  // a heading, the row under the cursor
  Bar,     // the cursor's bar behind a row
  Dim,     // what says a setting applies at the next start
  Panel,   // the picture, darkened more: the menu's own ground
};
inline constexpr int kOverlayInks = 7;

class OverlayPicture {
 public:
  static constexpr int kCellWidth = 8, kCellHeight = 16;

  OverlayPicture() = default;
  OverlayPicture(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Columns() const { return width_ / kCellWidth; }
  int Rows() const { return height_ / kCellHeight; }
  OverlayInk At(int x, int y) const { return static_cast<OverlayInk>(pixels_[Index(x, y)]); }
  // Whether the display should darken its picture beyond the overlay's own
  // area too (the menu dims all of the picture).
  bool ShadesAround() const { return shadeAround_; }
  void ShadeAround() { shadeAround_ = true; }

  // A rectangle of pixels in one ink, clipped to the picture.
  void Fill(int x, int y, int w, int h, OverlayInk ink);
  // Text from the cell (column, row) on, one character a cell, its glyphs'
  // set pixels in ink and the rest left as they are; characters outside
  // the font's printable ones show as '?', cells past the edge are cut.
  void Write(int column, int row, std::string_view text, OverlayInk ink);
  // Whether every pixel is clear: nothing to lay over the picture.
  bool Empty() const;
  // The first and one past the last pixel row that is not clear.
  std::pair<int, int> UsedRows() const;

  // The picture with a palette of the inks, for tests and for looking at.
  IndexedImage AsImage() const;

  bool operator==(const OverlayPicture&) const = default;

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int width_ = 0, height_ = 0;
  bool shadeAround_ = false;
  std::vector<uint8_t> pixels_;
};

// A line of text as the overlay's font shows it: the characters it can draw.
bool OverlayCanShow(char c);

}  // namespace vr
