#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Builds the benchmarks in Release and runs them, then prints each figure
# against its peer from the same run:
#   DrawMapView at rest / the same view blitted by SDL2   (must be <= 0.5)
#   Present (the browser's conversion) / SDL2's palette conversion  (<= 1)
#   DrawMapView at rest / a plain 64,000-byte frame copy  (for scale)
# Exits non-zero when a requirement is missed. Extra arguments go to
# veltorune-bench (e.g. --benchmark_repetitions=20).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --bench
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTORUNE_TESTS=OFF > /dev/null
cmake --build "$build" -j "$(nproc)" --target veltorune-bench > /dev/null

out="$build/bench-results.json"
"$build/bench/veltorune-bench" --benchmark_format=json --benchmark_repetitions=10 \
  --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true "$@" > "$out"

python3 - "$out" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"]: r["real_time"] for r in runs if r.get("aggregate_name") == "median"}
for name in sorted(median):
    print(f"{name:32s} {median[name] / 1000:10.2f} us")
checks = [
    ("DrawMapView / SDL2 blits", "BM_DrawMapView", "BM_DrawMapViewSdlPeer", 0.5),
    ("DrawMapView scrolled / SDL2", "BM_DrawMapView/scroll", "BM_DrawMapViewSdlPeer/scroll", None),
    ("Present / SDL2 conversion", "BM_Present", "BM_PresentSdlPeer", 1.0),
    ("DrawMapView / frame copy", "BM_DrawMapView", "BM_FrameCopy", None),
]
missed = False
print()
for label, a, b, limit in checks:
    if a not in median or b not in median:
        continue
    ratio = median[a] / median[b]
    verdict = "" if limit is None else ("  ok (<= %g)" % limit if ratio <= limit else "  MISSED (> %g)" % limit)
    missed |= limit is not None and ratio > limit
    print(f"{label:30s} {ratio:8.3f}{verdict}")
sys.exit(1 if missed else 0)
PY
