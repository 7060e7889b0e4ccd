#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Every configure preset of this host, configured fresh as a clone's first
# make does: each succeeds, and CMake warns of nothing (a variable a preset
# gives that its tree never reads, among others).
# Usage: fresh_configure.sh SOURCE_DIR WORK_FOLDER
set -u
. "$(dirname "$0")/../support/checks.sh"
source=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
presets=$(cd "$source" && cmake --list-presets=configure | sed -n 's/^  "\([^"]*\)".*/\1/p')
[ -n "$presets" ] || fail "cmake lists no configure preset"
for preset in $presets; do
  if ! cmake -S "$source" -B "$work/$preset" --preset "$preset" >"$work/$preset.log" 2>&1; then
    fail "$preset: the configure fails:"
    cat "$work/$preset.log"
  elif grep -q 'CMake Warning' "$work/$preset.log"; then
    fail "$preset: CMake warns:"
    sed -n '/CMake Warning/,/^$/p' "$work/$preset.log"
  else
    pass "$preset: configured fresh, no warning"
  fi
done
finish "the presets configured fresh"
