// People drawn as 20 x 40 figures: the lead's walking frames and the
// townsfolk that stand on the maps as tiles.
#pragma once

#include "canvas.h"

namespace artgen {

enum class FigureStyle { Caulyn, OldMan, Woman, Guard, Innkeeper, Mother };
const char* FigureName(FigureStyle s);

// dir: 0 down (facing the viewer), 1 up, 2 right, 3 left; step 0 or 1.
Canvas FigureFrame(FigureStyle s, int dir, int step);
// A townsperson standing, facing down (colour 0 is see-through).
Canvas FigureStanding(FigureStyle s);

}  // namespace artgen
