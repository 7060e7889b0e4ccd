#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# How a test's end is counted. The shell tests' checks (checks.sh) end a test
# 0, 1 or 77 (skipped) as each row's checks say, a failed check failing the
# test even when it then skips; and ctest, given allow_skip
# (test_functions.cmake), counts a test that ends 0 as passed, 77 as skipped
# and any other status as failed.
# Usage: statuses_test.sh ENVIRONMENT_FILE
#   (source: the checkout; work: a folder of its own)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"
rm -rf "$work"
mkdir -p "$work"
checks=$source/tests/support/checks.sh

# CALLS|STATUS|ROW: CALLS are run after checks.sh is sourced
rows='pass a; finish the row|0|checks that pass
fail a; finish the row|1|a check that fails
pass a; fail b; pass c; finish the row|1|a failure among passes
check a true; check b false; finish the row|1|check over a command that fails
check a true; finish the row|0|check over a command that succeeds
skip no root here|77|a skip
pass a; skip no root here|77|a skip after passes
fail a; skip no root here|1|a skip after a failure
check a false; skip no root here|1|a skip after a failed check'
while IFS='|' read -r calls expected row; do
  sh -c ". \"\$1\"; $calls" sh "$checks" >"$work/output" 2>&1
  status=$?
  if [ "$status" -eq "$expected" ]; then
    pass "$row: ends $expected"
  else
    fail "$row: ends $status, not $expected"
    cat "$work/output"
  fi
done <<ROWS
$rows
ROWS

# A project of three tests, each given allow_skip, run by ctest itself.
mkdir -p "$work/project"
cat >"$work/project/CMakeLists.txt" <<PROJECT
cmake_minimum_required(VERSION 3.25)
project(statuses NONE)
enable_testing()
include($source/tests/support/test_functions.cmake)
add_test(NAME ends_0 COMMAND sh -c "exit 0")
add_test(NAME ends_77 COMMAND sh -c "exit 77")
add_test(NAME ends_1 COMMAND sh -c "exit 1")
allow_skip(ends_0 ends_77 ends_1)
PROJECT
if cmake -S "$work/project" -B "$work/project/build" >"$work/output" 2>&1; then
  (cd "$work/project/build" && ctest) >"$work/ctest" 2>&1
  ctest_status=$?
  # NAME|COUNTED: ctest's word for the test in its progress lines
  while IFS='|' read -r name counted; do
    grep -qE "Test +#[0-9]+: $name \.+ *(\*\*\*)?$counted " "$work/ctest" &&
      pass "ctest counts $name as $counted" || fail "ctest does not count $name as $counted"
  done <<COUNTED
ends_0|Passed
ends_77|Skipped
ends_1|Failed
COUNTED
  [ "$ctest_status" -ne 0 ] && pass "ctest fails over the failed test" || fail "ctest ends 0 over a failed test"
  [ "$failures" -eq 0 ] || cat "$work/ctest"
else
  fail "the project of three tests does not configure"
  cat "$work/output"
fi

finish "how a test's end is counted"
