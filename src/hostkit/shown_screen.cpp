// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/shown_screen.h"

namespace vr {

// Keeps a copy of the last screen taken and compares the machine's with it: by frame and DAC in
// graphics, by cells and palette in text. The host calls Take after a present, since Differs and
// RowsToDraw measure against what it stored.
bool ShownScreen::Differs(const Machine& m) const {
  if (!Comparable(m)) return true;
  if (m.Mode() == Machine::DisplayMode::Graphics) return !frame_.Same(m.Frame(), m.Dac());
  return m.Text().Palette() != textPalette_ || m.Text().AllCells() != cells_;
}

const std::vector<bool>* ShownScreen::RowsToDraw(const Machine& m) {
  if (!Comparable(m) || m.Mode() != Machine::DisplayMode::Graphics) return nullptr;
  frame_.Find(m.Frame(), m.Dac(), rows_);
  // Points at a member that the next call refills.
  return &rows_;
}

void ShownScreen::Take(const Machine& m) {
  mode_ = m.Mode();
  if (mode_ == Machine::DisplayMode::Graphics) {
    frame_.Shown(m.Frame(), m.Dac());
  } else {
    frame_.Forget();
    cells_ = m.Text().AllCells();
    textPalette_ = m.Text().Palette();
  }
  valid_ = true;
}

void ShownScreen::Forget() {
  valid_ = false;
  frame_.Forget();
}

}  // namespace vr
