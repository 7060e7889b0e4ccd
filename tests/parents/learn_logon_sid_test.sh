#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The example's C++ library around the stand-in, every row of reports.sh in
# one process (learn_logon_sid_test.cpp): the answers, the byte table and
# the rows for a limit of seconds.
# Usage: learn_logon_sid_test.sh ENVIRONMENT_FILE
#   (wine_run, prefix; work: a folder of its own; caller:
#   learn_logon_sid_test; stand_in: the stand-in; limit_ms: the limit the
#   caller gives)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/reports.sh"
rm -rf "$work"
mkdir -p "$work"
printf '%s\n%s\n%s\n' "$stand_in_rows" "$stand_in_byte_rows" "$stand_in_timed_rows" >"$work/rows"
(cd "$work" && "$wine_run" "$prefix" "$caller" "$(windows_path "$stand_in")" "$(windows_path "$work/rows")" \
  "$limit_ms" </dev/null >"$work/out" 2>&1)
status=$?
tr -d '\r' <"$work/out"
grep -q '^FAIL' "$work/out" && failures=1
[ "$status" -eq 0 ] || fail "the caller exits $status"
finish "the example's C++ library around the stand-in"
