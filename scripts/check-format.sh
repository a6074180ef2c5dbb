#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Fails when a C++ file of the tree differs from .clang-format's style, and
# names the files. `scripts/check-format.sh --fix` formats them instead.
# Debian 12's clang-format (14) is the one the tree is kept in.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inc')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" > /dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -ne 0 ]; then
  printf 'not in the style of .clang-format: %s\n' "${bad[@]}" >&2
  echo "format them with scripts/check-format.sh --fix (or git clang-format)" >&2
  exit 1
fi
echo "format: ${#files[@]} files in the style of .clang-format"
