#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# scripts/mutants.sh on a tree of three small functions: it lists the slips
# it would make as expected, catches the ones the fixture's test sees (one by
# a test that never ends), names the one it misses (a limit checked on one
# side only), puts the scratch copy back when it is stopped, and never
# writes to the tree it is given.
#   test_mutants.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir="$1"
work="$2"
fixture="$source_dir/tests/scripts/mutants"
mutants="$source_dir/scripts/mutants.sh"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
sums() { (cd "$fixture" && sha256sum ./*); }

listed="$("$mutants" --root "$fixture" --list "$fixture/slips.cpp")"
diff -u "$fixture/slips.expected" - <<< "$listed" || fail "the slips listed differ from slips.expected"

# A sample of a fixed seed is the same sample each time.
a="$("$mutants" --root "$fixture" --list --sample 5 --seed 7 "$fixture/slips.cpp")"
b="$("$mutants" --root "$fixture" --list --sample 5 --seed 7 "$fixture/slips.cpp")"
[ "$a" = "$b" ] || fail "a seeded sample differs between runs"
grep -q "^5 of 24 slips$" <<< "$a" || fail "the sample is not 5 of 24: $a"

before="$(sums)"
rm -rf "$work"
out="$("$mutants" --root "$fixture" --work "$work" --cmake-args "" -j 2 --timeout 2 "$fixture/limit.cpp")" ||
  fail "the sweep failed: $out"
echo "$out"
[ "$before" = "$(sums)" ] || fail "the fixture changed"
cmp -s "$fixture/limit.cpp" "$work/tree/limit.cpp" || fail "the scratch copy was left with a slip in it"
grep -q "^  #1 limit.cpp:4  '<' -> '<='$" <<< "$out" || fail "the slip at the limit is not listed as surviving"
grep -q "timed out .*limit.cpp:11  dropped '++n;'$" <<< "$out" || fail "the endless loop is not reported as timed out"
grep -q "^killed 6, timed out 1, survived 1, didn't compile 0; caught 88% of those that built$" <<< "$out" ||
  fail "the summary is not the expected one"

# Stopped while a slip's test runs (the endless loop), it puts the scratch
# copy back and says so.
"$mutants" --root "$fixture" --work "$work" --only 8 --timeout 60 "$fixture/limit.cpp" > "$work/stopped.out" 2>&1 &
sweep=$!
deadline=$((SECONDS + 10))
until ! cmp -s "$fixture/limit.cpp" "$work/tree/limit.cpp" && grep -q "slips to try" "$work/stopped.out"; do
  [ $SECONDS -lt $deadline ] || fail "the slip was not made within 10 s: $(cat "$work/stopped.out")"
  sleep 0.1
done
sleep 0.5  # into the test run
kill -TERM $sweep
code=0
wait $sweep || code=$?
[ $code -eq 130 ] || fail "a stopped sweep exits with $code, not 130: $(cat "$work/stopped.out")"
grep -q "stopped by SIGTERM; the scratch tree is put back" "$work/stopped.out" || fail "$(cat "$work/stopped.out")"
cmp -s "$fixture/limit.cpp" "$work/tree/limit.cpp" || fail "a stopped sweep left its slip in the scratch copy"
[ "$before" = "$(sums)" ] || fail "the fixture changed"
echo "mutants: all checks passed"
