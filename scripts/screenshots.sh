#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Remakes the screenshots in docs/screenshots from the demo walk replay, and
# their copies for software centres in docs/screenshots/store (three times
# the size, 960 x 600, each pixel a 3 x 3 block; the AppStream metadata
# names them).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build > /dev/null
cmake --build build -j "$(nproc)" --target veltorune demo_data veltorune-icon
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r build/game "$work/game"
sed -e "s# shot # shot $work/#" -e '/ state /d' tests/replays/demo_walkthrough.script > "$work/walk.script"
build/veltorune --headless --data "$work/game" --script "$work/walk.script" > /dev/null
mkdir -p docs/screenshots/store
for pair in 00-title:title 01-menu:title-menu 02-town-start:town1 05-house1:house1 \
            03-old-man:dialogue 12-status:status 13-debug:debug; do
  cp "$work/${pair%%:*}.png" "docs/screenshots/${pair##*:}.png"
  build/veltorune-icon --whole "docs/screenshots/${pair##*:}.png" 3 "docs/screenshots/store/${pair##*:}.png"
done
echo "docs/screenshots updated"
