// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The window host on SDL's dummy video driver, fed with window events as
// the player makes them: what reaches the game while it is paused.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "hosts/sdl/sdl_host.h"
#include "machine/machine.h"
#include "test_folder.h"

namespace vr {
namespace {

class WindowHost : public ::testing::Test {
 protected:
  void SetUp() override { Start(HeldKeys::Original); }

  void Start(HeldKeys held) {
    machine_.reset();
    host_.reset();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WindowOptions options;
    options.scale = 1;
    options.heldKeys = held;
    options.settingsFile = folder_.Path() / "veltorune.ini";
    try {
      host_ = std::make_unique<SdlHost>(options, ScriptPlayer());
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no SDL window: " << e.what();
    }
    machine_ = std::make_unique<Machine>(*host_, GameFolder(folder_.Path()));
  }

  static SDL_Event Key(SDL_Keycode key, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    return e;
  }
  // The game's loop at rest looks at the keyboard, as after every step.
  std::string PollAtRest() {
    machine_->AtSafePoint();
    std::optional<BiosKey> key = machine_->PollKey();
    return key ? KeyListText({*key}) : "";
  }
  static SDL_Event Text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
  }

  // Queues the events and lets the host look at them, as the game's next
  // poll does; returns what the keyboard buffer then holds.
  std::string Typed(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    // The host looks at its events once a millisecond at the most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (SDL_HasEvents(SDL_KEYDOWN, SDL_TEXTINPUT) && std::chrono::steady_clock::now() < deadline)
      host_->Service(*machine_);
    EXPECT_FALSE(SDL_HasEvents(SDL_KEYDOWN, SDL_TEXTINPUT)) << "the host left key events unread for 10 s";
    // A key-up is read at the next look.
    while (SDL_HasEvent(SDL_KEYUP) && std::chrono::steady_clock::now() < deadline) host_->Service(*machine_);
    std::vector<BiosKey> keys;
    while (auto k = machine_->Keyboard().Pop()) keys.push_back(*k);
    return KeyListText(keys);
  }

  test::TestFolder folder_;
  std::unique_ptr<SdlHost> host_;
  std::unique_ptr<Machine> machine_;
};

// F6 pauses and goes on; what is typed in between is dropped, not played
// once the pause ends.
TEST_F(WindowHost, KeysPressedWhilePausedAreDropped) {
  EXPECT_EQ(Typed({Text("a"), Key(SDLK_UP)}), "a Up");
  EXPECT_EQ(Typed({Key(SDLK_F6), Text("a"), Key(SDLK_UP), Key(SDLK_F6)}), "");
  EXPECT_EQ(Typed({Key(SDLK_F6), Key(SDLK_F6), Text("b")}), "b");
}

// F10 opens the menu over the held game: the keys go to the menu, the
// game's clock stands still; a change of scale resizes the window at once
// and is written into the settings file; Esc closes the menu and the game
// goes on.
TEST_F(WindowHost, TheMenuHoldsTheGameAndAChangeOfScaleResizesTheWindow) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  // The display page's first row is the scale.
  EXPECT_EQ(Typed({Key(SDLK_F10), Key(SDLK_RIGHT), Key(SDLK_DOWN), Key(SDLK_RIGHT), Text("x"), Key(SDLK_ESCAPE)}), "");
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_NE(folder_.Read("veltorune.ini").find("\nscale = 2\n"), std::string::npos);
  EXPECT_EQ(machine_->GameSpeed(), 1);
  EXPECT_EQ(Typed({Text("x")}), "x");
}

// Held keys, smooth: a held direction comes again each time the game's
// loop at rest finds the keyboard empty, and only then (not to a menu's
// polls); the system's repeats are not used; the key-up ends it. As the
// original, only the system's repeats repeat it.
TEST_F(WindowHost, ASmoothlyHeldDirectionComesAgainAtEachRestPollUntilLetGo) {
  Start(HeldKeys::Smooth);
  EXPECT_EQ(Typed({Key(SDLK_UP)}), "Up");
  EXPECT_EQ(PollAtRest(), "Up");
  EXPECT_EQ(PollAtRest(), "Up");
  EXPECT_EQ(machine_->PollKey(), std::nullopt);          // not at rest: a menu's poll
  EXPECT_EQ(Typed({Key(SDLK_UP, SDL_KEYDOWN, 1)}), "");  // the system's repeat
  EXPECT_EQ(PollAtRest(), "Up");
  EXPECT_EQ(Typed({Key(SDLK_UP, SDL_KEYUP)}), "");
  EXPECT_EQ(PollAtRest(), "");

  Start(HeldKeys::Original);
  EXPECT_EQ(Typed({Key(SDLK_LEFT)}), "Left");
  EXPECT_EQ(PollAtRest(), "");
  EXPECT_EQ(Typed({Key(SDLK_LEFT, SDL_KEYDOWN, 1)}), "Left");
}

}  // namespace
}  // namespace vr
