#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Measures the hosts as a player meets them, and prints each figure beside
# its requirement:
#   (a) the window host's delay unit over 1,000 units: mean 12 ms within 1%,
#       99th percentile below 12.5 ms, at most 0.2 ms of busy-waiting a wait;
#   (b) the real program's CPU share in each state of the demo, at --scale 1
#       and 3 (scripts/measure-host-states.py): title and status menu at most
#       3% and 10%, the idle map below 1%, walking at most 10%;
#   (c) the pictures presented during a 20-frame step (PixelSkip 1): 20,
#       and what a 60 Hz display would show of them;
#   (d) a key event to the present of the first picture it changes: within
#       one 70 Hz refresh;
#   (e) the peak memory of a whole headless playthrough: below 40 MB;
#   (f) how much faster than real time a headless replay runs: at least 200x.
# The window measurements need a display: without DISPLAY an Xvfb server is
# started for the run and stopped afterwards. CPU shares are the process's
# CPU time over wall time; the load average is printed with them, as other
# work on the machine inflates them. Exits non-zero when a figure misses its
# requirement. With --colourfilter NAME the window shows its pictures
# through that colour filter ([window] colourfilter of its settings file).
set -euo pipefail
filter=""
if [ "${1:-}" = "--colourfilter" ]; then
  filter="${2:?--colourfilter takes a filter name}"
  shift 2
fi
cd "$(dirname "$0")/.."
root="$PWD"
scripts/deps.sh --bench
need=()
command -v Xvfb > /dev/null || need+=(xvfb)
command -v xdotool > /dev/null || need+=(xdotool)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

build="$root/build-bench"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELTORUNE_TESTS=OFF > /dev/null
cmake --build "$build" -j "$(nproc)" --target veltorune veltorune-hostprobe demo_data > /dev/null
game="$build/game"
probe="$build/bench/veltorune-hostprobe"

work="$(mktemp -d)"
# The window's settings file of the user's is neither read nor changed.
export XDG_CONFIG_HOME="$work/config"
if [ -n "$filter" ]; then
  mkdir -p "$work/config/veltorune"
  printf '[window]\ncolourfilter = %s\n' "$filter" > "$work/config/veltorune/veltorune.ini"
fi
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  n=99
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
  export DISPLAY=":$n"
fi

value() { sed -n "s/^$1=//p" "$2"; }
missed=0
verdict() {  # label, figure, unit, python condition on x, requirement text
  if python3 -c "import sys; x=float(sys.argv[1]); sys.exit(0 if ($4) else 1)" "$2"; then
    printf '%-34s %10s %-4s ok (%s)\n' "$1" "$2" "$3" "$5"
  else
    printf '%-34s %10s %-4s MISSED (%s)\n' "$1" "$2" "$3" "$5"
    missed=1
  fi
}

# (a) The delay unit of the window host.
"$probe" delay-unit --count 1000 > "$work/delay.txt"

# (b), (c), (d) The real program in each state of the demo.
load_before=$(cut -d' ' -f1 /proc/loadavg)
python3 scripts/measure-host-states.py "$build/veltorune" "$game" "$work" > "$work/states.txt"
load_after=$(cut -d' ' -f1 /proc/loadavg)

# (e) Peak memory of the whole playthrough, headless.
mkdir "$work/walk"
cp -r "$game" "$work/walk/game"
(cd "$work/walk" && /usr/bin/time -v "$build/veltorune" --headless --data game \
  --script "$root/bench/playthrough.script" > walk.log 2> time.txt)
rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/walk/time.txt")
rss_mb=$(python3 -c "print(round($rss_kb / 1024, 1))")
walk_map=$(python3 -c "import json; print(json.load(open('$work/walk/field1.json'))['MapName'].strip())")

# (f) Replay speed: the same playthrough, virtual time over wall time.
(cd "$work/walk" && "$probe" replay --data "$game" --script "$root/bench/playthrough.script" > replay.txt)

echo "display $DISPLAY; load average $load_before before the state runs, $load_after after; playthrough reached $walk_map"
[ "$walk_map" = "Field1" ] || echo "note: the playthrough no longer reaches Field1; rewrite the walk scripts with scripts/regenerate.sh"
mean=$(value delay_mean_ms "$work/delay.txt")
p99=$(value delay_p99_ms "$work/delay.txt")
verdict "(a) delay unit, mean" "$mean" ms "abs(x - 12) <= 0.12" "12 ms within 1%"
verdict "(a) delay unit, 99th percentile" "$p99" ms "x < 12.5" "< 12.5 ms"
echo "    min $(value delay_min_ms "$work/delay.txt") ms, max $(value delay_max_ms "$work/delay.txt") ms;" \
  "$(value wait_late_count "$work/delay.txt") of $(value wait_count "$work/delay.txt") waits ended over 0.1 ms late"
verdict "(a) busy-waiting per wait, mean" "$(value wait_spin_mean_ms "$work/delay.txt")" ms "x <= 0.2" "<= 0.2 ms"
verdict "(a) busy-waiting per wait, most" "$(value wait_spin_max_ms "$work/delay.txt")" ms "x <= 0.2" "<= 0.2 ms"
echo
sed -n '/^|/p' "$work/states.txt"
echo
states="$work/states.txt"
verdict "(b) title menu, --scale 1" "$(value cpu_title_menu_scale1 "$states")" "%" "x <= 3" "<= 3% of a core"
verdict "(b) title menu, --scale 3" "$(value cpu_title_menu_scale3 "$states")" "%" "x <= 10" "<= 10% of a core"
verdict "(b) status menu, --scale 1" "$(value cpu_status_menu_scale1 "$states")" "%" "x <= 3" "<= 3% of a core"
verdict "(b) status menu, --scale 3" "$(value cpu_status_menu_scale3 "$states")" "%" "x <= 10" "<= 10% of a core"
verdict "(b) map idle, --scale 1" "$(value cpu_map_idle_scale1 "$states")" "%" "x < 1" "< 1% of a core"
verdict "(b) map idle, --scale 3" "$(value cpu_map_idle_scale3 "$states")" "%" "x < 1" "< 1% of a core"
verdict "(b) walking, --scale 3" "$(value cpu_walking_scale3 "$states")" "%" "x <= 10" "<= 10% of a core"
verdict "(c) pictures in a 20-frame step" "$(value step_distinct "$states")" "" "x == 20" "20, none skipped"
echo "    $(value step_presents "$states") presents, $(value step_gap_min_ms "$states") to" \
  "$(value step_gap_max_ms "$states") ms apart; a 60 Hz display shows $(value step_60hz_shown "$states") of them," \
  "each at most $(value step_60hz_wait_max_ms "$states") ms after its present"
verdict "(d) key to present, --scale 1, most" "$(value latency_scale1_max_ms "$states")" ms "x < 14.3" "< one refresh"
verdict "(d) key to present, --scale 3, most" "$(value latency_scale3_max_ms "$states")" ms "x < 14.3" "< one refresh"
echo "    means $(value latency_scale1_mean_ms "$states") and $(value latency_scale3_mean_ms "$states") ms from the" \
  "key event in the program; from starting xdotool $(value latency_xdotool_scale1_mean_ms "$states") and" \
  "$(value latency_xdotool_scale3_mean_ms "$states") ms (most $(value latency_xdotool_scale3_max_ms "$states") ms)"
verdict "(e) peak memory, playthrough" "$rss_mb" MB "x < 40" "< 40 MB"
speed=$(value replay_speed "$work/walk/replay.txt")
verdict "(f) headless replay speed" "$speed" x "x >= 200" ">= 200x real time"
echo "    $(value replay_virtual_s "$work/walk/replay.txt") s of game time in $(value replay_wall_s "$work/walk/replay.txt") s"
exit "$missed"
