// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Playthrough checks: what a script's "expect" lines compare.
//
//   expect PATH VALUE     a value of the state capture, named by its keys
//                         joined with ".", a table's entries by their number
//                         (PartyPos.1.X, ItemSlot.3.ItemNo, TileFlags.50)
//   expect text "..."     the text screen, shown, holds that text on a row
//   expect frame CHECKSUM the screen as shown has this checksum, the one a
//                         shot line reports
//
// Tables are numbered from 1, as the game numbers them; the colour table
// "Dac" by colour index, from 0. Strings compare without trailing blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/png_image.h"

namespace vr {

class Machine;
struct ScriptLine;

enum class ExpectKind : uint8_t { State, Text, Frame };

// Every expect PATH line of the script checked against the state capture's
// shape (a dump of any state: its keys and table sizes never change).
// Throws ScriptError naming each line whose path names no value, or whose
// value is not a number where the path's value is.
void CheckExpectPaths(const std::vector<ScriptLine>& lines, std::string_view stateShape);

// Compares an expect line with the machine now; the failure's message
// (path, expected and seen), or nothing when the expectation holds.
std::optional<std::string> ExpectationFailure(const Machine& m, const ScriptLine& line);

// The checksum of a captured picture, over its pixels and its palette, in
// hexadecimal: what a shot reports and "expect frame" compares.
std::string FrameChecksum(const IndexedImage& image);

}  // namespace vr
