// The machine's part of a save state: the display mode, the frame, the DAC,
// the text screen, the keys waiting and the drawing the clock has not paid
// for. Time itself is not kept: it goes on from wherever the host's clock
// stands when the state is put back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/machine.h"
#include "machine/state_bytes.h"

namespace vr {

struct MachineState {
  Machine::DisplayMode mode = Machine::DisplayMode::Text;
  std::array<uint8_t, Machine::kFrameBytes> frame{};
  DacTable dac{};
  TextScreen::State text;
  std::vector<BiosKey> keys;
  int64_t unpaidDrawing = 0;
};

MachineState SaveMachineState(const Machine& m);
void WriteMachineState(const MachineState& state, StateWriter& out);
// StateError for values no machine can hold.
MachineState ReadMachineState(StateReader& in);
void RestoreMachineState(Machine& m, const MachineState& state);

}  // namespace vr
