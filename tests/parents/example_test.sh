#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The guide's example parent around the stand-in: for each answer in
# reports.sh the example ends with its own status for that outcome, and puts
# on its standard output the SID when, and only when, the report is one.
# Then, holding an inheritable handle it did not make, as a bootstrap holds
# its own, the example starts the stand-in, which must not have that handle
# and must still reach the example through its standard output.
# Usage: example_test.sh ENVIRONMENT_FILE
#   (wine_run, prefix; work: a folder of its own; example: the example
#   parent; stand_in: the stand-in; with_handle: with_inheritable_handle)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/reports.sh"
rm -rf "$work"
mkdir -p "$work"
stand_in_path=$(windows_path "$stand_in")

# expect ROW STATUS SID: the last run (status $status, standard output in
# $work/out) ended with STATUS and printed the SID, or nothing when SID is
# empty
expect() {
  [ "$status" -eq "$2" ] && pass "$1: status $2" || fail "$1: status $status, not $2"
  printed=$(tr -d '\r' <"$work/out")
  if [ -z "$3" ]; then
    [ -z "$printed" ] && pass "$1: nothing passed on" || fail "$1: passed on '$printed'"
  else
    [ "$printed" = "logon SID: $3" ] && pass "$1: passed on $3" || fail "$1: printed '$printed', not the SID $3"
  fi
}

while IFS='|' read -r outcome report exit_status row; do
  STAND_IN_REPORT=$report STAND_IN_EXIT=$exit_status "$wine_run" "$prefix" "$example" "$stand_in_path" \
    </dev/null >"$work/out" 2>"$work/err"
  status=$?
  case $outcome in
    accepted) expect "$row" 0 "${report%\\0}" ;;
    refused | refused_nul) expect "$row" 3 "" ;;
    told) expect "$row" 1 "" ;;
    unfinished) expect "$row" 4 "" ;;
  esac
done <<ROWS
$stand_in_rows
ROWS

# The stand-in can see the handle where it is handed one...
STAND_IN_REPORT='S-1-5-5-12-345\0' "$wine_run" "$prefix" "$with_handle" "$stand_in" </dev/null >"$work/out" 2>&1
status=$?
[ "$status" -eq 2 ] && pass "the stand-in tells an inherited handle" ||
  fail "the stand-in, handed the handle, exits $status, not 2: it cannot tell"
# ... and the example hands it only its pipe.
STAND_IN_REPORT='S-1-5-5-12-345\0' "$wine_run" "$prefix" "$with_handle" "$example" "$stand_in_path" \
  </dev/null >"$work/out" 2>"$work/err"
status=$?
expect "an inheritable handle of the bootstrap's own" 0 S-1-5-5-12-345

finish "the example parent around the stand-in"
