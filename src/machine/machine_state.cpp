#include "machine/machine_state.h"

#include <string>

namespace vr {

namespace {

[[noreturn]] void Damaged(const std::string& why) { throw StateError("the state is damaged: " + why); }

uint8_t CheckedBelow(uint8_t v, int limit, const char* what) {
  if (v >= limit) Damaged(std::string(what) + " reads " + std::to_string(v));
  return v;
}

}  // namespace

MachineState SaveMachineState(const Machine& m) {
  MachineState s;
  s.mode = m.Mode();
  s.frame = m.Frame();
  s.dac = m.Dac();
  s.text = m.Text().Saved();
  s.keys = m.Keyboard().Waiting();
  s.unpaidDrawing = m.UnpaidDrawing();
  return s;
}

void WriteMachineState(const MachineState& s, StateWriter& out) {
  out.U8(s.mode == Machine::DisplayMode::Graphics ? 1 : 0);
  out.Raw(s.frame.data(), s.frame.size());
  for (const Rgb& c : s.dac) out.Raw(c.data(), c.size());
  for (const TextCell& cell : s.text.cells) {
    out.U8(cell.ch);
    out.U8(cell.attr);
  }
  for (const auto& c : s.text.palette) out.Raw(c.data(), c.size());
  out.U8(static_cast<uint8_t>(s.text.col));
  out.U8(static_cast<uint8_t>(s.text.row));
  out.U8(s.text.attr);
  out.U8(static_cast<uint8_t>(s.keys.size()));
  for (const BiosKey& k : s.keys) {
    out.U8(k.ch);
    out.U8(k.scan);
  }
  out.I64(s.unpaidDrawing);
}

MachineState ReadMachineState(StateReader& in) {
  MachineState s;
  s.mode =
      CheckedBelow(in.U8(), 2, "the display mode") == 1 ? Machine::DisplayMode::Graphics : Machine::DisplayMode::Text;
  in.Raw(s.frame.data(), s.frame.size());
  for (Rgb& c : s.dac) {
    in.Raw(c.data(), c.size());
    for (uint8_t level : c) CheckedBelow(level, 64, "a DAC level");
  }
  for (TextCell& cell : s.text.cells) {
    cell.ch = in.U8();
    cell.attr = in.U8();
  }
  for (auto& c : s.text.palette) {
    in.Raw(c.data(), c.size());
    for (uint8_t level : c) CheckedBelow(level, 64, "a text palette level");
  }
  s.text.col = CheckedBelow(in.U8(), TextScreen::kCols, "the text cursor's column");
  s.text.row = CheckedBelow(in.U8(), TextScreen::kRows, "the text cursor's row");
  s.text.attr = in.U8();
  const uint8_t keys = CheckedBelow(in.U8(), KeyboardBuffer::kCapacity + 1, "the count of keys waiting");
  for (int i = 0; i < keys; ++i) {
    BiosKey k;
    k.ch = in.U8();
    k.scan = in.U8();
    s.keys.push_back(k);
  }
  s.unpaidDrawing = in.I64();
  if (s.unpaidDrawing < 0 || s.unpaidDrawing > pacing::kMaxDrawingDebtPixels)
    Damaged("the unpaid drawing reads " + std::to_string(s.unpaidDrawing) + " pixels");
  return s;
}

void RestoreMachineState(Machine& m, const MachineState& s) {
  m.SetMode(s.mode);
  m.Frame() = s.frame;
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = s.dac[static_cast<size_t>(i)];
    m.WriteDac(static_cast<uint8_t>(i), c[0], c[1], c[2]);
  }
  m.Text().Restore(s.text);
  m.Keyboard().Clear();
  for (const BiosKey& k : s.keys) m.Keyboard().Push(k);
  m.SetUnpaidDrawing(s.unpaidDrawing);
}

}  // namespace vr
