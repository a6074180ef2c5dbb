#!/bin/sh

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

# Runs a compile of a floor of src/ and keeps a copy of the list of files it
# opened (its -MF depfile) as <depfile>.floors: Ninja reads each depfile into
# its own log and deletes it, and check_floors.cmake needs it afterwards.
#   keep_depfile.sh COMPILER ARGUMENTS...
"$@" || exit $?
while [ $# -gt 0 ]; do
  if [ "$1" = "-MF" ] && [ $# -gt 1 ]; then
    cp -f "$2" "$2.floors" || exit $?
  fi
  shift
done
