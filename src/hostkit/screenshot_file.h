// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The screenshot key's pictures: the screen as shown, as an indexed PNG
// that says its pixels' shape, in a folder of the user's, named by the date
// and time and never written over another file.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "hostkit/colour_filter.h"
#include "machine/machine.h"

namespace vr {

// "veltorune-2026-12-23-214501.png"; from the second try on, "-2", "-3"...
// before the ".png". Bug reports take the same names with ".report".
std::string ScreenshotName(const std::tm& local, int attempt, std::string_view extension = ".png");

// Makes the folder if missing, claims the first free name of the time in
// it (created exclusively, never through a link, so that no file is ever
// written over) and has write fill it; returns its path. Throws
// std::runtime_error with the reason, leaving no file behind.
std::filesystem::path SaveUnderTimeName(const std::filesystem::path& folder, std::time_t when,
                                        std::string_view extension,
                                        const std::function<void(const std::filesystem::path&)>& write);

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
