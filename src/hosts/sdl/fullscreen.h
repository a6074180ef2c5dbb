// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Fullscreen on and off. With a window manager, SDL asks it for the
// fullscreen state. Without one (a bare X server, a kiosk) nobody would act
// on that request while SDL takes the window for screen-sized, so the
// picture would be laid out for the screen inside the unchanged window; the
// window is then moved over the whole screen and back by hand instead.
#pragma once

#include <SDL.h>

#include "hostkit/display_layout.h"

namespace vr {

class Fullscreen {
 public:
  explicit Fullscreen(SDL_Window* window);

  bool IsOn() const;
  void Set(bool on);
  void Toggle() { Set(!IsOn()); }

  // Called on the window's moved and resized events: keeps the place the
  // window had when it was last not fullscreen, the place to remember.
  void Track();
  PixelRect WindowedPlace() const { return windowed_; }

 private:
  SDL_Window* window_;
  bool byHand_ = false;  // fullscreen by moving the window over the screen
  PixelRect windowed_;
};

// Whether a window manager runs on the window's display. Outside X11 (Wayland,
// other systems) the compositor always is one.
bool HasWindowManager(SDL_Window* window);

}  // namespace vr
