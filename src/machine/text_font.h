// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The built-in 8 x 16 font of the text screen and its rendering.
#pragma once

#include <array>
#include <cstdint>

#include "machine/png_image.h"
#include "machine/text_screen.h"

namespace vr {

// Sixteen rows of one character, top row first, bit 7 the leftmost pixel.
const std::array<uint8_t, 16>& TextGlyph(uint8_t ch);

// The text screen as a 640 x 400 picture whose palette is the 16 text colours.
IndexedImage RenderTextScreen(const TextScreen& text);

}  // namespace vr
