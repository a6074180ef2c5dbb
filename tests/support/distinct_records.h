// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Records whose every field holds a value of its own, for round trips that
// must fail when a reader, a writer, a converter or the state dump drops or
// swaps a field. Each maker names every field of its record in a structured
// binding, so a field added to a record stops the fixtures compiling until
// it gets a value here; the round trips then carry it.
#pragma once

#include <vector>

#include "base/game.h"
#include "base/records.h"
#include "party/items.h"
#include "program/events.h"
#include "world/map_file.h"

namespace vr::test {

// On tileset 2, with cells, flags and warps that Tiled can show (ground
// tiles 1..144, overlays 0..144, blank third characters, digits for flags,
// every warp a rectangle inside the map) and an event file "Distinct".
MapFileData DistinctMap();
WarpRecord DistinctWarp(int index);  // index 1..15
// Two records on cells of the map, with every unused field filled.
std::vector<EventRecord> DistinctEvents();
ItemRecord DistinctItem();
ItemSlotRecord DistinctItemSlot(int slot);  // slot 1..60
Prefs DistinctPrefs();
// Every value of the game's own of its own, made without the state's
// description: what a state put back must overwrite, value by value.
GameData DistinctGameData();

}  // namespace vr::test
