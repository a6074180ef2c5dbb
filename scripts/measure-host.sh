#!/usr/bin/env bash
# Measures the hosts as a player meets them, and prints each figure beside
# its requirement:
#   (a) the window host's delay unit over 1,000 units: mean 12 ms within 1%,
#       99th percentile below 12.5 ms;
#   (b) the CPU share of the real program while the map waits for a key:
#       below 3% of a core;
#   (c) the peak memory of a whole headless playthrough: below 40 MB;
#   (d) how much faster than real time a headless replay runs: at least 200x.
# The window measurements need a display: without DISPLAY an Xvfb server is
# started for the run and stopped afterwards. Exits non-zero when a figure
# misses its requirement.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
scripts/deps.sh
need=()
command -v Xvfb > /dev/null || need+=(xvfb)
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

# (b) The real program on the demo, waiting on the map; CPU time is read
# from /proc when each of the script's two state captures appears.
cp -r "$game" "$work/idle-game"
(cd "$work" && exec "$build/veltorune" --data idle-game --script "$root/bench/idle.script" > idle.log 2>&1) &
pid=$!
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
wait_for() { for _ in $(seq 600); do [ -f "$work/$1" ] && return 0; sleep 0.05; done; return 1; }
wait_for idle-start.json
t1=$(date +%s.%N); c1=$(cpu_ticks)
wait_for idle-end.json
t2=$(date +%s.%N); c2=$(cpu_ticks)
wait "$pid"
idle_share=$(python3 -c "print(round(($c2 - $c1) / $(getconf CLK_TCK) / ($t2 - $t1) * 100, 2))")
idle_map=$(python3 -c "import json; print(json.load(open('$work/idle-start.json'))['MapName'].strip())")

# (c) Peak memory of the whole playthrough, headless.
mkdir "$work/walk"
cp -r "$game" "$work/walk/game"
(cd "$work/walk" && /usr/bin/time -v "$build/veltorune" --headless --data game \
  --script "$root/bench/playthrough.script" > walk.log 2> time.txt)
rss_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/walk/time.txt")
rss_mb=$(python3 -c "print(round($rss_kb / 1024, 1))")
walk_map=$(python3 -c "import json; print(json.load(open('$work/walk/field1.json'))['MapName'].strip())")

# (d) Replay speed: the same playthrough, virtual time over wall time.
(cd "$work/walk" && "$probe" replay --data "$game" --script "$root/bench/playthrough.script" > replay.txt)

echo "display $DISPLAY; idle run on the map $idle_map; playthrough reached $walk_map"
[ "$walk_map" = "Field1" ] || echo "note: the playthrough no longer reaches Field1; rewrite the walk scripts with veltorune-artgen --scripts ."
mean=$(value delay_mean_ms "$work/delay.txt")
p99=$(value delay_p99_ms "$work/delay.txt")
verdict "(a) delay unit, mean" "$mean" ms "abs(x - 12) <= 0.12" "12 ms within 1%"
verdict "(a) delay unit, 99th percentile" "$p99" ms "x < 12.5" "< 12.5 ms"
echo "    min $(value delay_min_ms "$work/delay.txt") ms, max $(value delay_max_ms "$work/delay.txt") ms"
verdict "(b) CPU while the map waits" "$idle_share" "%" "x < 3" "< 3% of a core"
verdict "(c) peak memory, playthrough" "$rss_mb" MB "x < 40" "< 40 MB"
speed=$(value replay_speed "$work/walk/replay.txt")
verdict "(d) headless replay speed" "$speed" x "x >= 200" ">= 200x real time"
echo "    $(value replay_virtual_s "$work/walk/replay.txt") s of game time in $(value replay_wall_s "$work/walk/replay.txt") s"
exit "$missed"
