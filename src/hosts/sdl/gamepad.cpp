// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/sdl/gamepad.h"

#include <optional>

namespace vr {

namespace {

// Turns SDL controller events into BIOS keys. Update makes SDL read the devices, which puts events
// in its queue; the host passes these to Handle, which opens or closes pads and feeds presses and
// stick moves to the GamepadInput of the pad they came from. Repeat then adds the keys of
// directions still held. Keys are appended to the caller's list, and pads are found by joystick
// instance id.
std::optional<PadDirection> DpadDirection(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadDirection::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadDirection::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadDirection::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadDirection::Right;
    default: return std::nullopt;
  }
}

// The directional pad is left out, since Handle tries DpadDirection first; nullopt means the
// button types nothing.
std::optional<PadButton> ActionButton(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    default: return std::nullopt;  // paddles, touchpad, share: unmapped
  }
}

}  // namespace

// Each pad's input reads the mapping held here.
void Gamepads::SetMapping(const GamepadMapping& mapping) { mapping_ = mapping; }

Gamepads::Gamepads(GamepadMapping mapping) : mapping_(std::move(mapping)) {
  // SDL would otherwise look at every joystick, and for new ones, at every
  // event poll: a thousand times a second while the game runs.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  // A failure leaves started_ false: Update then does nothing, and the destructor does not quit a
  // subsystem it never started.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
  // Controllers are closed while the subsystem still runs, as SDL needs it to close them.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad->controller);
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Update(int64_t now) {
  // lastUpdate_ starts at -250000, so with no pad the first call at time 0 is already due. With a
  // pad open, an update at 10000 makes the next one due at 14000.
  if (!started_ || now < NextUpdate()) return;
  lastUpdate_ = now;
  SDL_GameControllerUpdate();
}

void Gamepads::Add(std::vector<BiosKey>& keys, const std::vector<BiosKey>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
}

void Gamepads::Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // A device index shifts as pads come and go; the instance id stays with this connection, and
  // later events carry it.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // Controllers already there at start-up are announced too; opening one
  // twice only adds a reference.
  if (pads_.count(id)) {
    // Gives back just the extra reference; the pad already in the map keeps its own.
    SDL_GameControllerClose(controller);
    return;
  }
  pads_.emplace(id, std::make_unique<Pad>(Pad{controller, GamepadInput(mapping_)}));
}

void Gamepads::Close(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second->controller);
  pads_.erase(it);  // a direction held on it stops with it
}

bool Gamepads::Handle(const SDL_Event& e, int64_t now, std::vector<BiosKey>& keys) {
  switch (e.type) {
    // SDL puts a device index in "which" here, but an instance id in the removal, button and axis
    // events.
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = pads_.find(e.cbutton.which);
      // Events of a pad that is not open still count as taken, but type nothing.
      if (it == pads_.end()) return true;
      GamepadInput& input = it->second->input;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (auto direction = DpadDirection(e.cbutton.button)) Add(keys, input.Dpad(*direction, down, now));
      else if (auto button = ActionButton(e.cbutton.button)) Add(keys, input.Button(*button, down));
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) return true;
      Pad& pad = *it->second;
      // SDL reports one axis at a time, so the other keeps its last value: X 20000 and then Y 5000
      // gives Stick(20000, 0), then Stick(20000, 5000).
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stickX = e.caxis.value;
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stickY = e.caxis.value;
      else return true;
      Add(keys, pad.input.Stick(pad.stickX, pad.stickY, now));
      return true;
    }
    default: return false;
  }
}

void Gamepads::Repeat(int64_t now, std::vector<BiosKey>& keys) {
  for (auto& [id, pad] : pads_) Add(keys, pad->input.Repeat(now));
}

}  // namespace vr
