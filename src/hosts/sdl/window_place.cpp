// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/sdl/window_place.h"

#include <vector>

#include "hostkit/display_layout.h"

namespace vr {

namespace {

// Room for the title bar and frame when the window is sized to the desktop.
constexpr int kDecorationWidth = 32;
constexpr int kDecorationHeight = 64;

std::vector<PixelRect> Displays() {
  std::vector<PixelRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) == 0) displays.push_back({b.x, b.y, b.w, b.h});
  }
  return displays;
}

SDL_Rect UsableArea(int display) {
  SDL_Rect usable{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) SDL_GetDisplayBounds(display, &usable);
  return usable;
}

// The display a remembered place opens on: the one its top left lies on,
// else the first (where a window is centred).
int DisplayOf(const PixelRect& place) {
  const std::vector<PixelRect> displays = Displays();
  for (size_t i = 0; i < displays.size(); ++i) {
    const PixelRect& d = displays[i];
    if (place.x >= d.x && place.x < d.x + d.w && place.y >= d.y && place.y < d.y + d.h) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace

SDL_Rect InitialWindowRect(const WindowOptions& options) {
  const int baseH = BaseHeight(options.aspect);
  SDL_Rect r{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};
  if (options.scale > 0) {
    r.w = kBaseWidth * options.scale;
    r.h = baseH * options.scale;
  } else if (options.place) {
    const SDL_Rect usable = UsableArea(DisplayOf(*options.place));
    const PixelRect size = FitRememberedSize(options.place->w, options.place->h, usable.w - kDecorationWidth,
                                             usable.h - kDecorationHeight, options.aspect);
    r.w = size.w;
    r.h = size.h;
  } else {
    const SDL_Rect usable = UsableArea(0);
    int scale = FittingScale(usable.w - kDecorationWidth, usable.h - kDecorationHeight, options.aspect);
    r.w = kBaseWidth * scale;
    r.h = baseH * scale;
  }
  if (options.place && PlaceIsReachable({options.place->x, options.place->y, r.w, r.h}, Displays())) {
    r.x = options.place->x;
    r.y = options.place->y;
  }
  return r;
}

}  // namespace vr
