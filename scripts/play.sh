#!/usr/bin/env bash
# Builds the game and its demo data, then plays the demo in a window.
# Extra arguments go to the game (for example -DSCRN, or --scale 3).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELTORUNE_TESTS=OFF -DVELTORUNE_BENCH=OFF > /dev/null
cmake --build build -j "$(nproc)"
exec build/veltorune "$@"
