// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The frame and the DAC as the game draws on them.
#pragma once

#include <array>
#include <cstdint>

namespace vr {

struct Game;

void SetDac(Game& g, int16_t index, int16_t red, int16_t green, int16_t blue);
// The entry's red, green and blue levels, read back from the DAC.
std::array<int16_t, 3> GetDac(Game& g, int16_t index);
// Returns when the display is in vertical retrace (at once if it is).
void WaitRetrace(Game& g);
void ClearScreen(Game& g);
// Both ends included; pixels outside the frame are not drawn.
void DrawLine(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void DrawBox(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
void FillBox(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour);
// One pixel, left undrawn outside the frame.
void PutPixel(Game& g, int x, int y, int16_t colour);

}  // namespace vr
