#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Builds the libFuzzer targets (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every target for SECONDS seconds, as
# many at once as there are cores. Fails when any target finds something.
#
#   scripts/fuzz.sh SECONDS [TARGET...]
#
# Each target starts from its seed corpus fuzz/corpus/<target>/ and the saved
# crash inputs fuzz/crashes/<target>/; what it learns stays in the build
# folder (BUILD/fuzz-work/<target>/), so the committed corpus does not grow.
# An input that breaks a target is written there as crash-*, leak-* or
# timeout-*; once the fault is fixed, keep the input as a regression case
# in fuzz/crashes/<target>/ (the test suite replays that folder).
#
# Environment: VELTORUNE_FUZZ_BUILD (default build-fuzz), VELTORUNE_FUZZ_JOBS
# (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --fuzz

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2
  exit 2
fi
seconds="$1"
shift
all=(field_reader prefs palette picture font map event item script png tmx state)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

build="${VELTORUNE_FUZZ_BUILD:-build-fuzz}"
jobs="${VELTORUNE_FUZZ_JOBS:-$(nproc)}"

configure=(-S . -B "$build" -DVELTORUNE_FUZZ=ON -DVELTORUNE_BENCH=OFF -DVELTORUNE_WERROR=ON)
if [ ! -f "$build/CMakeCache.txt" ]; then
  configure+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake "${configure[@]}" > /dev/null
cmake --build "$build" --target fuzz_all -j "$jobs"

work="$build/fuzz-work"
mkdir -p "$work/tmp"
# The targets' scratch game folders go here; one left by a crashed run is
# cleared with the next.
rm -rf "$work/tmp"/*
export TMPDIR="$(cd "$work/tmp" && pwd)"

run_one() {
  local t="$1" dir="$work/$1"
  mkdir -p "$dir/corpus"
  rm -f "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-*
  cp -n fuzz/corpus/"$t"/* "$dir/corpus/" 2>/dev/null || true
  local seeds=("$dir/corpus") extra=()
  # A picture may hold a whole frame and then some.
  [ "$t" = picture ] && extra+=(-max_len=65600)
  [ -d "fuzz/crashes/$t" ] && seeds+=("fuzz/crashes/$t")
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$dir/" "${extra[@]}" "${seeds[@]}" > "$dir/log.txt" 2>&1; then
    echo "$t: ok, $(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$dir/log.txt" | grep -Eo '[0-9]+$') runs"
  else
    echo "$t: FOUND SOMETHING, see $dir/log.txt and $(ls "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* 2>/dev/null | tr '\n' ' ')"
    return 1
  fi
}
export -f run_one
export build work seconds

status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' || status=1
if [ "$status" -ne 0 ]; then
  echo "fuzzing found problems" >&2
  exit 1
fi
echo "all ${#targets[@]} targets ran ${seconds}s each without a finding"
