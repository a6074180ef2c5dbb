// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Game tiles and Tiled tile ids. The tile sheet is 16 columns by 9 rows of
// game tiles numbered down each column; Tiled numbers the same sheet along
// each row, 16 to a row, and its tenth row (ids 144..159) holds no game tile.
#pragma once

namespace vr::tool {

inline constexpr int kGameTiles = 144;
inline constexpr int kSheetColumns = 16, kSheetTileRows = 9;
inline constexpr int kTiledTileCount = 160;

inline int TiledIdOfTile(int tile) { return (tile - 1) % kSheetTileRows * kSheetColumns + (tile - 1) / kSheetTileRows; }

// 0 when the id is no game tile.
inline int TileOfTiledId(int id) {
  if (id < 0 || id >= kSheetColumns * kSheetTileRows) return 0;
  return id % kSheetColumns * kSheetTileRows + id / kSheetColumns + 1;
}

}  // namespace vr::tool
