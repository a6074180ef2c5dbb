// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "world/tile_store.h"

#include <limits>

#include "base/game.h"
#include "base/shutdown.h"
#include "video/palette.h"
#include "video/picture.h"
#include "video/screen.h"

namespace vr {

namespace {

constexpr int16_t kTileBlock = 1;
constexpr int16_t kSpriteBlock = 2;
constexpr int kCellPixels = 20;

// Cuts a sheet standing in the frame into consecutive slots of one block,
// down each sheet column first.
void CutSheet(Game& g, int16_t block, int sheetColumns, int sheetRows, TransferBuffer& buffer) {
  int32_t offset = 0;
  for (int c = 0; c < sheetColumns; ++c) {
    for (int r = 0; r < sheetRows; ++r) {
      auto x1 = static_cast<int16_t>(kCellPixels * c);
      auto y1 = static_cast<int16_t>(kCellPixels * r);
      g.kit.BlockGet(x1, y1, static_cast<int16_t>(x1 + kCellPixels - 1), static_cast<int16_t>(y1 + kCellPixels - 1),
                     buffer.data(), buffer.size());
      if (g.kit.XmsPut(buffer.data(), g.XmsHandles(block), offset, kSlotBytes) == 0) FatalError(g, 7);
      offset += kSlotBytes;
    }
  }
}

}  // namespace

void SetUpXMSHand(Game& g, int16_t handleIndex, int16_t sizeKB) {
  if (handleIndex < 1 || handleIndex > 3) FatalError(g, 6);
  g.XmsHandles(handleIndex) = g.kit.XmsAlloc(sizeKB);
  if (g.XmsHandles(handleIndex) == 0) FatalError(g, 5);
}

void LoadSpriteSheet(Game& g, const std::string& name) {
  TransferBuffer buffer{};
  SetPalAll(g, 0);
  LoadGpx(g, "Images\\" + name + ".GPX");
  CutSheet(g, kSpriteBlock, 2, 8, buffer);
  static_assert(2 * 8 == kSpriteSlots);
}

void LoadSheets(Game& g, const std::string& tilesetName) {
  TransferBuffer buffer{};
  LoadSpriteSheet(g, "Player1");
  SetPalAll(g, 0);
  LoadGpx(g, "Images\\" + TrimRight(tilesetName) + ".GPX");
  CutSheet(g, kTileBlock, 16, 9, buffer);
  static_assert(16 * 9 == kTileSlots);
  ClearScreen(g);
}

int16_t FetchSlot(Game& g, int16_t block, int32_t slot, TransferBuffer& buffer) {
  int64_t offset = static_cast<int64_t>(slot) * kSlotBytes;
  // An offset that does not even fit the kit's argument lies outside every
  // block: the kit would refuse it, so the buffer stays as it is.
  if (offset < 0 || offset > std::numeric_limits<int32_t>::max()) return 0;
  return g.kit.XmsGet(g.XmsHandles(block), static_cast<int32_t>(offset), buffer.data(), kSlotBytes);
}

}  // namespace vr
