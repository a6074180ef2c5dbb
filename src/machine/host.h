// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What the machine needs from the world outside: time, input, a display.
//
// The game never calls a host directly; it waits through the Machine, and
// every wait ends up here. The headless host implements it on virtual
// time; the real-time hosts (the window, the browser) through the host
// loop they share (hostkit/host_loop.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/spoken_text.h"
#include "machine/keys.h"

namespace vr {

class Machine;

class Host {
 public:
  virtual ~Host() = default;

  // Microseconds since the program started: real time in a window, virtual
  // time headless.
  virtual int64_t Now() = 0;

  // Hundredths of a second since midnight when the program started.
  virtual int32_t StartTimeOfDay() = 0;

  // Called whenever the game is about to look at the keyboard: deliver
  // pending input, run due script lines, show the screen if a refresh is due.
  // May throw ProgramEnd (window closed, script quit).
  virtual void Service(Machine& m) = 0;

  // The game polled and found no key waiting.
  virtual void IdlePoll(Machine& m) = 0;

  // Blocks until Now() >= t; used by delay units and retrace waits.
  virtual void WaitUntil(Machine& m, int64_t t) = 0;

  // The console bell.
  virtual void Bell() = 0;

  // Words the screen shows now (machine/spoken_text.h), for the host's
  // speech or screen reader; a host without either leaves them.
  virtual void Speak(const Utterance& /*words*/) {}
  // A key went into the keyboard buffer (Machine::TypeKey) at this time of
  // the game's clock: a host that records keys hears of every one here.
  virtual void KeyTyped(Machine& m, int64_t gameMicros, BiosKey key) { (void)m, (void)gameMicros, (void)key; }

  // A state file's bytes were put back into the game (a load, asked for by
  // a key or a script): what a host keeps of the session starts from it.
  virtual void StateRestored(Machine& m, std::string_view stateFile) { (void)m, (void)stateFile; }
};

}  // namespace vr
