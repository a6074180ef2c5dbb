#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Rebuilds everything derived from data/ and the file formats, in order,
# after an edit of the demo's sources or of a format:
#
#   1. the demo game folder (build/game) from data/, and its check
#   2. the scripts of the demo's walk (tests/replays/demo_walkthrough.script,
#      its fuzz seed, bench/playthrough.script), from that folder, and the
#      same walk through the German demo (demo_de_walkthrough.script)
#   2b. the template of the demo's texts (data/translations/veltorune.pot),
#      the German translation brought up to date with it, and the German
#      demo folder (build/game-de)
#   3. the fuzz seed corpora (fuzz/corpus/), from the folder and the scripts
#   4. the golden captures of the replays (tests/golden/), from all of them
#
# then prints what changed; review it with git diff before committing. It
# exits 0 when every step succeeded, changed or not, and non-zero only when
# a step failed.
#
#   scripts/regenerate.sh [BUILD_DIR]     (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-8}
derived=(tests/golden tests/replays fuzz/corpus bench/playthrough.script data/translations)

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DVELTORUNE_TESTS=ON > /dev/null
fi
snapshot() { find "${derived[@]}" -type f -exec sha1sum {} + | sort -k 2; }
before=$(snapshot)

echo "== the demo game folder, from data/"
cmake --build "$build" -j "$jobs" --target veltorune-tool demo_data
"$build/veltorune-tool" check "$build/game"

echo "== the walk scripts, from the game folder"
"$build/veltorune-tool" walk-scripts --force "$build/game" . > /dev/null
{
  echo "# data: demo-de"
  echo "# The demo's walk (demo_walkthrough.script) through the German demo, made"
  echo "# by scripts/regenerate.sh: every dialogue box as the game draws it in German."
  sed '1,/^# Written by/d' tests/replays/demo_walkthrough.script
} > tests/replays/demo_de_walkthrough.script

echo "== the German demo, from data/translations"
"$build/veltorune-tool" translate extract --force "$build/game" data/translations/veltorune.pot > /dev/null
"$build/veltorune-tool" translate update data/translations/de.po data/translations/veltorune.pot
cmake --build "$build" -j "$jobs" --target demo_data_de

echo "== the fuzz seed corpora"
cmake --build "$build" -j "$jobs" --target veltorune-fuzz-seeds veltorune_tests veltorune
fuzz/make_corpus.py --game "$build/game" --seeds "$build/tests/veltorune-fuzz-seeds" --data data --scripts tests/replays

echo "== the golden captures of the replays"
VELTORUNE_UPDATE_GOLDEN=1 ctest --test-dir "$build" -R '^Golden/Replay|^OverlayPicture\.|^Menu\.' --output-on-failure > /dev/null

after=$(snapshot)
if [ "$before" = "$after" ]; then
  echo "== nothing derived changed"
else
  echo "== changed (review with git diff):"
  # diff exits 1 when the listings differ, which is the news here, not a
  # failure: the script exits 0 whenever every step above succeeded.
  { diff <(echo "$before") <(echo "$after") || true; } | sed -n 's/^[<>] [0-9a-f]*  //p' | sort -u | sed 's/^/  /'
fi
