// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "world/map_view.h"

#include <array>
#include <cstddef>

#include "base/game.h"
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

// Top-half sprite slot (before the walking frame) for the facings
// facing::Up..facing::Right (up, down, left, right). The bottom half is the
// slot after it.
constexpr int16_t kTopHalfSlot[4] = {2, 0, 6, 4};

// The view's transfer buffer. A block whose corner lies right of or below
// the screen shows no pixel, whatever its size, so its fetch is only noted:
// it matters only when a later fetch is refused and the buffer must hold what
// the noted fetches would have left in it. Those are then made, newest first,
// until one is granted. About a quarter of a view's fetches are saved so.
class ViewBuffer {
 public:
  explicit ViewBuffer(Game& g) : g_(g) {}

  static bool ShowsNothing(int16_t x, int16_t y) { return x >= Machine::kWidth || y >= Machine::kHeight; }

  void Note(int16_t block, int32_t slot) {
    if (count_ == pending_.size()) Flush();
    pending_[count_++] = Request{block, slot};
  }

  const TransferBuffer& Fetch(int16_t block, int32_t slot) {
    if (FetchSlot(g_, block, slot, buffer_) == 0) {
      while (count_ > 0) {
        const Request& r = pending_[--count_];
        if (FetchSlot(g_, r.block, r.slot, buffer_) != 0) break;
      }
    }
    count_ = 0;
    return buffer_;
  }

 private:
  struct Request {
    int16_t block;
    int32_t slot;
  };
  // Makes the noted fetches in their order.
  void Flush() {
    for (size_t i = 0; i < count_; ++i) FetchSlot(g_, pending_[i].block, pending_[i].slot, buffer_);
    count_ = 0;
  }

  Game& g_;
  TransferBuffer buffer_{};
  // Enough for every fetch of one view: two a cell and the lead's two.
  std::array<Request, kWindowCols * kWindowRows * 2 + 2> pending_;
  size_t count_ = 0;
};

void DrawTile(Game& g, ViewBuffer& view, int16_t tile, int16_t x, int16_t y, bool masked) {
  const int32_t slot = static_cast<int32_t>(tile) - 1;
  if (ViewBuffer::ShowsNothing(x, y)) {
    view.Note(1, slot);
    return;
  }
  const TransferBuffer& buffer = view.Fetch(1, slot);
  if (masked) g.kit.BlockPutMasked(1, 0, x, y, buffer.data(), buffer.size());
  else g.kit.BlockPut(1, x, y, buffer.data(), buffer.size());
}

void DrawLead(Game& g, ViewBuffer& view) {
  const PartyPosRecord& lead = g.PartyPos(1);
  if (lead.Facing < facing::Up || lead.Facing > facing::Right) return;
  int32_t top = static_cast<int32_t>(lead.WalkFrame) + kTopHalfSlot[lead.Facing - facing::Up];
  const TransferBuffer& upper = view.Fetch(2, top);
  g.kit.BlockPutMasked(1, 0, kSpriteX, kSpriteTopY, upper.data(), upper.size());
  const TransferBuffer& lower = view.Fetch(2, top + 1);
  g.kit.BlockPutMasked(1, 0, kSpriteX, kSpriteBottomY, lower.data(), lower.size());
}

}  // namespace

void DrawMapView(Game& g, int16_t ox, int16_t oy) {
  ViewBuffer view(g);
  const PartyPosRecord& lead = g.PartyPos(1);
  for (int c = 0; c < kWindowCols; ++c) {
    int mx = lead.X - kLeadCol + c;
    auto px = static_cast<int16_t>(ox - kCell + kCell * c);
    for (int r = 0; r < kWindowRows; ++r) {
      int my = lead.Y - kLeadRow + r;
      auto py = static_cast<int16_t>(oy - kCell + kCell * r);
      if (mx >= 1 && mx <= kMapCols && my >= 1 && my <= kMapRows) {
        DrawTile(g, view, g.MapGrid(mx, my, 1), px, py, false);
        int16_t overlay = g.MapGrid(mx, my, 2);
        if (overlay != 0) DrawTile(g, view, overlay, px, py, true);
      } else {
        DrawTile(g, view, g.DefaultTileId, px, py, false);
      }
      if (c == kLeadCol + 1 && r == kLeadRow) DrawLead(g, view);
    }
  }
}

void AnimateMap(Game&, int16_t) {}

}  // namespace vr
