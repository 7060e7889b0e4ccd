# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# What the shell tests share, sourced by each after its environment file:
# pass and fail print one line a check, and the test ends by calling finish
# with what it checked.
failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}
pass() {
  printf 'ok: %s\n' "$*"
}
# check DESCRIPTION COMMAND...: passes when the command succeeds, and shows
# what it printed when it fails
check() {
  description=$1
  shift
  check_log=$(mktemp)
  if "$@" >"$check_log" 2>&1; then pass "$description"; else fail "$description"; cat "$check_log"; fi
  rm -f "$check_log"
}
# finish WHAT: the test's status, non-zero when any check failed
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed for $*"; exit 1; }
}
# skip WHY: ends a test that needs what the user running it lacks (root, a
# chroot, chattr, a second identity) as not run, saying why: status 77, which
# ctest counts as skipped for a test given allow_skip in test_functions.cmake.
# A check that has already failed still fails the test.
skip() {
  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed before the test was skipped ($*)"; exit 1; }
  printf 'SKIP: %s\n' "$*"
  exit 77
}
# windows_path PATH: the path as a program under Wine names it; the prefix
# maps the host's root to drive Z:
windows_path() {
  printf 'Z:%s' "$1" | tr / '\\'
}
# bytes FILE: what a file holds, for a message
bytes() {
  od -An -c "$1" 2>/dev/null | tr -s ' \n' ' '
}
# expected_sid: the logon SID of the prefix's processes, as the probe finds it by
# the second route ($wine_run, $prefix and $probe come from the environment file)
expected_sid() {
  "$wine_run" "$prefix" "$probe"
}
