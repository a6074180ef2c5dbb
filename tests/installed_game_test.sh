#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# The game as a user meets it once installed: builds the .deb, unpacks it
# into a temporary root (so the prefix is also somewhere it was not built
# for), makes the whole tree read-only and plays the installed game
# headless to the credits as an unprivileged user. The settings must land
# in that user's own folder ($XDG_DATA_HOME/veltorune, by default
# ~/.local/share/veltorune, or --save-dir), be read back from there, and
# nothing else may change: the installed tree, the home folder, the working
# folder and the build tree's game folder are listed with sizes and hashes
# before and after.
#
#   installed_game_test.sh BUILD_DIR SOURCE_DIR
#
# Exits 77 (skipped) when run as root and there is no other user to play as.
set -euo pipefail
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then
  getent passwd nobody > /dev/null || skip "running as root, and there is no user 'nobody' to play as"
  command -v setpriv > /dev/null || skip "running as root, and setpriv is missing to play as 'nobody'"
  player=nobody
  as_player() { setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- "$@"; }
else
  # Any user but root is unprivileged already.
  player="$(id -un)"
  as_player() { "$@"; }
fi

work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2> /dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"

# The package and its tree.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the .deb"; }
deb="$(ls "$work"/pkg/*.deb)"
for field in Package Version Architecture Depends; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the .deb has no $field"
done
dpkg-deb -x "$deb" "$work/root"
prefix="$work/root/usr"
game="$prefix/share/games/veltorune/game"
for f in games/veltorune games/veltorune-tool share/games/veltorune/game/Data/SPrefs.DAT share/games/veltorune/game/Maps/Town1.MAP \
         share/applications/org.veltorune.veltorune.desktop share/metainfo/org.veltorune.veltorune.metainfo.xml \
         share/icons/hicolor/128x128/apps/org.veltorune.veltorune.png share/man/man6/veltorune.6.gz share/man/man1/veltorune-tool.1.gz; do
  [ -f "$prefix/$f" ] || fail "the package lacks usr/$f"
done
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/org.veltorune.veltorune.desktop" || fail "the desktop entry is not valid"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.veltorune.veltorune.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the AppStream metadata is not valid"; }
fi
chmod -R a-w "$work/root"

mkdir "$work/home" "$work/cwd" "$work/out" "$work/xdg"
[ "$(id -u)" -eq 0 ] && chown "$player" "$work/home" "$work/cwd" "$work/out" "$work/xdg"
# The demo route to the credits, its captures sent to the out folder.
sed -e "s# text # text $work/out/#" -e "s# state # state $work/out/#" -e "s# shot # shot $work/out/#" \
  -e "s# spoken # spoken $work/out/#" \
  "$source/tests/replays/demo_title_to_credits.script" > "$work/credits.script"
chmod 644 "$work/credits.script"

listing() {  # every entry below $1 with its type, mode, owner and size; every file's hash
  (cd "$1" && find . -printf '%y %m %u %s %p\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}
snapshot() {
  for d in "$work/root" "$work/home" "$work/cwd" "$work/xdg" "$build/game"; do
    echo "== $d"
    listing "$d"
  done
}

play() {  # play [options]: the installed game to the credits, in the empty working folder
  rm -f "$work"/out/*
  local rc=0
  (cd "$work/cwd" && as_player env -i HOME="$work/home" PATH=/usr/bin:/bin ${XDG_DATA_HOME:+XDG_DATA_HOME=$XDG_DATA_HOME} \
     ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
     "$prefix/games/veltorune" --headless --script "$work/credits.script" "$@" > "$work/stdout.txt" 2> "$work/stderr.txt") ||
    rc=$?
  [ "$rc" -eq 0 ] || { cat "$work/stderr.txt"; fail "the installed game ended with exit code $rc"; }
  [ ! -s "$work/stderr.txt" ] || { cat "$work/stderr.txt"; fail "the installed game wrote to stderr"; }
  diff -u "$source/tests/golden/demo_title_to_credits/credits.txt" "$work/out/credits.txt" ||
    fail "the installed game did not reach the credits"
  [ "$(ls "$work/out" | tr '\n' ' ')" = "credits.json credits.txt report.txt spoken.txt " ] ||
    fail "unexpected captures: $(ls "$work/out")"
}

expect_settings() {  # expect_settings FILE PIXELSKIP
  [ -f "$1" ] && [ ! -L "$1" ] || fail "no settings file at $1"
  [ "$(stat -c %U "$1")" = "$player" ] || fail "$1 belongs to $(stat -c %U "$1"), not $player"
  [ "$(cat "$1")" = "$(printf '0001:%s\r\n0002:-1\r\n0003:-1\r\n0004:0\r\n0005:1\r' "$2")" ] ||
    fail "$1 holds $(od -c "$1")"
}

# What the entries of the folders should be after each run, compared with
# before: nothing changed but the listed settings files and their folders.
changed() { diff <(echo "$1") <(snapshot) | grep '^[<>]' | sed 's/^\(.\) \(.*\)/\1 \2/' || true; }
expect_changes() {  # expect_changes BEFORE PATTERN: every changed line matches PATTERN
  local extra
  extra="$(changed "$1" | grep -Ev "$2" || true)"
  [ -z "$extra" ] || { echo "$extra"; fail "the run changed more than the settings"; }
}

as_player "$prefix/games/veltorune" --version | grep -qx "veltorune [0-9.]*" || fail "--version does not print the version"
as_player "$prefix/games/veltorune-tool" --version | grep -qx "veltorune-tool [0-9.]*" || fail "the tool's --version does not print it"
as_player "$prefix/games/veltorune-tool" check "$game" > "$work/check.txt" || { cat "$work/check.txt"; fail "check finds faults in the installed game"; }

# 1. A first run: the game folder's settings are the starting copy, and the
# copy lands in ~/.local/share/veltorune.
before="$(snapshot)"
XDG_DATA_HOME="" play
own="$work/home/.local/share/veltorune/SPrefs.DAT"
expect_settings "$own" 2
[ "$(stat -c %a "$work/home/.local/share/veltorune")" = 700 ] || fail "the settings folder is not private to the user"
expect_changes "$before" "^[<>] (d [0-9]+ $player [0-9]+ \./\.local(/share(/veltorune)?)?|f 6[04]{2} $player [0-9]+ \./\.local/share/veltorune/SPrefs\.DAT|[0-9a-f]{64}  \./\.local/share/veltorune/SPrefs\.DAT)\$"

# 2. The next run reads that copy (a pixel step of 4 now) and writes it back.
chmod u+w "$own" 2> /dev/null || true
printf '0001:4\r\n0002:-1\r\n0003:-1\r\n0004:0\r\n0005:1\r\n' > "$own"
[ "$(id -u)" -eq 0 ] && chown "$player" "$own"
before="$(snapshot)"
XDG_DATA_HOME="" play
grep -q '"PixelSkip":4' "$work/out/credits.json" || fail "the game did not read the settings from the user's folder"
expect_settings "$own" 4
expect_changes "$before" "^[<>] ([fd] [0-9]+ $player [0-9]+ \./\.local/share/veltorune(/SPrefs\.DAT)?|[0-9a-f]{64}  \./\.local/share/veltorune/SPrefs\.DAT)\$"

# 3. XDG_DATA_HOME moves the folder; --save-dir chooses another.
before="$(snapshot)"
XDG_DATA_HOME="$work/xdg" play
expect_settings "$work/xdg/veltorune/SPrefs.DAT" 2
expect_changes "$before" "^[<>] (d [0-9]+ $player [0-9]+ \./veltorune|f 6[04]{2} $player [0-9]+ \./veltorune/SPrefs\.DAT|[0-9a-f]{64}  \./veltorune/SPrefs\.DAT)\$"
before="$(snapshot)"
XDG_DATA_HOME="" play --save-dir "$work/cwd/saves"
expect_settings "$work/cwd/saves/SPrefs.DAT" 2
expect_changes "$before" "^[<>] (d [0-9]+ $player [0-9]+ \./saves|f 6[04]{2} $player [0-9]+ \./saves/SPrefs\.DAT|[0-9a-f]{64}  \./saves/SPrefs\.DAT)\$"

echo "installed game played to the credits as $player; settings only in the user's folder"
