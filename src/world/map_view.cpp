#include "world/map_view.h"

#include "frame/game.h"
#include "world/map_file.h"
#include "world/tile_store.h"

namespace vr {

namespace {

constexpr int kWindowCols = 19;
constexpr int kWindowRows = 13;
constexpr int kCell = 20;
// The lead's map cell is window cell (8, 5); its sprite goes on top once the
// cell to its right is done, after which no cell drawn overlaps it.
constexpr int kLeadCol = 8, kLeadRow = 5;
constexpr int16_t kSpriteX = 140, kSpriteTopY = 60, kSpriteBottomY = 80;

// Top-half sprite slot (before the walking frame) for facings 1..4:
// up, down, left, right. The bottom half is the slot after it.
constexpr int16_t kTopHalfSlot[4] = {2, 0, 6, 4};

void DrawTile(Game& g, TransferBuffer& buffer, int16_t tile, int16_t x, int16_t y, bool masked) {
  FetchSlot(g, 1, static_cast<int32_t>(tile) - 1, buffer);
  if (masked) g.kit.BlockPutMasked(1, 0, x, y, buffer.data(), buffer.size());
  else g.kit.BlockPut(1, x, y, buffer.data(), buffer.size());
}

void DrawLead(Game& g, TransferBuffer& buffer) {
  const PartyPosRecord& lead = g.PartyPos(1);
  if (lead.Facing < 1 || lead.Facing > 4) return;
  int32_t top = static_cast<int32_t>(lead.WalkFrame) + kTopHalfSlot[lead.Facing - 1];
  FetchSlot(g, 2, top, buffer);
  g.kit.BlockPutMasked(1, 0, kSpriteX, kSpriteTopY, buffer.data(), buffer.size());
  FetchSlot(g, 2, top + 1, buffer);
  g.kit.BlockPutMasked(1, 0, kSpriteX, kSpriteBottomY, buffer.data(), buffer.size());
}

}  // namespace

void DrawMapView(Game& g, int16_t ox, int16_t oy) {
  TransferBuffer buffer{};
  const PartyPosRecord& lead = g.PartyPos(1);
  for (int c = 0; c < kWindowCols; ++c) {
    int mx = lead.X - kLeadCol + c;
    auto px = static_cast<int16_t>(ox - kCell + kCell * c);
    for (int r = 0; r < kWindowRows; ++r) {
      int my = lead.Y - kLeadRow + r;
      auto py = static_cast<int16_t>(oy - kCell + kCell * r);
      if (mx >= 1 && mx <= kMapCols && my >= 1 && my <= kMapRows) {
        DrawTile(g, buffer, g.MapGrid(mx, my, 1), px, py, false);
        int16_t overlay = g.MapGrid(mx, my, 2);
        if (overlay != 0) DrawTile(g, buffer, overlay, px, py, true);
      } else {
        DrawTile(g, buffer, g.DefaultTileId, px, py, false);
      }
      if (c == kLeadCol + 1 && r == kLeadRow) DrawLead(g, buffer);
    }
  }
}

void AnimateMap(Game&, int16_t) {}

}  // namespace vr
