// The screenshot key's pictures: the screen as shown, as an indexed PNG
// that says its pixels' shape, in a folder of the user's, named by the date
// and time and never written over another file.
#pragma once

#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>

#include "hostkit/colour_filter.h"
#include "machine/machine.h"

namespace vr {

// "veltorune-2026-12-23-214501.png"; from the second try on, "-2", "-3"...
// before the ".png".
std::string ScreenshotName(const std::tm& local, int attempt);

// Writes the screen into folder (made if missing) and returns the file's
// path. With aspect the pHYs chunk gives the 4:3 display's pixel shape (5
// wide, 6 high: 6 pixels a unit across, 5 down), else square pixels.
// The picture keeps the game's own colours unless a filter is given.
// Throws std::runtime_error with the reason.
std::filesystem::path SaveScreenshot(const Machine& m, const std::filesystem::path& folder, bool aspect,
                                     std::time_t when, ColourFilter filter = ColourFilter::None);

// The screenshot key: saves one, and says on log which file it made or why
// there is none. The game goes on either way. Returns the same, short, for
// the player.
std::string TakeScreenshot(const Machine& m, const std::filesystem::path& folder, bool aspect, std::ostream& log,
                           ColourFilter filter = ColourFilter::None);

}  // namespace vr
