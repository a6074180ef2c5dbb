// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Sound-card detection from the listing of the environment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vr {

struct Game;

// The port of the last BLASTER=A... line, or -1 when there is none.
int16_t DetectSoundCard(Game& g);

// The environment as NAME=value lines ended by CR LF, the way the command
// interpreter's SET prints it. It is read in memory; nothing is written.
std::string EnvironmentListing(const std::vector<std::string>& environment);

}  // namespace vr
