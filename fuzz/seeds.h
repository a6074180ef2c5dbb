// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The seeds of the fuzz corpora that the game's and the tools' own writers
// make, so that a change of a format reaches them. fuzz/make_corpus.py writes them with
// veltorune-fuzz-seeds; the test suite checks that the committed files are
// what the writers make today.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "program/events.h"
#include "world/map_file.h"

namespace vr::fuzz {

// Patterned ground, an overlay on every ninth diagonal, tiles 21..30
// blocking, start (10, 7), event file Town1 and two warps around the start
// cell into Town1 and House1, so that the first steps take them.
MapFileData SeedMap();
// Text events on the start cell (10, 7), an item event right of it.
std::vector<EventRecord> SeedEvents();

// Each seed as its path below fuzz/corpus/ ("map/town.MAP") and its bytes.
std::vector<std::pair<std::string, std::string>> WrittenSeeds();

}  // namespace vr::fuzz
