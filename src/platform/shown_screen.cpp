/*
 * Keeps a copy of the screen last taken and reports whether the machine's screen differs from it.
 * Comparing and copying happen in one call, so each change is reported once.
 */
#include "platform/shown_screen.h"

namespace vr {

namespace {

bool SameCell(const TextCell& a, const TextCell& b) { return a.ch == b.ch && a.attr == b.attr; }

}  // namespace

bool ShownScreen::Take(const Machine& m) {
  bool same = valid_ && m.Mode() == mode_;
  if (m.Mode() == Machine::DisplayMode::Graphics) {
    // After a mode change the comparison is skipped and the frame is simply copied.
    same = same && m.Frame() == frame_ && m.Dac() == dac_;
    if (!same) {
      frame_ = m.Frame();
      dac_ = m.Dac();
    }
  } else {
    const TextScreen& text = m.Text();
    same = same && text.Palette() == textPalette_;
    for (int row = 0; row < TextScreen::kRows; ++row) {
      for (int col = 0; col < TextScreen::kCols; ++col) {
        TextCell& shown = cells_[static_cast<size_t>(row * TextScreen::kCols + col)];
        // The scan goes on after the first difference, because every changed cell must reach the
        // copy.
        if (!SameCell(text.Cell(col, row), shown)) {
          same = false;
          shown = text.Cell(col, row);
        }
      }
    }
    textPalette_ = text.Palette();
  }
  mode_ = m.Mode();
  valid_ = true;
  return !same;
}

}  // namespace vr
