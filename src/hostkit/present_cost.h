// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// How long a present takes, for a wait to judge whether one fits before
// its end without making it end late.
//
// The estimate is the second slowest of the last few presents: a cost that
// comes again is counted, one present that was slow once (the system busy
// for a moment) is not, and a slow stretch is forgotten a few presents
// after it ends. A running maximum that forgets slowly would let one slow
// present keep every present out of the waits after it, for as long as it
// takes to forget: no scroll frame would be seen meanwhile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vr {

class PresentCost {
 public:
  static constexpr size_t kRemembered = 8;

  // firstGuess: the estimate until presents have been measured.
  explicit PresentCost(int64_t firstGuessMicros) { recent_.fill(firstGuessMicros); }

  int64_t Estimate() const;
  void Measured(int64_t micros);

 private:
  std::array<int64_t, kRemembered> recent_{};
  size_t next_ = 0;
};

}  // namespace vr
