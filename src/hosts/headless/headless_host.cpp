// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/headless/headless_host.h"

#include <algorithm>
#include <iostream>

#include "machine/errors.h"
#include "machine/machine.h"
#include "machine/pacing.h"

namespace vr {

void HeadlessHost::Service(Machine& m) {
  script_.RunDue(m, m.ClockNow());
  if (m.Keyboard().Size() > 0) emptyPolls_ = 0;
}

// An empty poll moves the clock by its step, or to the script's next line
// if that comes sooner: a key is typed at its own moment of the game's
// clock, as in a window that wakes for it.
void HeadlessHost::IdlePoll(Machine& m) {
  // The first empty polls in a row take no time, as in a window, where
  // they return at once.
  if (++emptyPolls_ <= pacing::kBusyPolls) return script_.RunDue(m, m.ClockNow());
  int64_t next = now_ + kIdleStepMicros;
  if (!script_.Finished()) {
    const int64_t line = m.HostTimeAt(script_.NextTimeUs());
    if (line > now_) next = std::min(next, line);
  }
  now_ = next;
  CheckIdleLimit();
  script_.RunDue(m, m.ClockNow());
}

void HeadlessHost::WaitUntil(Machine& m, int64_t t) {
  emptyPolls_ = 0;
  // Script lines due during the wait happen during it: keys typed then are
  // in the buffer when the wait ends.
  while (now_ < t) {
    int64_t nextLine = script_.Finished() ? t : m.HostTimeAt(script_.NextTimeUs());
    now_ = nextLine > now_ && nextLine < t ? nextLine : t;
    script_.RunDue(m, m.ClockNow());
  }
  CheckIdleLimit();
}

void HeadlessHost::CheckIdleLimit() {
  if (!script_.Finished()) return;
  if (now_ - script_.NextTimeUs() > idleLimit_) {
    std::cerr << "veltorune: the headless run is still waiting " << idleLimit_ / 1000000
              << " s after its script ended; stopping it\n";
    throw ProgramEnd{3};
  }
}

}  // namespace vr
