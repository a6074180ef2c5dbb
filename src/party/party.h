// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The party of three and its growth rule.
#pragma once

#include <cstdint>

namespace vr {

struct Game;

void InitParty(Game& g);
int32_t NextThreshold(Game& g, int16_t member, int32_t kind);

}  // namespace vr
