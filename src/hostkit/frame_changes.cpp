// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/frame_changes.h"

#include <cstdint>
#include <cstring>

namespace vr {

namespace {

const uint8_t* Row(const FrameChanges::Frame& frame, int y) {
  return frame.data() + static_cast<size_t>(y) * Machine::kWidth;
}

// Eight bytes at a time: the hosts ask this several times a refresh, and
// the browser build's memcmp goes a byte at a time.
bool SameBytes(const uint8_t* a, const uint8_t* b, size_t size) {
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return false;
  }
  return std::memcmp(a + i, b + i, size - i) == 0;
}

bool SameRow(const FrameChanges::Frame& a, const FrameChanges::Frame& b, int y) {
  return SameBytes(Row(a, y), Row(b, y), Machine::kWidth);
}

}  // namespace

// The palette first: it is what changes in a fade or a pulse.
bool FrameChanges::Same(const Frame& frame, const DacTable& dac) const {
  return valid_ && dac == dac_ && SameBytes(frame.data(), frame_.data(), frame.size());
}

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
    for (const uint8_t *p = Row(frame, y), *end = p + Machine::kWidth; p != end; ++p) used.set(*p);
  }
  frame_ = frame;
  dac_ = dac;
  valid_ = true;
}

}  // namespace vr
