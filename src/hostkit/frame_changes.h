// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Which rows of the frame look different from the picture last shown, so
// that a host redraws only those: a menu that pulses one line's colours
// redraws that line, not the screen.
#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "machine/machine.h"

namespace vr {

class FrameChanges {
 public:
  using Frame = std::array<uint8_t, Machine::kFrameBytes>;

  // Marks in `rows` (one flag a row of the frame) the rows that hold other
  // bytes than the shown frame, or that use a palette entry whose colour
  // changed; every row when nothing is shown yet. Says whether any row did.
  bool Find(const Frame& frame, const DacTable& dac, std::vector<bool>& rows) const;
  // Whether this frame and palette are the ones shown.
  bool Same(const Frame& frame, const DacTable& dac) const;
  // The frame and palette are on the screen now.
  void Shown(const Frame& frame, const DacTable& dac);
  // The screen lost the picture (a new window surface, text mode).
  void Forget() { valid_ = false; }

 private:
  bool valid_ = false;
  Frame frame_{};
  DacTable dac_{};
  // The palette entries each shown row uses.
  std::array<std::bitset<256>, Machine::kHeight> used_{};
};

}  // namespace vr
