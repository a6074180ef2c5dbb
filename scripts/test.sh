#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Builds every documented configuration and runs every test: first the
# style check (scripts/check-format.sh) and the licence check (reuse lint),
# then the normal build, then the .deb as a distribution builds it, checked by
# lintian and appstreamcli (scripts/package.sh), then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the build without
# SDL and its tests, then the fuzz targets with clang (each replays its
# corpus once), then the web page in Chromium (scripts/web.sh --test).
# Set VELTORUNE_SKIP_PACKAGE=1, VELTORUNE_SKIP_SANITIZERS=1,
# VELTORUNE_SKIP_NOSDL=1, VELTORUNE_SKIP_FUZZ=1 or VELTORUNE_SKIP_WEB=1 to
# leave a part out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
scripts/check-format.sh
# Every file states its licence and copyright, the REUSE way (README,
# "Licence"); a new file gets its header with
#   reuse annotate --copyright "Veltorune developers" --year 2026-2027 --license MIT FILE
if ! licences="$(reuse lint 2>&1)"; then
  echo "$licences" >&2
  echo "reuse lint: a file says nothing of its licence" >&2
  exit 1
fi
echo "reuse lint: every file states its licence"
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

if [ "${VELTORUNE_SKIP_NOSDL:-0}" != "1" ]; then
  cmake -S . -B build-nosdl -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTORUNE_SDL=OFF -DVELTORUNE_TESTS=ON \
    -DVELTORUNE_BENCH=OFF -DVELTORUNE_WERROR=ON > /dev/null
  cmake --build build-nosdl -j "$jobs"
  ctest --test-dir build-nosdl --output-on-failure --no-tests=error -j "$jobs"
fi

if [ "${VELTORUNE_SKIP_FUZZ:-0}" != "1" ]; then
  # The compilers count only when the folder is first configured.
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTORUNE_FUZZ=ON \
    -DVELTORUNE_TESTS=OFF -DVELTORUNE_BENCH=OFF -DVELTORUNE_WERROR=ON > /dev/null
  cmake --build build-fuzz --target fuzz_all -j "$jobs"
  # Each target runs every seed and saved crash input once, as files (a
  # folder given to a fuzzer would take in what it learns).
  replayed=0
  for corpus in fuzz/corpus/*/; do
    t="$(basename "$corpus")"
    inputs=("$corpus"*)
    [ -d "fuzz/crashes/$t" ] && inputs+=(fuzz/crashes/"$t"/*)
    if ! build-fuzz/fuzz/fuzz_"$t" -timeout=10 -rss_limit_mb=2048 "${inputs[@]}" > "build-fuzz/replay-$t.log" 2>&1; then
      cat "build-fuzz/replay-$t.log" >&2
      echo "fuzz target $t fails on its corpus" >&2
      exit 1
    fi
    replayed=$((replayed + 1))
  done
  echo "fuzz targets: $replayed ran their corpora without a finding"
fi

if [ "${VELTORUNE_SKIP_WEB:-0}" != "1" ]; then
  scripts/web.sh --test
fi
