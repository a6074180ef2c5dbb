#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
# Does nothing when they are all there already. With --test it also
# installs what only the tests use (Tiled, to prove that the demo maps open
# in it and come back unchanged); with --web what the browser build and its
# test use (emscripten, Chromium, Node.js and npm).
set -euo pipefail
packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libtinyxml2-dev libcli11-dev libinih-dev libx11-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev)
for option in "$@"; do
  case "$option" in
    --test) packages+=(tiled) ;;
    --web)
      packages+=(emscripten chromium nodejs)
      # Node.js from elsewhere than Debian brings its own npm.
      command -v npm > /dev/null || packages+=(npm)
      ;;
    *) echo "usage: scripts/deps.sh [--test] [--web]" >&2; exit 2 ;;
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
