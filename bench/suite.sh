#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The test suite's time, as a new contributor meets it: make test in a
# fresh clone of the checkout's HEAD, with the build's packages installed.
# Prints what it ran on (commit, cores, JOBS, the load before and after),
# make test's wall-clock time, each target's ctest time, their sum, and the
# slowest tests with their times and results. A make test that fails stops
# the bench, its output shown: its time would be a failure's.
# Usage: bench/suite.sh [SLOWEST]   (the number of slowest tests; default 10)
#   JOBS as make test takes it.
set -eu
slowest=${1:-10}
[ "$slowest" -ge 1 ] 2>/dev/null || { echo "SLOWEST is a number of tests, 1 or more" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Others may enter it, as a checkout's folder is: the release tests run
# their check, as root, as a bare uid.
chmod 0755 "$work"
git clone -q --no-local "$top" "$work/clone"
commit=$(git -C "$top" rev-parse --short HEAD)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
start=$(date +%s.%N)
make -C "$work/clone" test >"$work/test.log" 2>&1 </dev/null ||
  { tail -n 60 "$work/test.log" >&2; echo "bench: make test failed; no figures" >&2; exit 1; }
end=$(date +%s.%N)

echo "commit $commit, $(nproc) cores, JOBS ${JOBS:-$(nproc)}, load $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after"
awk -v end="$end" -v start="$start" 'BEGIN { printf "make test: %.0f s\n", end - start }'
# Each target's ctest, in the order make test runs them, their sum, and
# every test's time with its target.
targets=$(awk '/^[^#]/ { print $2 }' "$top/scripts/targets.txt")
awk -v targets="$targets" -v times="$work/times" '
  BEGIN { count = split(targets, names, "\n"); n = 1 }
  / Test +#[0-9]+: / {
    match($0, /#[0-9]+: [^ ]+/); test = substr($0, RSTART, RLENGTH); sub(/^#[0-9]+: /, "", test)
    result = $0; sub(/^.*: [^ ]+ [.*]+ */, "", result); sub(/ +[0-9.]+ sec$/, "", result)
    printf "%s %s %s (%s)\n", $(NF - 1), names[n], test, result >times
  }
  /^Total Test time \(real\)/ { printf "ctest, %s: %.0f s\n", names[n], $(NF - 1); sum += $(NF - 1); n++ }
  END { printf "ctest, all %d targets: %.0f s\n", count, sum }' "$work/test.log"
echo "slowest tests:"
sort -rn "$work/times" | head -n "$slowest" | awk '{ time = $1; $1 = ""; printf "  %6.1f s %s\n", time, $0 }'
