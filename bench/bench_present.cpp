// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Converting a frame at its own size: the frame and the DAC turned into a
// canvas's 32-bit pixels by the browser host's conversion, against SDL2's
// conversion of an 8-bit surface with a palette. (The window host scales
// as it converts: BM_ScaleFrame.)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <utility>
#include <cstdint>
#include <vector>

#include "bench_world.h"
#include "hostkit/colour_convert.h"
#include "hostkit/picture_scaler.h"
#include "world/map_view.h"

namespace vr::bench {

namespace {

constexpr int kPitch = Machine::kWidth * 4;

void BM_Present(benchmark::State& state) {
  MapScene scene;
  DrawMapView(scene.g(), 0, 0);
  const Machine& m = scene.hg.machine;
  std::vector<uint32_t> canvas(static_cast<size_t>(Machine::kFrameBytes));
  for (auto _ : state) {
    ColourTable table = ColourTableFromDac(m.Dac(), PixelOrder::RgbaBytes);
    ConvertIndexed(m.Frame().data(), Machine::kWidth, Machine::kHeight, table, canvas.data(), kPitch);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("the browser host's ColourTableFromDac + ConvertIndexed to RGBA bytes, 320 x 200");
}

// The colour table a present makes, through each colour filter: 256 colours
// transformed, against the 64,000 pixels a whole frame converts.
void BM_ColourTable(benchmark::State& state, ColourFilter filter) {
  MapScene scene;
  const Machine& m = scene.hg.machine;
  for (auto _ : state) {
    ColourTable table = ColourTableFromDac(m.Dac(), PixelOrder::Argb, filter);
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("ColourTableFromDac through " + std::string(ColourFilterNameOf(filter)));
}

void BM_PresentSdlPeer(benchmark::State& state) {
  MapScene scene;
  DrawMapView(scene.g(), 0, 0);
  Machine& m = scene.hg.machine;
  // The surface reads the frame where it is, as the conversion above does.
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(m.Frame().data(), Machine::kWidth, Machine::kHeight, 8,
                                                          Machine::kWidth, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* window =
      SDL_CreateRGBSurfaceWithFormat(0, Machine::kWidth, Machine::kHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (frame == nullptr || window == nullptr || frame->format->palette == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  std::array<SDL_Color, 256> colours{};
  // The DAC may have changed since the last frame (a fade), so the palette
  // is set every time, as the conversion above builds its table every time.
  auto present = [&] {
    for (size_t i = 0; i < colours.size(); ++i) {
      Rgb8 c = WidenDac(m.Dac()[i]);
      colours[i] = SDL_Color{c[0], c[1], c[2], 255};
    }
    SDL_SetPaletteColors(frame->format->palette, colours.data(), 0, 256);
    SDL_BlitSurface(frame, nullptr, window, nullptr);
  };
  // The same colours as the conversion above (in SDL's XRGB word order), or
  // the two do not compare the same work.
  present();
  ColourTable table = ColourTableFromDac(m.Dac());
  std::vector<uint32_t> ours(static_cast<size_t>(Machine::kFrameBytes));
  ConvertIndexed(m.Frame().data(), Machine::kWidth, Machine::kHeight, table, ours.data(), kPitch);
  bool same = true;
  for (int y = 0; y < Machine::kHeight && same; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(window->pixels) + y * window->pitch);
    for (int x = 0; x < Machine::kWidth && same; ++x)
      same = (row[x] & 0xFFFFFFu) == (ours[static_cast<size_t>(x + y * Machine::kWidth)] & 0xFFFFFFu);
  }
  if (!same) {
    state.SkipWithError("SDL's conversion gives other colours than ours");
  } else {
    for (auto _ : state) {
      present();
      benchmark::ClobberMemory();
    }
  }
  SDL_FreeSurface(window);
  SDL_FreeSurface(frame);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("SDL_SetPaletteColors + SDL_BlitSurface INDEX8 to RGB888 (XRGB8888)");
}

// The window host's CPU scaling of a whole changed frame into the window:
// the colour lookup and the scaling to the given size in one pass.
void BM_ScaleFrame(benchmark::State& state, ScalingMode mode, int width, int height) {
  MapScene scene;
  DrawMapView(scene.g(), 0, 0);
  const Machine& m = scene.hg.machine;
  std::vector<uint32_t> window(static_cast<size_t>(width) * static_cast<size_t>(height));
  PictureScaler scaler;
  for (auto _ : state) {
    ColourTable table = ColourTableFromDac(m.Dac());
    scaler.Draw(m.Frame().data(), Machine::kWidth, Machine::kHeight, table, window.data(), width * 4, width, height,
                mode);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(ScalingModeName(mode)) + " 320 x 200 to " + std::to_string(width) + " x " +
                 std::to_string(height));
}

}  // namespace

void RegisterPresentBenchmarks() {
  for (ScalingMode mode : {ScalingMode::Sharp, ScalingMode::Nearest, ScalingMode::Linear}) {
    for (auto [w, h] : {std::pair{320, 240}, {960, 720}, {1440, 1080}}) {
      std::string name =
          "BM_ScaleFrame/" + std::string(ScalingModeName(mode)) + "/" + std::to_string(w) + "x" + std::to_string(h);
      benchmark::RegisterBenchmark(name.c_str(), BM_ScaleFrame, mode, w, h);
    }
  }
  benchmark::RegisterBenchmark("BM_Present", BM_Present);
  for (const ColourFilterName& f : kColourFilterNames)
    benchmark::RegisterBenchmark(("BM_ColourTable/" + std::string(f.name)).c_str(), BM_ColourTable, f.filter);
  benchmark::RegisterBenchmark("BM_PresentSdlPeer", BM_PresentSdlPeer);
}

}  // namespace vr::bench
