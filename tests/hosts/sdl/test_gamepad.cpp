// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// A virtual SDL controller typing into the window host's keyboard buffer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <sstream>

#include "hostkit/gamepad_mapping.h"
#include "hosts/sdl/sdl_host.h"
#include "machine/machine.h"
#include "test_folder.h"

namespace vr {
namespace {

// A window host on SDL's dummy video driver with a virtual controller: its
// presses end up in the BIOS keyboard buffer as the keys they map to. The
// test waits for the controller event each change stands for, as the game's
// key wait would, up to a deadline of real time.
class VirtualController : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy driver's window never gets the focus that SDL otherwise
    // waits for before it passes controller events on.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    WindowOptions options;
    options.scale = 1;
    try {
      host_ = std::make_unique<SdlHost>(options, ScriptPlayer());
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no SDL window: " << e.what();
    }
    machine_ = std::make_unique<Machine>(*host_, GameFolder(folder_.Path()));
    SDL_AddEventWatch(CountQueued, this);
    watching_ = true;
  }

  void TearDown() override {
    if (watching_) SDL_DelEventWatch(CountQueued, this);
  }

  // Counts the controller events SDL queues, as it queues them.
  static int CountQueued(void* self, SDL_Event* e) {
    if (e->type >= SDL_CONTROLLERAXISMOTION && e->type <= SDL_CONTROLLERDEVICEREMAPPED)
      ++static_cast<VirtualController*>(self)->queued_[e->type];
    return 1;
  }

  // An event of the type was queued since the last look, and the host has
  // taken every one of them off the queue.
  bool Taken(Uint32 type) { return queued_[type] > 0 && !SDL_HasEvent(type); }

  int Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    return SDL_JoystickAttachVirtualEx(&desc);
  }

  // Lets the host poll as an empty key wait does until it has taken the
  // controller event of the type (SDL makes the events of a plugged-in
  // controller when the host lets it look, every few milliseconds), and
  // returns what the buffer then holds. The wait is bounded by real time,
  // not by a count of polls, which a loaded machine can run through before
  // SDL delivers anything; after one event that never came, the test has
  // failed and waits no more.
  std::string Typed(Uint32 event) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!stalled_ && !Taken(event) && std::chrono::steady_clock::now() < deadline) host_->IdlePoll(*machine_);
    if (!stalled_ && !Taken(event)) {
      ADD_FAILURE() << "in " << std::chrono::duration_cast<std::chrono::seconds>(kPatience).count()
                    << " s the host never took an event of type 0x" << std::hex << event << "; it saw " << Seen();
      stalled_ = true;
    }
    queued_.clear();
    std::vector<BiosKey> keys;
    while (auto k = machine_->Keyboard().Pop()) keys.push_back(*k);
    return KeyListText(keys);
  }

  // The controller events queued since the last look, by type, and whether
  // some still wait on SDL's queue.
  std::string Seen() {
    std::ostringstream out;
    for (const auto& [type, count] : queued_)
      if (count > 0)
        out << "0x" << std::hex << type << std::dec << " x" << count
            << (SDL_HasEvent(type) ? " (not all taken) " : " ");
    return out.str().empty() ? "no controller event" : out.str();
  }

  static constexpr auto kPatience = std::chrono::seconds(10);
  test::TestFolder folder_;
  std::unique_ptr<SdlHost> host_;
  std::unique_ptr<Machine> machine_;
  bool watching_ = false;
  bool stalled_ = false;
  std::map<Uint32, int> queued_;
};

TEST_F(VirtualController, PressesBecomeKeysAndUnpluggingStopsThem) {
  int device = Attach();
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  EXPECT_EQ(Typed(SDL_CONTROLLERDEVICEADDED), "");  // the host opens the controller as it appears

  struct Case {
    SDL_GameControllerButton button;
    const char* keys;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, "Space Enter"},  {SDL_CONTROLLER_BUTTON_B, "Esc"},
      {SDL_CONTROLLER_BUTTON_START, "Esc"},      {SDL_CONTROLLER_BUTTON_X, "a"},
      {SDL_CONTROLLER_BUTTON_BACK, "F9"},        {SDL_CONTROLLER_BUTTON_Y, ""},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"}, {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
  };
  for (const auto& c : cases) {
    SDL_JoystickSetVirtualButton(stick, c.button, SDL_PRESSED);
    EXPECT_EQ(Typed(SDL_CONTROLLERBUTTONDOWN), c.keys) << SDL_GameControllerGetStringForButton(c.button);
    SDL_JoystickSetVirtualButton(stick, c.button, SDL_RELEASED);
    EXPECT_EQ(Typed(SDL_CONTROLLERBUTTONUP), "");
  }
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  EXPECT_EQ(Typed(SDL_CONTROLLERAXISMOTION), "Right");

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
  EXPECT_EQ(Typed(SDL_CONTROLLERDEVICEREMOVED), "");
  // Plugged in again, it works again.
  device = Attach();
  stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  EXPECT_EQ(Typed(SDL_CONTROLLERDEVICEADDED), "");
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  EXPECT_EQ(Typed(SDL_CONTROLLERBUTTONDOWN), "Esc");
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
}

// While the game waits for a key, the host sleeps between refreshes; a
// plugged-in controller still gets looked at, and its press ends the wait.
TEST_F(VirtualController, APressIsSeenWhileTheGameWaitsForAKey) {
  int device = Attach();
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  EXPECT_EQ(Typed(SDL_CONTROLLERDEVICEADDED), "");
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_BACK, SDL_PRESSED);
  // Empty polls as a key wait makes them, up to a deadline of real time.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (machine_->Keyboard().Size() == 0 && std::chrono::steady_clock::now() < deadline) host_->IdlePoll(*machine_);
  auto key = machine_->Keyboard().Pop();
  EXPECT_EQ(key ? KeyName(*key) : "(none)", "F9") << "after 10 s the host saw " << Seen();
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
}

}  // namespace
}  // namespace vr
