// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Keyboard and delay services of the game.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/records.h"
#include "machine/keys.h"

namespace vr {

struct Game;

// Empty when no key waits; one character; or code 0 and the scan code.
std::string PollKey(Game& g);
// Discards up to 20 pending keys.
void FlushKeys(Game& g);
// flush -1: discard pending keys first. Then waits for a key and drops it.
void WaitKey(Game& g, int16_t flush);
// Blocks for units x 12 ms; 0 or less returns at once.
void Delay(Game& g, int16_t units);

// Folds a..z to A..Z, every character of the key (both of an extended one).
std::string FoldKey(std::string key);

// Whether a key from PollKey is the extended key with this scan code, or the
// key of this character.
bool IsExtendedKey(const std::string& key, uint8_t scanCode);
bool IsCharacterKey(const std::string& key, uint8_t character);

// The arrow keys and the directions they walk, in direction order.
struct ArrowKey {
  int16_t direction;
  uint8_t scanCode;
};
inline constexpr std::array<ArrowKey, 4> kArrowKeys{{
    {facing::Up, scan::Up},
    {facing::Down, scan::Down},
    {facing::Left, scan::Left},
    {facing::Right, scan::Right},
}};

}  // namespace vr
