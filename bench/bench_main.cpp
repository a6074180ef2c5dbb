// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// veltorune-bench: every figure beside its peer, in one run.
#include <benchmark/benchmark.h>

namespace vr::bench {
void RegisterMapViewBenchmarks();
void RegisterPresentBenchmarks();
void RegisterLoadBenchmarks();
}  // namespace vr::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vr::bench::RegisterMapViewBenchmarks();
  vr::bench::RegisterPresentBenchmarks();
  vr::bench::RegisterLoadBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
