#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Installs the Debian packages that building and playing need, and with
# options what else a script needs. Does nothing when they are all there.
#
#   scripts/deps.sh           build and play
#   scripts/deps.sh --bench   and the benchmarks (Google Benchmark)
#   scripts/deps.sh --fuzz    and the fuzz targets (clang with libFuzzer)
#   scripts/deps.sh --test    everything the test suite uses: GoogleTest,
#                             clang-format (the style check), reuse (the
#                             licence check), the
#                             benchmarks and fuzz targets it builds, Tiled (the
#                             demo maps must open in it and come back unchanged)
#                             and what --package adds
#   scripts/deps.sh --package what scripts/package.sh uses: Debian's build
#                             flags (dpkg-dev), lintian and the validators of
#                             the desktop entry and the AppStream metadata
#   scripts/deps.sh --web     what the browser build and its test use
#                             (emscripten, Chromium, Node.js and npm)
set -euo pipefail
packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libtinyxml2-dev libcli11-dev libinih-dev libx11-dev libspeechd-dev nlohmann-json3-dev)
bench=(libbenchmark-dev)
fuzz=(clang libclang-rt-14-dev)
package=(dpkg-dev lintian desktop-file-utils appstream)
for option in "$@"; do
  case "$option" in
    --bench) packages+=("${bench[@]}") ;;
    --fuzz) packages+=("${fuzz[@]}") ;;
    --package) packages+=("${package[@]}") ;;
    --test) packages+=(libgtest-dev libgmock-dev clang-format reuse "${bench[@]}" "${fuzz[@]}" tiled "${package[@]}") ;;
    --web)
      packages+=(emscripten chromium nodejs)
      # Node.js from elsewhere than Debian brings its own npm.
      command -v npm > /dev/null || packages+=(npm)
      ;;
    *) echo "usage: scripts/deps.sh [--bench] [--fuzz] [--package] [--test] [--web]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
