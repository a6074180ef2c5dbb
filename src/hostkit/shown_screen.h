// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What a host last put on the display, so that it draws again only when the
// machine's screen has changed, and then only the rows of the frame that
// look different.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "hostkit/frame_changes.h"
#include "machine/machine.h"

namespace vr {

class ShownScreen {
 public:
  // Whether the machine's screen (mode, frame and DAC, or text cells and
  // text palette) differs from the one last taken.
  bool Differs(const Machine& m) const;
  // Whether the display holds a picture of the machine's mode, over which
  // a present draws only what changed; else a present draws it all.
  bool Comparable(const Machine& m) const { return valid_ && m.Mode() == mode_; }
  // The rows of the frame a present has to draw over the shown picture
  // (one flag a row), or null when it has to draw the whole picture.
  const std::vector<bool>* RowsToDraw(const Machine& m);
  // The machine's screen is on the display now.
  void Take(const Machine& m);
  // The display lost its picture (a resize, a lost context): the next
  // present draws it all.
  void Forget();

 private:
  bool valid_ = false;
  Machine::DisplayMode mode_ = Machine::DisplayMode::Text;
  FrameChanges frame_;
  std::vector<bool> rows_;
  TextScreen::Cells cells_{};
  std::array<std::array<uint8_t, 3>, 16> textPalette_{};
};

}  // namespace vr
