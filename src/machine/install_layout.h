// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Where an installed program finds its game: the game folder lies at a
// fixed place relative to the program's own file (e.g. games/veltorune and
// share/games/veltorune/game under /usr), so an installed tree moved
// elsewhere as a whole still works.
#pragma once

#include <filesystem>
#include <optional>

namespace vr {

// The file of the running program, or an empty path when the system does
// not say.
std::filesystem::path RunningProgram();

// The game folder at relativeGameFolder from the program's folder, when
// there is one; nullopt for a program that is not installed (one run from
// its build tree).
std::optional<std::filesystem::path> InstalledGameFolder(const std::filesystem::path& program,
                                                         const std::filesystem::path& relativeGameFolder);

}  // namespace vr
