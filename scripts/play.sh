#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Builds the game and its demo data, then plays the demo in a window.
# Extra arguments go to the game (for example -DSCRN, or --scale 3).
# It builds in build-play/, apart from the test suite's build/, and installs
# only what building and playing need.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DVELTORUNE_TESTS=OFF -DVELTORUNE_BENCH=OFF > /dev/null
cmake --build build-play -j "$(nproc)"
exec build-play/veltorune "$@"
