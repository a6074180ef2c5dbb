// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The window host while the game is paused: the poll hook (what --watch
// reads its changes by) still runs, however long the pause lasts.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "hosts/sdl/sdl_host.h"
#include "machine/machine.h"
#include "test_folder.h"

namespace vr {
namespace {

using Clock = std::chrono::steady_clock;

void PushFocus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

// The window loses the focus, which pauses the game (the default): the hook
// goes on running in the pause, and its third run gives the focus back.
// Should it stop running, a deadline gives the focus back instead, and the
// test says how often it ran.
TEST(SdlPause, ThePollHookRunsWhileTheGameIsPaused) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  WindowOptions options;
  options.scale = 1;
  std::unique_ptr<SdlHost> host;
  try {
    host = std::make_unique<SdlHost>(options, ScriptPlayer());
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no SDL window: " << e.what();
  }
  test::TestFolder folder;
  Machine machine(*host, GameFolder(folder.Path()));
  std::atomic<int> runs = 0;
  std::atomic<bool> paused = false;
  host->SetPoll([&] {
    if (paused && ++runs == 3) PushFocus(true);
  });

  constexpr auto kDeadline = std::chrono::seconds(10);
  const auto start = Clock::now();
  std::atomic<bool> done = false;
  std::thread deadline([&] {
    while (!done && Clock::now() - start < kDeadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!done) PushFocus(true);
  });
  paused = true;
  PushFocus(false);
  // Empty polls as a key wait makes them, until the pause has come and gone.
  while (runs < 3 && Clock::now() - start < kDeadline) host->IdlePoll(machine);
  const auto took = Clock::now() - start;
  done = true;
  deadline.join();
  EXPECT_GE(runs, 3) << "the hook ran " << runs << " times while paused";
  EXPECT_LT(took, kDeadline) << "the pause ended only at the deadline";
  host->SetPoll(nullptr);
}

}  // namespace
}  // namespace vr
