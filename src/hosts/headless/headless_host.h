// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The host without a window: time is virtual and moves only when the game
// waits, so a run is deterministic and a minute of play takes milliseconds.
#pragma once

#include <cstdint>
#include <optional>

#include "machine/host.h"
#include "machine/script.h"

namespace vr {

class HeadlessHost : public Host {
 public:
  // How far an empty key poll moves the clock.
  static constexpr int64_t kIdleStepMicros = 100;
  // A run that keeps waiting this long after its script's last line ends,
  // so that a script without "quit" cannot hang a test.
  static constexpr int64_t kDefaultIdleLimitMicros = 600LL * 1000 * 1000;

  explicit HeadlessHost(ScriptPlayer script = {}, int32_t startTimeOfDay = 12 * 60 * 60 * 100)
      : script_(std::move(script)), startTimeOfDay_(startTimeOfDay) {}

  int64_t Now() override { return now_; }
  int32_t StartTimeOfDay() override { return startTimeOfDay_; }
  void Service(Machine& m) override;
  void IdlePoll(Machine& m) override;
  void WaitUntil(Machine& m, int64_t t) override;
  void Bell() override { ++bells_; }

  int Bells() const { return bells_; }
  void SetIdleLimit(int64_t micros) { idleLimit_ = micros; }
  // Tests may also move time themselves.
  void Advance(int64_t micros) { now_ += micros; }

 private:
  void CheckIdleLimit();

  ScriptPlayer script_;
  int32_t startTimeOfDay_;
  int64_t now_ = 0;
  int emptyPolls_ = 0;  // empty polls in a row, with no wait or key between
  int64_t idleLimit_ = kDefaultIdleLimitMicros;
  int bells_ = 0;
};

}  // namespace vr
