// What a host last put on the display, so that it converts and draws again
// only when the machine's screen has changed.
#pragma once

#include <array>
#include <cstdint>

#include "machine/machine.h"

namespace vr {

class ShownScreen {
 public:
  // True when the machine's screen (mode, frame and DAC, or text cells and
  // text palette) differs from the one last taken; it is taken as shown.
  bool Take(const Machine& m);
  // The display lost its picture (a resize, a lost context): the next Take
  // reports a change.
  void Forget() { valid_ = false; }

 private:
  bool valid_ = false;
  Machine::DisplayMode mode_ = Machine::DisplayMode::Text;
  std::array<uint8_t, Machine::kFrameBytes> frame_{};
  DacTable dac_{};
  TextScreen::Cells cells_{};
  std::array<std::array<uint8_t, 3>, 16> textPalette_{};
};

}  // namespace vr
