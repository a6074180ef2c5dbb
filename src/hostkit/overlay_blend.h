// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Lays the host's overlay (overlay_picture.h) over a picture already drawn
// in 32-bit pixels, enlarged by a whole number like the picture under it,
// so that its font stays crisp and readable at every size.
#pragma once

#include <array>
#include <cstdint>

#include "hostkit/colour_convert.h"
#include "hostkit/overlay_picture.h"
#include "hostkit/picture_scaler.h"

namespace vr {

// Where the overlay goes in an area of target pixels: enlarged by the
// largest whole number at which it fits (at least 1), centred.
struct OverlayPlace {
  int x = 0, y = 0, scale = 1;
  bool operator==(const OverlayPlace&) const = default;
};
OverlayPlace PlaceOverlay(int overlayWidth, int overlayHeight, int areaWidth, int areaHeight);

// The inks as pixels of the target's layout; Clear and the shades take none.
// shadeKeeps: the bits a shaded pixel keeps as they are (its alpha).
struct OverlayColours {
  std::array<uint32_t, kOverlayInks> ink{};
  uint32_t shadeKeeps = 0xFF000000u;
};
OverlayColours OverlayColoursIn(PixelOrder order);

// Lays the overlay over rows [band.first, band.last) of a width x height
// area of 32-bit pixels whose rows lie pitch bytes apart; each target pixel
// is laid over at most once, so the rows given must have been drawn anew.
void BlendOverlay(const OverlayPicture& overlay, const OverlayColours& colours, void* target, int pitch, int width,
                  int height, RowBand band);

// The target rows the overlay covers in such an area (all of it when the
// overlay shades around itself; none when it is empty).
RowBand OverlayRows(const OverlayPicture& overlay, int width, int height);

}  // namespace vr
