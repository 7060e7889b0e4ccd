#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Start-up cost of the program against an empty GUI program built with the
# same toolchain and flags, both run under Wine the way a parent runs them
# (standard output redirected), interleaved, in a Wine prefix of the bench's
# own with its server kept running, so that neither pays for starting it.
# Each run is timed from the start of wine to its end, nothing else included.
# Prints both medians, their ratio and both executables' sizes.
# Usage: bench/startup.sh [RUNS]   (at least 30; default 201)
set -eu
runs=${1:-201}
[ "$runs" -ge 30 ] || { echo "at least 30 runs" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/dev/install-build-deps
cmake --preset i686 >/dev/null
cmake --build --preset i686 --target logonsid empty_program >/dev/null
program=build/i686/bin/logonsid.exe
empty=build/i686/bin/empty_program.exe
prefix=$top/build/wineprefix-bench
work=$(mktemp -d)
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver --kill 2>/dev/null; rm -rf "$work"' EXIT

scripts/dev/wine-run "$prefix" "$empty" >/dev/null
wineserver --wait
wineserver --persistent
# Warm the file cache and the prefix for both.
for _ in 1 2 3; do
  wine "$empty" >/dev/null
  wine "$program" >/dev/null
done

milliseconds() {
  start=$(date +%s%N)
  wine "$1" >"$work/out" </dev/null || true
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

median() {
  sort -n "$1" | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
empty_median=$(median "$work/empty")
program_median=$(median "$work/program")
echo "runs:                 $runs of each, interleaved"
echo "empty GUI program:    median $empty_median ms, $(wc -c <"$empty") bytes"
echo "logonsid.exe:         median $program_median ms, $(wc -c <"$program") bytes"
echo "ratio:                $(awk -v p="$program_median" -v e="$empty_median" 'BEGIN {printf "%.3f", p / e}')"
