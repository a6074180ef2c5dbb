// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Where each value of a save state stands in its file, with its bounds, so
// that a test or a fuzz target can change one value and reseal the state
// under a correct checksum.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/state_fields.h"

namespace vr {
struct Game;
}

namespace vr::fuzz {

struct StateSpot {
  // Count: the length of a list, which the entries after it follow.
  enum class Kind : uint8_t { Number, Real, Name, Count, Other };
  std::string path;  // as an expect line names it
  Kind kind = Kind::Other;
  // The value's own bytes in the body after the label (OpenState's rest);
  // a text's bytes after its length.
  size_t offset = 0;
  size_t size = 0;
  bool isSigned = false;
  Whole whole{0, 0};
  vr::Real real{0, 0};
  Chars chars = Chars::Any;
  int shownAt = kNotShown;  // the place of its part in the state dump
  std::string value;        // as an expect line gives it
};

// Every value of the game's state as it stands, in the order of the file.
// bodyOut, when given, receives the body the offsets count in.
std::vector<StateSpot> StateSpots(Game& g, std::string* bodyOut = nullptr);

// The spot of that path; std::out_of_range for none.
const StateSpot& SpotAt(const std::vector<StateSpot>& spots, std::string_view path);

// Writes an integer into a spot of the body, in the spot's width.
void PutNumber(std::string& body, const StateSpot& spot, int64_t value);
void PutReal(std::string& body, const StateSpot& spot, float value);
// Writes a text of the spot's size into it.
void PutText(std::string& body, const StateSpot& spot, std::string_view text);

}  // namespace vr::fuzz
