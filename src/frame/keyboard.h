// Keyboard and delay services of the game.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace vr
