// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Loading a map file, and the field reader under it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/field_reader.h"
#include "bench_world.h"
#include "machine/errors.h"

#ifndef VELTORUNE_DEMO_DIR
// Lets the file compile when the build does not name the demo folder; DemoFolder falls back on
// this value only when the environment gives none.
#define VELTORUNE_DEMO_DIR ""
#endif

namespace vr::bench {

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Map cells count from 1, and an overlay of 0 means the cell has none.
int OverlayCells(const MapFileData& map) {
  int n = 0;
  for (int x = 1; x <= kMapCols; ++x)
    for (int y = 1; y <= kMapRows; ++y) n += map.Overlay(x, y) != 0;
  return n;
}

// The environment wins over the path built in, and a variable set to nothing counts as unset.
fs::path DemoFolder() {
  if (const char* dir = std::getenv("VELTORUNE_DEMO_DIR"); dir != nullptr && *dir != '\0') return dir;
  return VELTORUNE_DEMO_DIR;
}

struct MapChoice {
  std::string name;
  // -1 marks that no map was chosen, so even a map without overlays beats it; BM_LoadMap tests for
  // it.
  int overlays = -1;
  uintmax_t bytes = 0;
};

// The demo map with the most overlay cells (then the most bytes); the one
// that costs LoadMap the most.
MapChoice LargestMap(const fs::path& maps) {
  MapChoice best;
  std::error_code ec;
  // With the error code, a folder that cannot be opened yields no entries, and the caller then
  // generates a map.
  for (const auto& entry : fs::directory_iterator(maps, ec)) {
    std::string ext = UpperCase(entry.path().extension().string());
    if (!entry.is_regular_file() || ext != ".MAP") continue;
    MapChoice c{entry.path().stem().string(), 0, entry.file_size()};
    try {
      FieldReader reader(ReadBytes(entry.path()));
      c.overlays = OverlayCells(ReadMapFields(reader));
    } catch (const RuntimeError&) {
      continue;  // the checker's business, not a benchmark's
    }
    // With 40 overlays and 9000 bytes as the best so far, 40 and 9500 replaces it, while 40 and
    // 9000 leaves the first one found.
    if (c.overlays > best.overlays || (c.overlays == best.overlays && c.bytes > best.bytes)) best = c;
  }
  return best;
}

void BM_LoadMap(benchmark::State& state) {
  TempDir folder;
  std::string label;
  MapChoice choice;
  const fs::path demo = DemoFolder();
  if (!demo.empty() && fs::is_directory(demo / "Maps")) choice = LargestMap(demo / "Maps");
  if (choice.overlays >= 0) {
    // The game is given a copy in the temporary folder, not the demo folder itself.
    fs::copy(demo, folder.Path(), fs::copy_options::recursive);
    label = "demo map " + choice.name;
  } else {
    choice.name = "Bench";
    std::string text = EncodeMap(BenchMap());
    fs::create_directories(folder.Path() / "Maps");
    std::ofstream(folder.Path() / "Maps" / "Bench.MAP", std::ios::binary) << text;
    choice.bytes = text.size();
    choice.overlays = OverlayCells(BenchMap());
    label = "generated map (the demo game folder is not built)";
  }
  label += ", " + std::to_string(choice.bytes) + " bytes, " + std::to_string(choice.overlays) + " overlay cells";
  // Built outside the loop, so that only LoadMap is timed, not starting the game.
  HeadlessGame hg(folder.Path());
  for (auto _ : state) {
    LoadMap(hg.game, choice.name, -1, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(choice.bytes));
  state.SetLabel(label);
}

// The fields of a map file, read in file order as LoadMap reads them.
void ReadAllFields(FieldReader& r) {
  // The counts must match the file's layout, since each read goes on where the last one stopped.
  // DoNotOptimize keeps the compiler from dropping reads whose results go unused.
  for (int i = 0; i < 8; ++i) benchmark::DoNotOptimize(r.ReadInt());
  benchmark::DoNotOptimize(r.ReadFixed(8));
  for (int x = 0; x < kMapCols; ++x) benchmark::DoNotOptimize(r.ReadFixed(kColumnLineChars));
  benchmark::DoNotOptimize(r.ReadStr());
  for (int w = 0; w < 15; ++w) {
    for (int i = 0; i < 6; ++i) benchmark::DoNotOptimize(r.ReadInt());
    benchmark::DoNotOptimize(r.ReadFixed(8));
  }
}

void BM_FieldReader(benchmark::State& state) {
  std::string text = EncodeMap(BenchMap());
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  for (auto _ : state) {
    // Reading moves the reader through the bytes, so each pass starts with a new one, and its
    // construction is part of the time.
    FieldReader reader(bytes);
    ReadAllFields(reader);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  state.SetLabel("the fields of a " + std::to_string(bytes.size()) + "-byte map file");
}

}  // namespace

// Call it before RunSpecifiedBenchmarks, which runs only what is registered by then.
void RegisterLoadBenchmarks() {
  benchmark::RegisterBenchmark("BM_LoadMap", BM_LoadMap);
  benchmark::RegisterBenchmark("BM_FieldReader", BM_FieldReader);
}

}  // namespace vr::bench
