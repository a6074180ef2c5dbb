// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The tile and sprite store: three extended-memory blocks of 432-byte slots.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vr {

struct Game;

inline constexpr int32_t kSlotBytes = 432;
// The slots the store cuts into its tile block (a 16 x 9 sheet) and its
// sprite block (2 x 8).
inline constexpr int32_t kTileSlots = 16 * 9, kSpriteSlots = 2 * 8;
// 217 words: one slot, or one 20 x 20 block with its header.
using TransferBuffer = std::array<uint8_t, 434>;

void SetUpXMSHand(Game& g, int16_t handleIndex, int16_t sizeKB);
void LoadSpriteSheet(Game& g, const std::string& name);
void LoadSheets(Game& g, const std::string& tilesetName);
// One XmsGet of a slot into the buffer; a refused get leaves it unchanged.
// Returns the kit's answer (0: refused), which the game's readers ignore.
int16_t FetchSlot(Game& g, int16_t block, int32_t slot, TransferBuffer& buffer);

}  // namespace vr
