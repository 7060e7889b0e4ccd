#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Start-up cost of the program against an empty GUI program built with the
# same toolchain and flags, both run under Wine the way a parent runs them
# (standard output redirected), interleaved, in a Wine prefix of the bench's
# own with its server kept running, so that neither pays for starting it.
# Every run goes through scripts/dev/wine-run, the environment the tests run
# in (no address-space randomisation among it), and each is timed from the
# start of wine-run to its end. A run that fails stops the bench: its time
# would be a failure's, not a start's.
# Prints what the figures were measured on (commit, Wine, machine and its
# load before and after), both medians, their difference and ratio, and both
# executables' sizes.
# Usage: bench/startup.sh [RUNS]   (at least 30; default 201)
set -eu
runs=${1:-201}
[ "$runs" -ge 30 ] 2>/dev/null || { echo "at least 30 runs" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/dev/install-build-deps
cmake --preset i686-shipped >/dev/null
cmake --build --preset i686-shipped --target logonsid empty_program >/dev/null
program=build/i686-shipped/bin/logonsid.exe
empty=build/i686-shipped/bin/empty_program.exe
prefix=$top/build/wineprefix-bench
work=$(mktemp -d)
export WINEPREFIX="$prefix"
trap 'wineserver --kill 2>/dev/null; rm -rf "$work"' EXIT

# Runs PROGRAM once under wine-run; stops the bench unless it exited 0, and
# unless logonsid.exe wrote a logon SID's report.
run_once() {
  status=0
  scripts/dev/wine-run "$prefix" "$1" >"$work/out" </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "bench: $1 failed (exit status $status); no figures" >&2
    exit 1
  fi
  if [ "$1" = "$program" ] && ! grep -q '^S-1-5-5-[0-9]*-[0-9]*' "$work/out"; then
    echo "bench: $1 exited 0 without a logon SID's report; no figures" >&2
    exit 1
  fi
}

run_once "$empty"
wineserver --wait
setarch -R wineserver --persistent
# Warm the file cache and the prefix for both.
for _ in 1 2 3; do
  run_once "$empty"
  run_once "$program"
done

commit=$(git rev-parse HEAD 2>/dev/null || echo "not a git checkout")
if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  commit="$commit, with uncommitted changes"
fi
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

milliseconds() {
  start=$(date +%s%N)
  run_once "$1"
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 ))" | awk '{printf "%.3f\n", $1 / 1000}'
}
# Alternate which runs first in each round, so neither gains from the order.
i=0
while [ "$i" -lt "$runs" ]; do
  if [ $((i % 2)) -eq 0 ]; then
    milliseconds "$empty" >>"$work/empty"
    milliseconds "$program" >>"$work/program"
  else
    milliseconds "$program" >>"$work/program"
    milliseconds "$empty" >>"$work/empty"
  fi
  i=$((i + 1))
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

median() {
  sort -n "$1" | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
empty_median=$(median "$work/empty")
program_median=$(median "$work/program")
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "commit:               $commit"
echo "wine:                 $(wine --version)"
echo "machine:              ${cpu:-unknown CPU}, $(nproc) CPUs, $(uname -sr)"
echo "load (1, 5, 15 min):  $load_before before, $load_after after"
echo "runs:                 $runs of each, interleaved"
echo "empty GUI program:    median $empty_median ms, $(wc -c <"$empty") bytes"
echo "logonsid.exe:         median $program_median ms, $(wc -c <"$program") bytes"
echo "difference:           $(awk -v p="$program_median" -v e="$empty_median" 'BEGIN {printf "%.3f", p - e}') ms"
echo "ratio:                $(awk -v p="$program_median" -v e="$empty_median" 'BEGIN {printf "%.3f", p / e}')"
