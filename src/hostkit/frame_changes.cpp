#include "hostkit/frame_changes.h"

#include <cstring>

namespace vr {

namespace {

const uint8_t* Row(const FrameChanges::Frame& frame, int y) {
  return frame.data() + static_cast<size_t>(y) * Machine::kWidth;
}

bool SameRow(const FrameChanges::Frame& a, const FrameChanges::Frame& b, int y) {
  return std::memcmp(Row(a, y), Row(b, y), Machine::kWidth) == 0;
}

}  // namespace

bool FrameChanges::Find(const Frame& frame, const DacTable& dac, std::vector<bool>& rows) const {
  rows.assign(Machine::kHeight, !valid_);
  if (!valid_) return true;
  std::bitset<256> recoloured;
  for (size_t i = 0; i < dac.size(); ++i) recoloured[i] = dac[i] != dac_[i];
  bool any = false;
  for (int y = 0; y < Machine::kHeight; ++y) {
    bool changed = (used_[static_cast<size_t>(y)] & recoloured).any() || !SameRow(frame, frame_, y);
    rows[static_cast<size_t>(y)] = changed;
    any = any || changed;
  }
  return any;
}

void FrameChanges::Shown(const Frame& frame, const DacTable& dac) {
  for (int y = 0; y < Machine::kHeight; ++y) {
    if (valid_ && SameRow(frame, frame_, y)) continue;
    std::bitset<256>& used = used_[static_cast<size_t>(y)];
    used.reset();
    for (const uint8_t* p = Row(frame, y), *end = p + Machine::kWidth; p != end; ++p) used.set(*p);
  }
  frame_ = frame;
  dac_ = dac;
  valid_ = true;
}

}  // namespace vr
