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

}  // namespace

SDL_Rect InitialWindowRect(const WindowOptions& options) {
  const int baseH = BaseHeight(options.aspect);
  SDL_Rect r{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};
  if (options.scale > 0) {
    r.w = kBaseWidth * options.scale;
    r.h = baseH * options.scale;
  } else if (options.place) {
    r.w = std::max(options.place->w, kBaseWidth);
    r.h = std::max(options.place->h, baseH);
  } else {
    SDL_Rect usable{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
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
