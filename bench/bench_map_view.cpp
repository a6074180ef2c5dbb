// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The map view against the same view drawn with SDL2's surface blits, and
// the floor of a frame copy, measured side by side in one run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_world.h"
#include "machine/png_image.h"
#include "world/map_view.h"

namespace vr::bench {

namespace {

// The 144 tiles (plain for the ground, colour-keyed for overlays) and the 16
// sprite frames as 8-bit SDL surfaces sharing one palette, drawn into a
// 320 x 200 8-bit surface. Colour-keyed surfaces are run-length encoded,
// SDL's fastest way to draw them.
class SdlMapScene {
 public:
  // Palette and tiles are read from the machine once, so the map's art must be loaded before this,
  // and later palette changes do not show.
  explicit SdlMapScene(const Machine& m) {
    palette_ = SDL_AllocPalette(256);
    std::array<SDL_Color, 256> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
      Rgb8 c = WidenDac(m.Dac()[i]);
      colours[i] = SDL_Color{c[0], c[1], c[2], 255};
    }
    SDL_SetPaletteColors(palette_, colours.data(), 0, 256);
    screen_ = SDL_CreateRGBSurfaceWithFormat(0, Machine::kWidth, Machine::kHeight, 8, SDL_PIXELFORMAT_INDEX8);
    // Every surface shares this palette, so a blit copies colour indices unchanged, and SameAs can
    // compare them with the game's frame byte for byte.
    SDL_SetSurfacePalette(screen_, palette_);
    // Tiles count from 1, which leaves element 0 of both arrays null; sprites count from 0.
    for (int t = 1; t <= kTileCount; ++t) {
      ground_[static_cast<size_t>(t)] = Surface(SlotOf(t, false), false);
      overlay_[static_cast<size_t>(t)] = Surface(SlotOf(t, false), true);
    }
    for (int s = 0; s < kSpriteSlots; ++s) sprite_[static_cast<size_t>(s)] = Surface(SlotOf(s, true), true);
  }
  // SDL_FreeSurface ignores null, as in element 0 of the tile arrays. Palettes are
  // reference-counted, so the last call gives up only this object's own reference.
  ~SdlMapScene() {
    for (SDL_Surface* s : ground_) SDL_FreeSurface(s);
    for (SDL_Surface* s : overlay_) SDL_FreeSurface(s);
    for (SDL_Surface* s : sprite_) SDL_FreeSurface(s);
    SDL_FreeSurface(screen_);
    SDL_FreePalette(palette_);
  }
  SdlMapScene(const SdlMapScene&) = delete;
  SdlMapScene& operator=(const SdlMapScene&) = delete;

  // The view loop of DrawMapView with blits in place of fetch and put.
  void Draw(const Game& g, int ox, int oy) {
    const PartyPosRecord& lead = g.PartyPos(1);
    // The view starts one cell left of and above the offset, so scrolling uncovers no gap: with
    // 20-pixel cells and ox -7 the columns span -27 to 353, past the 320-pixel screen. SDL clips
    // what lies outside.
    for (int c = 0; c < 19; ++c) {
      int mx = lead.X - 8 + c;
      int px = ox - kCell + kCell * c;
      for (int r = 0; r < 13; ++r) {
        int my = lead.Y - 5 + r;
        int py = oy - kCell + kCell * r;
        if (mx >= 1 && mx <= kMapCols && my >= 1 && my <= kMapRows) {
          Blit(ground_[static_cast<size_t>(g.MapGrid(mx, my, 1))], px, py);
          int16_t overlay = g.MapGrid(mx, my, 2);
          if (overlay != 0) Blit(overlay_[static_cast<size_t>(overlay)], px, py);
        } else {
          Blit(ground_[static_cast<size_t>(g.DefaultTileId)], px, py);
        }
        // The lead stands in column 8 (where mx equals lead.X), at x 140. It waits for column 9
        // because with ox -7 that column starts at x 153 and would cover the sprite's right side,
        // which ends at 159.
        if (c == 9 && r == 5 && lead.Facing >= 1 && lead.Facing <= 4) {
          static constexpr int kTop[4] = {2, 0, 6, 4};
          // Facing 3 with WalkFrame 0 gives top 6: slot 6 is the upper half and slot 7 the lower.
          // top + 1 must stay below kSpriteSlots.
          int top = lead.WalkFrame + kTop[lead.Facing - 1];
          Blit(sprite_[static_cast<size_t>(top)], 140, 60);
          Blit(sprite_[static_cast<size_t>(top + 1)], 140, 80);
        }
      }
    }
  }

  bool SameAs(const std::array<uint8_t, Machine::kFrameBytes>& frame) const {
    for (int y = 0; y < Machine::kHeight; ++y) {
      // SDL may pad its rows, so each is found through pitch, while the game's frame is packed at
      // kWidth bytes a row.
      const auto* row = static_cast<const uint8_t*>(screen_->pixels) + y * screen_->pitch;
      if (std::memcmp(row, frame.data() + y * Machine::kWidth, Machine::kWidth) != 0) return false;
    }
    return true;
  }

 private:
  SDL_Surface* Surface(const std::array<uint8_t, 432>& slot, bool keyed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kCell, kCell, 8, SDL_PIXELFORMAT_INDEX8);
    for (int y = 0; y < kCell; ++y)
      std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, slot.data() + 4 + y * kCell, kCell);
    SDL_SetSurfacePalette(s, palette_);
    if (keyed) {
      // Index 0 is see-through. The pixels are copied in before RLE is turned on, since an RLE
      // surface may be touched directly only while locked.
      SDL_SetColorKey(s, SDL_TRUE, 0);
      SDL_SetSurfaceRLE(s, 1);
    }
    return s;
  }

  void Blit(SDL_Surface* s, int x, int y) {
    // SDL_BlitSurface writes the clipped rectangle back into its argument, so each call gets a
    // fresh one.
    SDL_Rect to{x, y, kCell, kCell};
    SDL_BlitSurface(s, nullptr, screen_, &to);
  }

  SDL_Palette* palette_ = nullptr;
  SDL_Surface* screen_ = nullptr;
  std::array<SDL_Surface*, kTileCount + 1> ground_{};
  std::array<SDL_Surface*, kTileCount + 1> overlay_{};
  std::array<SDL_Surface*, kSpriteSlots> sprite_{};
};

void DrawMapViewAt(benchmark::State& state, int16_t ox, int16_t oy) {
  MapScene scene;
  for (auto _ : state) {
    DrawMapView(scene.g(), ox, oy);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("a view of 19 x 13 cells with overlays, and the lead");
}

void DrawMapViewSdlPeerAt(benchmark::State& state, int ox, int oy) {
  MapScene scene;
  SdlMapScene sdl(scene.hg.machine);
  // The peer must draw the very picture the game draws, or the figures
  // compare different work.
  DrawMapView(scene.g(), static_cast<int16_t>(ox), static_cast<int16_t>(oy));
  // Both views are drawn once, untimed, at the same offsets the loop uses.
  sdl.Draw(scene.g(), ox, oy);
  if (!sdl.SameAs(scene.hg.machine.Frame())) {
    state.SkipWithError("the SDL blits do not draw the same view as DrawMapView");
    // The timed loop is not entered after the error, so a mismatch yields no figure.
    return;
  }
  for (auto _ : state) {
    sdl.Draw(scene.g(), ox, oy);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("SDL_BlitSurface, 8-bit surfaces, overlays and sprites colour-keyed with RLE");
}

void BM_FrameCopy(benchmark::State& state) {
  MapScene scene;
  DrawMapView(scene.g(), 0, 0);
  std::vector<uint8_t> out(Machine::kFrameBytes);
  for (auto _ : state) {
    std::memcpy(out.data(), scene.hg.machine.Frame().data(), Machine::kFrameBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * Machine::kFrameBytes);
}

}  // namespace

void RegisterMapViewBenchmarks() {
  benchmark::RegisterBenchmark("BM_DrawMapView", DrawMapViewAt, int16_t{0}, int16_t{0});
  // An offset of -7 is less than a cell, so cells are cut at the screen's edges. The SDL peer is
  // registered with the same two offsets, so the figures pair up.
  benchmark::RegisterBenchmark("BM_DrawMapView/scroll", DrawMapViewAt, int16_t{-7}, int16_t{0});
  benchmark::RegisterBenchmark("BM_DrawMapViewSdlPeer", DrawMapViewSdlPeerAt, 0, 0);
  benchmark::RegisterBenchmark("BM_DrawMapViewSdlPeer/scroll", DrawMapViewSdlPeerAt, -7, 0);
  benchmark::RegisterBenchmark("BM_FrameCopy", BM_FrameCopy);
}

}  // namespace vr::bench
