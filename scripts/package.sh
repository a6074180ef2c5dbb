#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Builds the .deb as a distribution's build does and checks it with the
# distribution's own tools:
#
#   scripts/package.sh [CMAKE OPTIONS]   ->  build-package/veltorune_<version>_<arch>.deb
#
# The build is configured as debhelper configures a CMake project (build
# type None, the compiler and linker flags from dpkg-buildflags with every
# hardening feature), without tests or benchmarks. lintian then checks the
# package, appstreamcli validate --pedantic its AppStream metadata and
# desktop-file-validate its desktop entry. Any lintian error or warning, any
# AppStream issue (pedantic hints too) or desktop-entry complaint fails the
# run; lintian's informational tags are shown.
#
# CMAKE OPTIONS go to the configuration, e.g.
#   -DVELTORUNE_PACKAGE_MAINTAINER="Jane Doe <jane@example.net>"
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --package

fail() { echo "FAILED: $*" >&2; exit 1; }

eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: debhelper hands them over with the compiler flags.
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" LDFLAGS
build=build-package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DVELTORUNE_TESTS=OFF -DVELTORUNE_BENCH=OFF -DVELTORUNE_WERROR=ON \
  "$@" > /dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; fail "cpack could not build the .deb"; }
deb="$(ls "$build"/*.deb)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"

rc=0
lintian --display-info --fail-on error,warning "$deb" > "$work/lintian.txt" 2>&1 || rc=$?
# As root lintian also says that it runs as root; its findings are the same.
grep -v '^running with root privileges' "$work/lintian.txt" || true
[ "$rc" -eq 0 ] || fail "lintian finds errors or warnings in $deb"

for metainfo in "$work"/root/usr/share/metainfo/*.xml; do
  report="$(appstreamcli validate --pedantic --no-net --strict "$metainfo" 2>&1)" &&
    ! grep -q '^[EWIP]: ' <<< "$report" || { echo "$report"; fail "appstreamcli validate finds issues in ${metainfo#"$work/root"}"; }
done
for entry in "$work"/root/usr/share/applications/*.desktop; do
  report="$(desktop-file-validate "$entry" 2>&1)" && [ -z "$report" ] ||
    { echo "$report"; fail "desktop-file-validate finds issues in ${entry#"$work/root"}"; }
done
echo "$deb: lintian, appstreamcli validate --pedantic and desktop-file-validate find nothing to fix"
