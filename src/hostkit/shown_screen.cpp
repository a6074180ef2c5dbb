#include "hostkit/shown_screen.h"

namespace vr {

bool ShownScreen::Take(const Machine& m) {
  bool same = valid_ && m.Mode() == mode_;
  if (m.Mode() == Machine::DisplayMode::Graphics) {
    same = same && m.Frame() == frame_ && m.Dac() == dac_;
    if (!same) {
      frame_ = m.Frame();
      dac_ = m.Dac();
    }
  } else {
    const TextScreen& text = m.Text();
    same = same && text.Palette() == textPalette_ && text.AllCells() == cells_;
    cells_ = text.AllCells();
    textPalette_ = text.Palette();
  }
  mode_ = m.Mode();
  valid_ = true;
  return !same;
}

}  // namespace vr
