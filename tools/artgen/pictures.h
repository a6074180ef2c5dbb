// The full-screen pictures: title, title-menu backdrop and status screen.
#pragma once

#include "canvas.h"
#include "palette.h"

namespace artgen {

Canvas TitlePicture();   // in TitlePalette()
Canvas MenuPicture();    // in MenuPalette()
Canvas StatusPicture();  // in StatusPalette()

}  // namespace artgen
