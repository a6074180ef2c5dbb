#!/usr/bin/env bash
# Builds everything and runs every test: first the normal build, then the
# .deb as a distribution builds it, checked by lintian and appstreamcli
# (scripts/package.sh), then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the web page in Chromium
# (scripts/web.sh --test). Set VELTORUNE_SKIP_PACKAGE=1,
# VELTORUNE_SKIP_SANITIZERS=1 or VELTORUNE_SKIP_WEB=1 to leave a part out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
jobs="$(nproc)"

# The options are given, not taken from the cache: a build folder
# configured without tests must not make the suite run nothing.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTORUNE_TESTS=ON -DVELTORUNE_BENCH=ON \
  -DVELTORUNE_WERROR=ON > /dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

if [ "${VELTORUNE_SKIP_PACKAGE:-0}" != "1" ]; then
  scripts/package.sh
fi

if [ "${VELTORUNE_SKIP_SANITIZERS:-0}" != "1" ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELTORUNE_SANITIZE=ON -DVELTORUNE_TESTS=ON -DVELTORUNE_BENCH=OFF \
    -DVELTORUNE_WERROR=ON > /dev/null
  cmake --build build-sanitize -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j "$jobs"
fi

if [ "${VELTORUNE_SKIP_WEB:-0}" != "1" ]; then
  scripts/web.sh --test
fi
