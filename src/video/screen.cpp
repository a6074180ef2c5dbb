// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The frame and the DAC as the game draws on them. Nothing here keeps a copy
// of the palette: the DAC itself is the only record of the colours in force.
#include "video/screen.h"

#include <algorithm>
#include <cstdlib>

#include "base/game.h"

namespace vr {

namespace {

// The DAC's index port is eight bits wide.
uint8_t DacIndex(int16_t index) { return static_cast<uint8_t>(index & 0xFF); }

}  // namespace

void SetDac(Game& g, int16_t index, int16_t red, int16_t green, int16_t blue) {
  g.m.WriteDac(DacIndex(index), red, green, blue);
}

std::array<int16_t, 3> GetDac(Game& g, int16_t index) {
  const Rgb rgb = g.m.ReadDac(DacIndex(index));
  return {rgb[0], rgb[1], rgb[2]};
}

void WaitRetrace(Game& g) { g.m.WaitForRetrace(); }

void ClearScreen(Game& g) {
  g.m.Frame().fill(0);
  g.m.ChargeFramePixels(Machine::kFrameBytes);
}

void PutPixel(Game& g, int x, int y, int16_t colour) {
  if (x < 0 || x >= Machine::kWidth || y < 0 || y >= Machine::kHeight) return;
  g.m.Frame()[static_cast<size_t>(x + Machine::kWidth * y)] = static_cast<uint8_t>(colour & 0xFF);
  g.m.ChargeFramePixels(1);
}

void DrawLine(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  // Integer line stepping along the longer axis; both ends are plotted.
  int x = x1, y = y1;
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    PutPixel(g, x, y, colour);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void DrawBox(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  DrawLine(g, x1, y1, x2, y1, colour);
  DrawLine(g, x1, y2, x2, y2, colour);
  DrawLine(g, x1, y1, x1, y2, colour);
  DrawLine(g, x2, y1, x2, y2, colour);
}

void FillBox(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  const int left = std::max<int>(x1, 0), right = std::min<int>(x2, Machine::kWidth - 1);
  const int top = std::max<int>(y1, 0), bottom = std::min<int>(y2, Machine::kHeight - 1);
  if (left > right) return;
  auto& frame = g.m.Frame();
  for (int y = top; y <= bottom; ++y) {
    auto row = frame.begin() + (Machine::kWidth * y);
    std::fill(row + left, row + right + 1, static_cast<uint8_t>(colour & 0xFF));
  }
  if (top <= bottom) g.m.ChargeFramePixels(static_cast<int64_t>(right - left + 1) * (bottom - top + 1));
}

}  // namespace vr
