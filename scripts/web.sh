#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# The game in a web page. Installs what it needs, builds into build-web/ and
# serves the page on 127.0.0.1:
#
#   scripts/web.sh            build, then serve build-web/site (Ctrl+C stops)
#   scripts/web.sh --build    build only; build-web/site is the whole page
#   scripts/web.sh --test     build, then play the page in Chromium against
#                             the headless program (web/test)
#
# PORT sets the port to serve on (default 8000).
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-serve}"
case "$mode" in serve|--build|--test) ;; *) echo "usage: scripts/web.sh [--build|--test]" >&2; exit 2 ;; esac

scripts/deps.sh --web
jobs="${JOBS:-$(nproc)}"
# The test treats warnings as errors, as scripts/test.sh does.
werror=OFF
[ "$mode" = "--test" ] && werror=ON
# Debian's emscripten runs its JavaScript tools with the node on PATH and
# finds their modules (acorn) only in Debian's node folder.
export NODE_PATH=/usr/share/nodejs

# The demo game folder is made by the native tools, and the headless program
# the test compares with is built from the same tree; neither needs SDL.
cmake -S . -B build-web/native -DCMAKE_BUILD_TYPE=Release -DVELTORUNE_SDL=OFF -DVELTORUNE_TESTS=OFF \
  -DVELTORUNE_BENCH=OFF -DVELTORUNE_WERROR="$werror" > /dev/null
cmake --build build-web/native -j "$jobs" --target veltorune veltorune-tool demo_data demo_data_de

# The page's program goes to build-web/page; the demo's site, made from it
# by the native veltorune-tool web, to build-web/site.
emcmake cmake -S . -B build-web/wasm -DCMAKE_BUILD_TYPE=Release -DVELTORUNE_WERROR="$werror" \
  -DVELTORUNE_WEB_PAGE_DIR="$PWD/build-web/page" -DVELTORUNE_WEB_TOOL="$PWD/build-web/native/veltorune-tool" \
  -DVELTORUNE_WEB_GAME_DIR="$PWD/build-web/native/game" -DVELTORUNE_WEB_SITE_DIR="$PWD/build-web/site" > /dev/null
cmake --build build-web/wasm -j "$jobs"

case "$mode" in
  --build)
    echo "The page is in build-web/site: put its files on any static web server."
    echo "Make the site of another game folder: build-web/native/veltorune-tool web --page build-web/page GAMEDIR OUTDIR"
    ;;
  --test)
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error && VELTORUNE_WEB_BUILD="$PWD/../../build-web" node --test web.test.mjs)
    ;;
  serve)
    exec node web/serve.mjs build-web/site "${PORT:-8000}"
    ;;
esac
