#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Realistic one-place slips in the named C++ files, one at a time in a
# scratch copy of the tree, and the list of those the tests miss. See
# `scripts/mutants.sh --help` and tests/README.md.
exec python3 "$(dirname "$0")/mutants.py" "$@"
