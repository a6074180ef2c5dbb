// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The window host: shows the frame through the DAC, or the text screen, in
// an SDL2 window, and turns window key events into BIOS keys. When to show
// and how to wait is the host loop's; this is its input and output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hostkit/config_file.h"
#include "hostkit/host_loop.h"
#include "hostkit/host_menu.h"
#include "hostkit/host_messages.h"
#include "hostkit/window_options.h"
#include "machine/script.h"

namespace vr {

class SdlHost : public HostLoop {
 public:
  // Opens the window; throws std::runtime_error when no display is available.
  SdlHost(WindowOptions options, ScriptPlayer script);
  ~SdlHost() override;

  int64_t Now() override;
  int32_t StartTimeOfDay() override;
  void Bell() override;
  void KeyTyped(Machine& m, int64_t gameMicros, BiosKey key) override;
  void Speak(const Utterance& words) override;

  // Called whenever the host looks at the window's events, with the game's
  // flow stopped there: work from outside the window (a folder watch) looks
  // at its own events then.
  void SetPoll(std::function<void()> poll);
  // A note shown in the window's title, beside the picture and never in it
  // ("" for none).
  void SetTitleNote(const std::string& note);

  // A short line over the picture for the player (and whoever listens to
  // the host's messages), as the host keys' own.
  void Tell(const std::string& text);
  HostMessages& Messages();
  // A page of the host menu's own, after the host's pages.
  void AddMenuPage(MenuPage page);

  // What to remember of the window for the next run.
  RememberedWindow Remembered() const;

  // What the host has done so far, for measurements.
  struct Figures {
    int64_t presents = 0;    // pictures handed to the display
    int64_t waits = 0;       // waits that slept
    int64_t spunMicros = 0;  // their busy-waiting at the end, in total
    int64_t maxSpinMicros = 0;
    int64_t lateWaits = 0;   // waits that ended more than 0.1 ms late
    int64_t lateMicros = 0;  // how late all waits ended, in total
  };
  Figures Measured() const;

 private:
  void Pump(Machine& m, int64_t now) override;
  void IdleWait(Machine& m, int64_t t) override;
  void Doze(int64_t t) override;
  void SleepUntil(int64_t t) override;
  Drawn Draw(const Machine& m, const std::vector<bool>* rows) override;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vr
