#include "figures.h"
#include "sheets.h"

namespace artgen {

// Frames sit in the top-left 40 x 160 pixels: column 0 is walking frame 0,
// column 1 walking frame 8; each 20 x 40 figure fills two rows (top half,
// bottom half), in the order down, up, right, left.
Canvas PlayerSheet() {
  Canvas sheet(320, 200, 0);
  const int dirs[4] = {0, 1, 2, 3};
  for (int d = 0; d < 4; ++d)
    for (int step = 0; step < 2; ++step) sheet.Blit(FigureFrame(FigureStyle::Caulyn, dirs[d], step), 20 * step, 40 * d);
  return sheet;
}

}  // namespace artgen
