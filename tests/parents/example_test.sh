#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The guide's example parent around the stand-in: for the first answer of
# each outcome in reports.sh (its library takes every row in
# learn_logon_sid_test.sh) the example ends with its own status for that
# outcome, and puts on its standard output the SID when, and only when, the
# report is one. Then: it starts nothing but a full path (path_rows); holding an inheritable handle it
# did not make, as a bootstrap holds its own, it starts the stand-in, which
# must not have that handle and must still reach the example through its
# standard output, with no STARTF_USESHOWWINDOW (with /silent, SW_HIDE, and
# the copy that finds no logon SID ends at once, no box); the stand-in is in its job
# before its first thread runs; a descendant that does not hold the pipe is
# ended as the example returns; the pipe has a random name and admits the
# example's user alone; a person reads the real box
# for longer than a limit of seconds would let them, and the example waits
# for OK; and the example built with a limit of seconds ends within a second
# of it a stand-in that never ends, and one whose grandchild holds the pipe.
# Usage: example_test.sh ENVIRONMENT_FILE
#   (wine_run, prefix; work: a folder of its own; example: the example
#   parent; short_limit_example: the example built with a limit of
#   short_limit_ms; stand_in: the stand-in; with_handle:
#   with_inheritable_handle; no_logon_sid: the program's test copy that shows
#   the real box; press_ok_late: the stand-in person)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/reports.sh"
rm -rf "$work"
mkdir -p "$work"
stand_in_path=$(windows_path "$stand_in")

# run PROGRAM ARGUMENT...: runs it under Wine from $work; its status in
# $status, its standard output in $work/out, how long it took in $elapsed_ms
run() {
  started=$(date +%s%N)
  (cd "$work" && "$wine_run" "$prefix" "$@" </dev/null >"$work/out" 2>"$work/err")
  status=$?
  elapsed_ms=$((($(date +%s%N) - started) / 1000000))
}

# expect ROW STATUS SID: the last run ended with STATUS and printed the SID,
# or nothing when SID is empty
expect() {
  [ "$status" -eq "$2" ] && pass "$1: status $2" || fail "$1: status $status, not $2 ($(tr -d '\r' <"$work/err"))"
  printed=$(tr -d '\r' <"$work/out")
  if [ -z "$3" ]; then
    [ -z "$printed" ] && pass "$1: nothing passed on" || fail "$1: passed on '$printed'"
  else
    [ "$printed" = "logon SID: $3" ] && pass "$1: passed on $3" || fail "$1: printed '$printed', not the SID $3"
  fi
}

while IFS='|' read -r outcome report exit_status row; do
  export STAND_IN_REPORT="$report" STAND_IN_EXIT="$exit_status"
  run "$example" "$stand_in_path"
  case $outcome in
    accepted) expect "$row" 0 "${report%\\0}" ;;
    refused) expect "$row" 3 "" ;;
    told) expect "$row" 1 "" ;;
    unfinished) expect "$row" 4 "" ;;
  esac
done <<ROWS
$(printf '%s\n' "$stand_in_rows" | awk -F'|' '!seen[$1]++')
ROWS
unset STAND_IN_EXIT

# Only a full path is started: each of these would find the stand-in, which
# reports a logon SID, through the current folder ($work) or drive.
cp "$stand_in" "$work/logonsid.exe"
export STAND_IN_REPORT='S-1-5-5-12-345\0'
while IFS='|' read -r path row; do
  run "$example" ${path:+"$path"}
  expect "$row" 3 ""
done <<ROWS
$(path_rows "$work")
|no path, where a program named logonsid.exe is beside the example
ROWS
rm "$work/logonsid.exe"

# The stand-in can see the handle where it is handed one...
run "$with_handle" "$stand_in_path"
[ "$status" -eq 2 ] && pass "the stand-in tells an inherited handle" ||
  fail "the stand-in, handed the handle, exits $status, not 2: it cannot tell"
# ... and the example hands it only its pipe.
run "$with_handle" "$example" "$stand_in_path"
expect "an inheritable handle of the bootstrap's own" 0 S-1-5-5-12-345
unset STAND_IN_REPORT

# What the stand-in was started with, passed on as its SID: standard handles
# and no STARTF_USESHOWWINDOW, with whose SW_HIDE the program shows no box.
export STAND_IN_REPORT="$startup_report"
run "$example" "$stand_in_path"
printed=$(tr -d '\r' <"$work/out")
[ "$status" -eq 0 ] && without_show_window "${printed#logon SID: }" &&
  pass "the STARTUPINFO handed over: no STARTF_USESHOWWINDOW ($printed: dwFlags-wShowWindow)" ||
  fail "the STARTUPINFO handed over: status $status, '$printed' (dwFlags-wShowWindow)"

# In its job before its first thread ran, as it is started suspended: the
# stand-in's TLS callback asks, and the stand-in passes on S-1-5-5-1-0.
export STAND_IN_REPORT="$job_report"
run "$example" "$stand_in_path"
expect "in its job before its first thread runs" 0 S-1-5-5-1-0

# A descendant that does not hold the pipe and would outlive a report with
# exit 0: ended with the job as the example returns, it never leaves its
# mark.
export STAND_IN_REPORT='S-1-5-5-12-345\0' STAND_IN_LEAVE_MS=2000 STAND_IN_HOLD_MARK="$(windows_path "$work/left")"
run "$example" "$stand_in_path"
unset STAND_IN_LEAVE_MS STAND_IN_HOLD_MARK
expect "a descendant that outlives the report" 0 S-1-5-5-12-345
sleep 4
[ ! -e "$work/left" ] && pass "a descendant that outlives the report: ended with the job" ||
  fail "a descendant that outlives the report: it lived on after the example returned"

# The pipe is the example's alone: a name of 128 random bits, new each run,
# and its owner and only entry the example's user, as the stand-in reads
# them from its standard output.
for run in 1 2; do
  export STAND_IN_PIPE="$(windows_path "$work/pipe$run")"
  run "$example" "$stand_in_path"
  expect "the pipe, run $run" 0 S-1-5-5-12-345
done
unset STAND_IN_PIPE STAND_IN_REPORT
name=$(sed -n 1p "$work/pipe1" | tr -d '\r')
user=$(sed -n 3p "$work/pipe1" | tr -d '\r')
descriptor=$(sed -n 2p "$work/pipe1" | tr -d '\r')
printf '%s\n' "$name" | grep -qxE '\\logonsid-report-[0-9a-f]{32}' &&
  [ "$name" != "$(sed -n 1p "$work/pipe2" | tr -d '\r')" ] && pass "the pipe's name: $name, another in the next run" ||
  fail "the pipe's name: '$name' then '$(sed -n 1p "$work/pipe2" | tr -d '\r')', not 32 random hexadecimal digits each run"
case $user:$descriptor in
  S-1-5-21-*:"O:${user}D:(A;;GA;;;$user)" | S-1-5-21-*:"O:${user}D:P(A;;GA;;;$user)")
    pass "the pipe's security: $descriptor, the user $user alone" ;;
  *) fail "the pipe's security: '$descriptor', not the user '$user' alone" ;;
esac

# The real box, read by a person for 12 s, as in the recipes' test: the
# example waits for OK and takes the exit-1 branch, not the time limit's.
"$wine_run" "$prefix" "$press_ok_late" 12 >"$work/person.log" 2>&1 &
person=$!
run "$example" "$(windows_path "$no_logon_sid")"
expect "the box read for 12 s" 1 ""
wait "$person" && grep -q '^OK pressed' "$work/person.log" && pass "the person: $(tr -d '\r' <"$work/person.log")" ||
  fail "the person: $(tr -d '\r' <"$work/person.log")"

# A silent install's, /silent: the example starts the program hidden, and
# the copy that finds no logon SID shows no box and exits 1 at once. Built
# with a limit of seconds, the example would end a box left unanswered at
# the limit, with status 2.
run "$short_limit_example" /silent "$(windows_path "$no_logon_sid")"
expect "silent, no logon SID" 1 ""
export STAND_IN_REPORT="$startup_report"
run "$example" /silent "$stand_in_path"
unset STAND_IN_REPORT
expect "silent: STARTF_USESTDHANDLES and STARTF_USESHOWWINDOW (257), SW_HIDE (0)" 0 S-1-5-5-257-0

# ended_near_limit ROW: the last run, of the short-limit example, ended
# within a second of its limit
ended_near_limit() {
  [ "$elapsed_ms" -le $((short_limit_ms + 1000)) ] &&
    pass "$1: the example ended after $elapsed_ms ms (limit $short_limit_ms ms)" ||
    fail "$1: the example ended after $elapsed_ms ms, past $short_limit_ms ms and a second"
}

# A stand-in that never ends: the example ends it at the limit, and itself
# ends within a second of it.
export STAND_IN_HANG=1
run "$short_limit_example" "$stand_in_path"
unset STAND_IN_HANG
expect "a program that never ends" 2 ""
ended_near_limit "a program that never ends"

# A grandchild that holds the pipe past the limit: the example ends within a
# second of the limit, with no usable report, and the grandchild, in the
# program's job, is ended with it and never leaves its mark.
hold_ms=$((short_limit_ms + 3000))
export STAND_IN_REPORT='S-1-5-5-12-345\0' STAND_IN_HOLD_MS=$hold_ms STAND_IN_HOLD_MARK="$(windows_path "$work/held")"
run "$short_limit_example" "$stand_in_path"
unset STAND_IN_REPORT STAND_IN_HOLD_MS STAND_IN_HOLD_MARK
expect "a grandchild holding the pipe" 3 ""
ended_near_limit "a grandchild holding the pipe"
sleep $(((hold_ms - elapsed_ms) / 1000 + 2))
[ ! -e "$work/held" ] && pass "a grandchild holding the pipe: ended with the program" ||
  fail "a grandchild holding the pipe: it outlived the example and held the pipe for $hold_ms ms"

finish "the example parent around the stand-in"
