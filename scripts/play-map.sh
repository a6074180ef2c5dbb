#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Plays a map being edited: imports the Tiled map MAP.tmx into the demo's
# game folder (replacing the map of that name there) and starts the game on
# it with --start-map, past the title and its menu. When a game started with
# --watch on the same game folder runs, the map goes to that game instead,
# which moves the party onto it. Tiled runs this as the command "Play this
# map" of data/veltorune.tiled-project; extra arguments go to the game (for
# example --start-pos 10,12, or --headless --script FILE, which always starts
# a game of its own).
#
#   VELTORUNE_BUILD  the build folder with veltorune and veltorune-tool (default:
#                    build-play, which scripts/play.sh makes, else build)
#   VELTORUNE_GAME   the game folder (default: the demo's, $VELTORUNE_BUILD/game)
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: scripts/play-map.sh MAP.tmx [GAME OPTIONS...]" >&2
  exit 2
fi
map="$1"
shift
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELTORUNE_BUILD:-}"
if [ -z "$build" ]; then
  build="$root/build-play"
  [ -x "$build/veltorune-tool" ] || build="$root/build"
fi
game="${VELTORUNE_GAME:-$build/game}"
for program in veltorune veltorune-tool; do
  if [ ! -x "$build/$program" ]; then
    echo "play-map: $build/$program is missing; build the game first (scripts/play.sh)" >&2
    exit 2
  fi
done
name="$(basename "$map")"
name="${name%.*}"
"$build/veltorune-tool" import-map --force "$map" "$game"
# A watching game takes the map, at --start-pos when one is given; else a
# game starts on it, watching, so that the next map goes to it.
args=("$@")
send=(--data "$game" --start-map "$name" --to-watching-game)
own=0
while [ $# -gt 0 ]; do
  case "$1" in
    --start-pos) send+=("$1" "${2:-}"); shift ;;
    --start-pos=*) send+=("$1") ;;
    --headless|--script|--script=*|--record|--record=*) own=1 ;;
  esac
  [ $# -gt 0 ] && shift
done
if [ "$own" = 1 ]; then
  exec "$build/veltorune" --data "$game" --start-map "$name" "${args[@]}"
fi
if "$build/veltorune" "${send[@]}" 2> /dev/null; then
  exit 0
fi
exec "$build/veltorune" --data "$game" --start-map "$name" --watch "${args[@]}"
