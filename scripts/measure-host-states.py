#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

"""The window host's cost and timing in each state of the demo, as a player meets them.

Run by scripts/measure-host.sh with DISPLAY set (an Xvfb server will do):

    measure-host-states.py VELTORUNE GAME_FOLDER WORK_FOLDER

For every state and window scale the real program plays a script that
reaches the state and stays in it; the CPU share is the process's user and
system time (from /proc) over the wall time of a window of a few seconds in
the state. The program's present log (VELTORUNE_PRESENT_LOG) gives the
pictures presented during one 20-frame step at PixelSkip 1, what a 60 Hz
display would show of them, and the time from a key event to the present of
the first picture it changes (keys sent with xdotool, as a keyboard would).
Prints a Markdown table and name=value lines for the verdicts.
"""
import os
import shutil
import subprocess
import sys
import time

VELTORUNE, GAME, WORK = sys.argv[1:4]
TICK = os.sysconf("SC_CLK_TCK")
REFRESH_MS = 1000 / 70

# Keys that bring the demo from its start to the map, and when the map is
# shown and idle (ms since the start).
TO_MAP = ["1500 key Enter", "4100 key Enter"]
ON_MAP = 8100
# From the lead's first cell in Town1, Up twice, then four cells to the left
# are free (the demo's route to the old man).
WALK_START = ON_MAP + 700


def walking_keys():
    lines = [f"{ON_MAP} key Up", f"{ON_MAP + 350} key Up"]
    # A key every 20 ms, as a held key repeats: four steps to the left, four
    # back, so the party walks without a pause.
    t, direction = WALK_START, "Left"
    while t < WALK_START + 6000:
        block_end = t + 620
        while t < block_end:
            lines.append(f"{t} key {direction}")
            t += 20
        direction = "Right" if direction == "Left" else "Left"
    return lines


# name: (extra command line, script lines, measured from, to (s)); eight
# seconds where the state waits for a key, as CPU time comes in 10 ms ticks.
STATES = {
    "text screen": (["-DSCRN"], [], 1.5, 9.5),
    "title picture": ([], [], 2.0, 10.0),
    "title menu": ([], TO_MAP[:1], 4.0, 12.0),
    "map idle": ([], TO_MAP, 9.0, 17.0),
    "walking": ([], TO_MAP + walking_keys(), WALK_START / 1000 + 0.5, WALK_START / 1000 + 5.5),
    "dialogue": ([], TO_MAP + [f"{ON_MAP} key A"], 9.5, 17.5),
    "status menu": ([], TO_MAP + [f"{ON_MAP} key Esc"], 10.0, 18.0),
    "debug screen": ([], TO_MAP + [f"{ON_MAP} key F9"], 9.5, 17.5),
}


def fresh_game(name, pixel_skip=None):
    folder = os.path.join(WORK, name)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(GAME, folder)
    if pixel_skip is not None:
        prefs = os.path.join(folder, "Data", "SPrefs.DAT")
        lines = open(prefs, newline="").read().split("\r\n")
        lines[0] = f"0001:{pixel_skip}"
        open(prefs, "w", newline="").write("\r\n".join(lines))
    return folder


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def run(name, args, lines, scale, samples, log=None, during=None):
    """Plays a script; reads the CPU time at the given seconds after the start."""
    folder = fresh_game(name.replace(" ", "-") + f"-{scale}")
    script = os.path.join(WORK, name.replace(" ", "-") + ".script")
    end = max([max(samples) * 1000 + 500] + [int(line.split()[0]) + 200 for line in lines])
    with open(script, "w") as f:
        f.write("\n".join(lines + [f"{int(end) - 100} shot {folder}.png", f"{int(end)} quit"]) + "\n")
    env = dict(os.environ)
    if log:
        env["VELTORUNE_PRESENT_LOG"] = log
    start = time.monotonic()
    proc = subprocess.Popen([VELTORUNE, "--data", folder, "--scale", str(scale), "--script", script] + args,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    readings = []
    for s in samples:
        time.sleep(max(0.0, start + s - time.monotonic()))
        readings.append((time.monotonic(), cpu_seconds(proc.pid)))
        if during and len(readings) == 1:
            during(proc)
    proc.wait(timeout=60)
    return readings


def cpu_share(name, scale):
    args, lines, t1, t2 = STATES[name]
    (w1, c1), (w2, c2) = run(name, args, lines, scale, [t1, t2])
    return 100 * (c2 - c1) / (w2 - w1)


def read_log(path):
    presents, keys, start = [], [], 0
    for line in open(path):
        f = line.split()
        if f[0] == "start":
            start = int(f[1])
        elif f[0] == "present":
            presents.append((int(f[1]), int(f[2]), f[3]))
        elif f[0] == "key":
            keys.append(int(f[1]))
    return start, presents, keys


def step_pictures():
    """Pictures presented during one step of 20 frames (PixelSkip 1)."""
    log = os.path.join(WORK, "step.log")
    lines = TO_MAP + [f"{ON_MAP} key Up"]
    folder = fresh_game("step", pixel_skip=1)
    script = os.path.join(WORK, "step.script")
    open(script, "w").write("\n".join(lines + [f"{ON_MAP + 1500} quit"]) + "\n")
    env = dict(os.environ, VELTORUNE_PRESENT_LOG=log)
    subprocess.run([VELTORUNE, "--data", folder, "--scale", "2", "--script", script], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    _, presents, _ = read_log(log)
    key_us = ON_MAP * 1000
    during = [p for p in presents if key_us <= p[0] < key_us + 1000000]
    # The step is the run of presents one refresh apart after the key.
    step = during[:1]
    for p in during[1:]:
        if p[0] - step[-1][0] > 2.5 * REFRESH_MS * 1000:
            break
        step.append(p)
    distinct = len({p[2] for p in step})
    gaps = [(b[0] - a[0]) / 1000 for a, b in zip(step, step[1:])]
    # A 60 Hz display shows, at each of its refreshes, the newest picture.
    shown, waits = set(), []
    if step:
        v = step[0][0]
        while v <= step[-1][0] + 17000:
            newest = [p for p in step if p[0] + p[1] <= v]
            if newest:
                shown.add(newest[-1][2])
                waits.append((v - newest[-1][0] - newest[-1][1]) / 1000)
            v += 1e6 / 60
    return {
        "step_presents": len(step),
        "step_distinct": distinct,
        "step_gap_min_ms": min(gaps) if gaps else 0,
        "step_gap_max_ms": max(gaps) if gaps else 0,
        "step_60hz_shown": len(shown),
        "step_60hz_wait_max_ms": max(waits) if waits else 0,
    }


def key_latency(scale):
    """Key event to the present of the first picture it changes, on the map."""
    log = os.path.join(WORK, f"latency-{scale}.log")
    name = f"latency-{scale}"
    keys = 10
    sent = []

    def press(proc):
        wid = subprocess.run(["xdotool", "search", "--sync", "--pid", str(proc.pid)], capture_output=True,
                             text=True).stdout.split()
        if wid:
            subprocess.run(["xdotool", "mousemove", "--window", wid[0], "20", "20"], capture_output=True)
        for i in range(keys):
            sent.append(time.monotonic())
            subprocess.run(["xdotool", "key", "Down" if i % 2 else "Up"], capture_output=True)
            time.sleep(0.7)

    run(name, [], TO_MAP, scale, [ON_MAP / 1000 + 1.0, ON_MAP / 1000 + 1.0 + keys * 0.7 + 1.0], log=log,
        during=press)
    start, presents, seen = read_log(log)
    program, outside = [], []
    for k in seen:
        after = [p for p in presents if p[0] >= k]
        if after:
            program.append((after[0][0] + after[0][1] - k) / 1000)
    for t in sent:
        at = int(t * 1e6) - start
        after = [p for p in presents if p[0] >= at]
        if after:
            outside.append((after[0][0] + after[0][1] - at) / 1000)
    return program, outside


def main():
    rows = []
    figures = {}
    for name in STATES:
        shares = {scale: cpu_share(name, scale) for scale in (1, 3)}
        rows.append((name, shares[1], shares[3]))
        key = name.replace(" ", "_")
        figures[f"cpu_{key}_scale1"] = shares[1]
        figures[f"cpu_{key}_scale3"] = shares[3]
    print("| state | CPU at --scale 1 | CPU at --scale 3 |")
    print("|---|---|---|")
    for name, s1, s3 in rows:
        print(f"| {name} | {s1:.1f}% | {s3:.1f}% |")
    print()
    step = step_pictures()
    figures.update(step)
    for scale in (1, 3):
        program, outside = key_latency(scale)
        if program:
            figures[f"latency_scale{scale}_mean_ms"] = sum(program) / len(program)
            figures[f"latency_scale{scale}_max_ms"] = max(program)
        if outside:
            figures[f"latency_xdotool_scale{scale}_mean_ms"] = sum(outside) / len(outside)
            figures[f"latency_xdotool_scale{scale}_max_ms"] = max(outside)
    for k, v in figures.items():
        print(f"{k}={v:.2f}" if isinstance(v, float) else f"{k}={v}")


if __name__ == "__main__":
    main()
