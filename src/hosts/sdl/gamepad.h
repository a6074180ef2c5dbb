// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The window host's gamepads: SDL game controllers, opened as they are
// plugged in and closed as they are pulled out, each turned into BIOS keys
// by its own GamepadInput.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "hostkit/gamepad_input.h"
#include "hostkit/gamepad_mapping.h"

namespace vr {

class Gamepads {
 public:
  // Starts SDL's game-controller subsystem; without it (no joystick
  // support on the system) the host simply has no gamepads.
  explicit Gamepads(GamepadMapping mapping);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Lets SDL look at the controllers, if it is time: every few milliseconds
  // while one is plugged in, a few times a second for a new one otherwise,
  // so that a desktop without a gamepad pays next to nothing for them.
  void Update(int64_t now);
  // When Update next has work: a host that sleeps wakes for it.
  int64_t NextUpdate() const { return lastUpdate_ + (pads_.empty() ? kHotplugMicros : kPollMicros); }
  // Takes a controller event, adding the keys it types; false for any other event.
  bool Handle(const SDL_Event& e, int64_t now, std::vector<BiosKey>& keys);
  // The buttons type other keys from now on (the menu's keys page).
  void SetMapping(const GamepadMapping& mapping);
  // Adds the repeats of held directions that are due.
  void Repeat(int64_t now, std::vector<BiosKey>& keys);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    GamepadInput input;
    int stickX = 0, stickY = 0;
  };
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  static void Add(std::vector<BiosKey>& keys, const std::vector<BiosKey>& more);

  static constexpr int64_t kPollMicros = 4000;
  static constexpr int64_t kHotplugMicros = 250000;

  bool started_ = false;
  int64_t lastUpdate_ = -kHotplugMicros;
  GamepadMapping mapping_;
  std::map<SDL_JoystickID, std::unique_ptr<Pad>> pads_;
};

}  // namespace vr
