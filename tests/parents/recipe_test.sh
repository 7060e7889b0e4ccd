#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# An installer framework's library and its example, each built into real
# installers and run under Wine, on a display: silently, and NSIS's also
# interactively.
# The library: one installer (table.nsi or table.iss) runs it on the
# stand-in for every case of reports.sh, every byte value in each place,
# and the rows below that need time, a grandchild or a descendant, and
# reports each status, SID and time taken.
# The example: installers that carry logonsid.exe, its test copy that finds
# no logon SID and shows the real error box, or the stand-in, checked by
# their exit status and by what they leave in logon-sid.txt in the folder
# they are given. A stand-in person presses OK on the real box only after
# more than OLD_LIMIT seconds, so the example's own time limit must let
# someone read the box.
# Usage: recipe_test.sh ENVIRONMENT_FILE
#   (framework: nsis, nsis_amd64 (the 64-bit installer) or inno; wine_run,
#   prefix; work: a folder of its own;
#   source: the checkout; program, no_logon_sid, stand_in: what the
#   installers carry; with_handle: with_inheritable_handle; probe: the logon
#   SID's second route; press_ok_late: the stand-in person; nsis_doubles: the
#   libraries' doubles of the job's calls (Inno Setup's too); innosetup: where
#   Inno Setup's compiler is fetched to)
set -u
. "$1"
# The limit the examples once had, which cut a person off while reading.
old_limit_s=10
# Enough for the hanging stand-in to be started and ended.
short_limit_ms=3000
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/reports.sh"

rm -rf "$work"
mkdir -p "$work"
# The release's notices, which the example installers carry.
notices="$work/NOTICES"
"$source/scripts/release/write-notices" "$notices" "$(cat "$source/VERSION")" "x86/logonsid.exe=${program%.exe}.map" ||
  { echo "cannot write the notices"; exit 1; }
expected=$(expected_sid) && [ -n "$expected" ] || { echo "no logon SID from the probe"; exit 1; }
if [ "$framework" = inno ]; then
  "$(dirname "$0")/fetch-innosetup" "$innosetup" || exit 1
fi

# build SCRIPT CARRIED_PROGRAM NAME [TIME_LIMIT_MS]: the installer
# $work/NAME/NAME.exe from SCRIPT (logonsid or table), with the library's
# own time limit unless one is given (NSIS's library from the folder
# nsis_include when it is set; Inno Setup's table from the checkout
# table_source when it is set, with inno_define defined when it is, and its
# example from the release's folders)
build() {
  mkdir -p "$work/$3"
  case $framework in
    nsis*) script="$source/examples/nsis/logonsid.nsi"
           [ "$1" = logonsid ] || script="$source/tests/parents/table.nsi"
           makensis -WX -V2 ${target:+"$target"} ${nsis_include:+"-X!addincludedir $nsis_include"} \
             "-DLOGONSID_PROGRAM=$2" "-DLOGONSID_NOTICES=$notices" \
             "-DOUTFILE=$work/$3/$3.exe" \
             ${4:+"-DLOGONSID_TIME_LIMIT_MS=$4"} "$script" ;;
    inno) if [ "$1" = logonsid ]; then
            set -- "$release/examples/inno/logonsid.iss" "/DLOGONSID=$(windows_path "$2")" "$3" ${4:+"$4"}
          else
            set -- "${table_source:-$source}/tests/parents/table.iss" "/DLOGONSID_PROGRAM=$(windows_path "$2")" "$3" \
              ${4:+"$4"}
          fi
          "$wine_run" "$prefix" "$innosetup/package/bin/ISCC.exe" /Q "$2" ${4:+"/DLOGONSID_TIME_LIMIT_MS=$4"} \
            ${inno_define:+"/D$inno_define"} \
            "/O$(windows_path "$work/$3")" "/F$3" "$(windows_path "$1")" ;;
  esac
}
target=
[ "$framework" != nsis_amd64 ] || target="-XTarget amd64-unicode"
# Inno Setup's example is built where the release puts it, and takes the
# release's NOTICES from where the release keeps it, two folders up.
release="$work/release"
if [ "$framework" = inno ]; then
  mkdir -p "$release/examples/inno"
  cp "$source/examples/inno/LogonSid.isi" "$source/examples/inno/logonsid.iss" "$release/examples/inno/"
  cp "$notices" "$release/NOTICES"
fi

# install NAME FOLDER [LAUNCHER]: runs the installer silently into FOLDER
# (NSIS's interactively when nsis_silent is empty; Inno Setup's as
# inno_mode says: suppressed, /VERYSILENT /SUPPRESSMSGBOXES; silent,
# /VERYSILENT alone, its boxes shown; interactive, its wizard in view),
# through LAUNCHER if one is given; its status
nsis_silent=/S
inno_mode=suppressed
install() {
  case $framework in
    nsis*) "$wine_run" "$prefix" ${3:+"$3"} "$work/$1/$1.exe" ${nsis_silent:+"$nsis_silent"} "/D=$(windows_path "$2")" </dev/null ;;
    inno) case $inno_mode in
            suppressed) quiet="/VERYSILENT /SUPPRESSMSGBOXES" ;;
            silent) quiet=/VERYSILENT ;;
            interactive) quiet= ;;
          esac
          # shellcheck disable=SC2086 # the switches are words of their own
          "$wine_run" "$prefix" ${3:+"$3"} "$work/$1/$1.exe" $quiet "/DIR=$(windows_path "$2")" \
            "/LOG=$(windows_path "$2.log")" </dev/null ;;
  esac
}

# passed_on ROW FOLDER SID: the installer passed on exactly SID, or nothing
# when SID is empty
passed_on() {
  file="$2/logon-sid.txt"
  if [ -z "$3" ]; then
    [ ! -e "$file" ] && pass "$1: nothing passed on" || fail "$1: passed on $(bytes "$file")"
  elif [ -f "$file" ] && printf '%s' "$3" | cmp -s - "$file"; then
    pass "$1: passed on exactly $3"
  else
    fail "$1: passed on $( [ -f "$file" ] && bytes "$file" || echo nothing), not $3"
  fi
}

# branch ROW STATUS EXPECTED: the installer's status was EXPECTED
branch() {
  [ "$2" -eq "$3" ] && pass "$1: status $3" || fail "$1: installer status $2, not $3"
}

# outcome_status OUTCOME: the library's status for an outcome of reports.sh
outcome_status() {
  case $1 in accepted) echo 0 ;; refused) echo 13 ;; told) echo 11 ;; unfinished) echo 14 ;; esac
}

# The library's tables: installers built from table.nsi or table.iss, each
# with cases.txt and results.txt in its folder. Their rows:
#   STATUS|SID|WHEN|ENVIRONMENT|ROW
# STATUS may be STATUS/ERROR, the Windows error the library must give with
# it; WHEN is "at once" (within half the limit), "at the limit" (within a
# second after it) or "-"; ENVIRONMENT the stand-in's, NAME=VALUE pairs with
# ";" between them. A row that names a mark expects it never to appear: the
# process that would make it is in the program's job, and ended with it.
# Where the library gives its error (a fourth field of results.txt), it is
# 0 with every status but 13 and 16, and not 0 with those.
case $framework in nsis* | inno) gives_error=1 ;; *) gives_error= ;; esac
mark_number=0
# add_rows TABLE LIMIT_MS: appends the rows on standard input (not a pipe:
# the marks' count must outlive the call) to TABLE's cases and expectations,
# timed against LIMIT_MS
add_rows() {
  while IFS='|' read -r status sid when environment row; do
    mark=-
    case $environment in *_MARK=mark*)
      mark_number=$((mark_number + 1))
      mark="$work/mark-$mark_number"
      environment=$(printf '%s' "$environment" | sed "s|_MARK=mark|_MARK=$(windows_path "$mark" | sed 's/\\/\\\\/g')|") ;;
    esac
    # A file planted elsewhere, which must keep its bytes.
    case $environment in *_PLANTED=planted*)
      mark_number=$((mark_number + 1))
      printf planted >"$work/planted-$mark_number"
      mark="planted=$work/planted-$mark_number"
      environment=$(printf '%s' "$environment" |
        sed "s|_PLANTED=planted|_PLANTED=$(windows_path "$work/planted-$mark_number" | sed 's/\\/\\\\/g')|") ;;
    esac
    printf '%s\r\n' "$(printf '%s' "$environment" | tr ';' '\t')" >>"$1/cases.txt"
    printf '%s|%s|%s|%s|%s|%s\n' "$status" "$sid" "$when" "$2" "$mark" "$row" >>"$1/expected"
  done
}
# check_table TABLE WHAT: TABLE's results against its expectations, once the
# installer has run
check_table() {
  tab=$(printf '\t')
  cr=$(printf '\r')
  rows=0
  [ -f "$1/results.txt" ] || { fail "$2: no results"; return; }
  exec 3<"$1/results.txt"
  while IFS='|' read -r expected_status expected_sid when limit_ms mark row; do
    rows=$((rows + 1))
    row="$2, $row"
    IFS= read -r line <&3 || { fail "$row: no result"; continue; }
    line=${line%"$cr"}
    got_status=${line%%"$tab"*} && line=${line#*"$tab"}
    took_ms=${line%%"$tab"*} && line=${line#*"$tab"}
    got_sid=${line%%"$tab"*}
    got_error=${line#"$got_sid"} && got_error=${got_error#"$tab"}
    expected_error=
    case $expected_status in */*) expected_error=${expected_status#*/} expected_status=${expected_status%/*} ;; esac
    if [ "$got_status" = "$expected_status" ] && [ "$got_sid" = "$expected_sid" ]; then
      # The byte table's rows are many: only their failures are shown.
      [ "$when" = - ] && [ -z "${row%%*, byte 0x*}" ] || pass "$row: status $expected_status${expected_sid:+, $expected_sid}"
    else
      fail "$row: status $got_status, SID '$got_sid', not $expected_status, '$expected_sid'"
    fi
    if [ -n "$gives_error" ]; then
      case $got_status in
        13 | 16) case $got_error in '' | 0 | *[!0-9]*) fail "$row: status $got_status with the error '$got_error'" ;; esac ;;
        *) [ "$got_error" = 0 ] || fail "$row: status $got_status with the error '$got_error', not 0" ;;
      esac
      [ -z "$expected_error" ] || { [ "$got_error" = "$expected_error" ] && pass "$row: error $expected_error" ||
                                      fail "$row: error $got_error, not $expected_error"; }
    fi
    case $when in
      "at once") [ "$took_ms" -lt $((limit_ms / 2)) ] && pass "$row: at once ($took_ms ms)" ||
                   fail "$row: after $took_ms ms, not at once (limit $limit_ms ms)" ;;
      "at the limit") [ "$took_ms" -ge "$limit_ms" ] && [ "$took_ms" -le $((limit_ms + 1000)) ] &&
                        pass "$row: at the limit ($took_ms ms)" ||
                        fail "$row: after $took_ms ms, not within a second after the limit of $limit_ms ms" ;;
    esac
    case $mark in
      -) ;;
      planted=*) [ "$(cat "${mark#planted=}")" = planted ] && pass "$row: the planted file is as it was" ||
                   fail "$row: the planted file now holds $(bytes "${mark#planted=}")" ;;
      *) [ ! -e "$mark" ] && pass "$row: what it started was ended with it" || fail "$row: what it started lived on" ;;
    esac
  done <"$1/expected"
  exec 3<&-
  pass "$2: $rows rows"
}

hold_past_ms=$((short_limit_ms + 2000))
timed_rows="12||at the limit|STAND_IN_HANG=1|a program that never ends
12||at the limit|STAND_IN_REPORT=S-1-5-5-0-1\\{4085};STAND_IN_HANG=1|4096 bytes, the bound, and no end
13||at once|STAND_IN_REPORT=S-1-5-5-0-1\\{4086};STAND_IN_HANG=1|4097 bytes and no end
13||at once|STAND_IN_REPORT=S-1-5-5-0-1\\{3000}\\+1\\{2000};STAND_IN_HANG=1|past the bound in two writes and no end
13||at once|STAND_IN_REPORT=S-1-5-5-0-1\\{5000};STAND_IN_HANG=1|5000 bytes and no end
12||at the limit|STAND_IN_HANG=closed;STAND_IN_HOLD_MS=$((short_limit_ms - 1000))|a report that ends a second before the limit, and a program that never does
13||-|STAND_IN_HOLD_MS=$hold_past_ms;STAND_IN_HOLD_MARK=mark|a grandchild that holds the output past the limit, nothing written
13||-|STAND_IN_REPORT=S-1-5-5-12-345\\0;STAND_IN_HOLD_MS=$hold_past_ms;STAND_IN_HOLD_MARK=mark|a grandchild that holds the output past the limit after a report
11||-|STAND_IN_EXIT=1;STAND_IN_HOLD_MS=$hold_past_ms;STAND_IN_HOLD_MARK=mark|exit 1 with a grandchild holding the output
0|S-1-5-5-12-345|-|STAND_IN_REPORT=S-1-5-5-12-345\\0;STAND_IN_LEAVE_MS=1500;STAND_IN_HOLD_MARK=mark|a descendant that outlives a report without its output"
table="$work/table"
build table "$stand_in" table "$short_limit_ms" || { echo "cannot build the table's installer"; exit 1; }
: >"$table/cases.txt"
: >"$table/expected"
printf '%s\n' "$stand_in_rows" "$stand_in_byte_rows" >"$work/report-rows"
while IFS='|' read -r outcome report exit_status row; do
  printf 'STAND_IN_REPORT=%s\tSTAND_IN_EXIT=%s\r\n' "$report" "$exit_status" >>"$table/cases.txt"
  sid=
  [ "$outcome" != accepted ] || sid=${report%\\0}
  printf '%s|%s|-|%s|-|%s\n' "$(outcome_status "$outcome")" "$sid" "$short_limit_ms" "$row" >>"$table/expected"
done <"$work/report-rows"
add_rows "$table" "$short_limit_ms" <<ROWS
$timed_rows
ROWS
# A program planted in the current folder, which would report a SID, under
# every path that names it from there: none is taken. The program started
# suspended, and in its job before its first thread ran.
case $framework in
  nsis* | inno)
    mkdir -p "$table/cwd"
    cp "$stand_in" "$table/cwd/logonsid.exe"
    add_rows "$table" "$short_limit_ms" <<ROWS
$(path_rows "$table/cwd" | while IFS='|' read -r path row; do
  printf '13/161||at once|CASE_PROGRAM=%s;STAND_IN_REPORT=S-1-5-5-12-345\\0|%s\n' "$path" "$row"
done)
0|S-1-5-5-1-0|-|STAND_IN_REPORT=$job_report|in its job before its first thread ran
ROWS
    ;;
esac
# Inno Setup's own: the cause of a 13; a file planted under the name of its
# report's file (in {tmp}, a link to one of the test's), which it never
# opens; its windows, which keep taking messages while it waits, but not
# input, which would run the script's code during the call; and, as the
# installer runs with its boxes suppressed, the program started hidden.
[ "$framework" != inno ] || add_rows "$table" "$short_limit_ms" <<ROWS
13/13||-|STAND_IN_REPORT=S-1-5-5-0\0|a report that is not a logon SID: ERROR_INVALID_DATA
13/234||at once|STAND_IN_REPORT=S-1-5-5-0-1\{5000};STAND_IN_HANG=1|past the bound: ERROR_MORE_DATA
0|S-1-5-5-12-345|-|STAND_IN_REPORT=S-1-5-5-12-345\0;CASE_PLANTED=planted|a file linked under the report's name
0|S-1-5-5-1-0|-|STAND_IN_REPORT=S-1-5-5-\p-0\0|the installer's windows take messages while it waits
0|S-1-5-5-12-345|-|STAND_IN_REPORT=S-1-5-5-12-345\0;CASE_CLICK=1|a click waiting as it starts: not taken during the call
0|S-1-5-5-257-0|-|STAND_IN_REPORT=$startup_report|boxes suppressed: STARTF_USESHOWWINDOW and SW_HIDE handed over
ROWS
# Interactively, where the library runs on the window's thread.
nsis_silent=
install table "$work/table-folder"
status=$?
nsis_silent=/S
branch "the table's installer" "$status" 0
# Every process a row started has let go, or been ended, by now.
sleep $((hold_past_ms / 1000 + 1))
check_table "$table" "the table"

# The rows for a library whose job's calls are nsis_doubles.dll's: its kills
# failing, and its job's assignment held up. A failed kill is not waited
# for, and the program is in its job before it runs.
late_ms=$((short_limit_ms + 2000))
doubled_rows="0|S-1-5-5-1-0|-|STAND_IN_REPORT=$job_report;DOUBLE_ASSIGN_DELAY_MS=500|its job's assignment held up: in its job before its first thread ran
16/5||at the limit|STAND_IN_HANG=1;DOUBLE_KILLS=fail;DOUBLE_LATE_KILL_MS=$late_ms|a kill at the limit that fails
16/5||at once|STAND_IN_REPORT=S-1-5-5-0-1\\{5000};STAND_IN_HANG=1;DOUBLE_KILLS=fail;DOUBLE_LATE_KILL_MS=$late_ms|a kill past the bound that fails"

# A few rows for a library in an uninstaller or with other limits, silent,
# with a program planted as cwd\logonsid.exe beside the cases.
few_rows="0|S-1-5-5-12-345|-|STAND_IN_REPORT=S-1-5-5-12-345\\0|a logon SID
11||-|STAND_IN_EXIT=1|no logon SID found
14||-|STAND_IN_EXIT=0xC0000005|a crash
0|S-1-5-5-257-0|-|STAND_IN_REPORT=$startup_report|silent: STARTF_USESHOWWINDOW and SW_HIDE handed over
13/161||at once|CASE_PROGRAM=logonsid.exe;STAND_IN_REPORT=S-1-5-5-12-345\\0|a name alone"

# NSIS's library in the uninstaller the table's installer wrote, silent
# there; built with the largest limit, 0xFFFFFFFF ms (past 2^31 ms, a signed
# count of the time left once ended every run as a time-out), silent too;
# and, in the 32-bit installer, with its kills failing and its job's
# assignment held up, through a copy whose calls to them go to
# nsis_doubles.dll beside the installer: a failed kill is not waited for,
# and the program is in its job before it runs. The three run side by side.
case $framework in
  nsis*)
    largest=0xFFFFFFFF
    uninstaller="$table/uninstaller"
    unbounded="$work/table-$largest"
    build table "$stand_in" "table-$largest" "$largest" || fail "cannot build the table with a limit of $largest ms"
    for folder in "$uninstaller" "$unbounded"; do
      mkdir -p "$folder/cwd"
      cp "$stand_in" "$folder/cwd/logonsid.exe"
      add_rows "$folder" "$short_limit_ms" <<ROWS
$few_rows
ROWS
    done
    "$wine_run" "$prefix" "$uninstaller/uninstall.exe" /S "_?=$(windows_path "$uninstaller")" </dev/null &
    uninstalling=$!
    install "table-$largest" "$unbounded-folder" &
    installing=$!
    # The doubled rows, through a copy whose job's calls go to
    # nsis_doubles.dll beside the installer (a 32-bit DLL).
    if [ "$framework" = nsis ]; then
      nsis_include="$work/doubled-library"
      mkdir -p "$nsis_include"
      # By its full path: NSIS's installers load DLLs from System32 alone.
      sed -E 's/kernel32::(AssignProcessToJobObject|TerminateJobObject|TerminateProcess)\(/$EXEDIR\\nsis_doubles.dll::\1(/' \
        "$source/examples/nsis/LogonSid.nsh" >"$nsis_include/LogonSid.nsh"
      [ "$(grep -c 'nsis_doubles.dll::' "$nsis_include/LogonSid.nsh")" -eq 3 ] ||
        fail "the doubled library: $(grep -c 'nsis_doubles.dll::' "$nsis_include/LogonSid.nsh") calls doubled, not 3"
      build table "$stand_in" table-doubled "$short_limit_ms" || fail "cannot build the doubled table"
      nsis_include=
      cp "$nsis_doubles" "$work/table-doubled/"
      add_rows "$work/table-doubled" "$short_limit_ms" <<ROWS
$doubled_rows
ROWS
      install table-doubled "$work/table-doubled-folder"
      branch "the doubled table" "$?" 0
      check_table "$work/table-doubled" "the doubled library"
    fi
    wait "$uninstalling"
    branch "the uninstaller" "$?" 0
    check_table "$uninstaller" "the uninstaller"
    wait "$installing"
    branch "the table with a limit of $largest ms" "$?" 0
    check_table "$unbounded" "a limit of $largest ms" ;;
esac

# Inno Setup's library in an uninstaller, run silently with its boxes
# suppressed (UninstallSilent there, and the arguments read as Setup reads
# them): the uninstaller of an installer built from table.iss with
# /DUNINSTALLER, which runs the cases in its folder. And with the doubled
# rows, in a copy whose job's calls go to nsis_doubles.dll, and with kills
# that end the program half a second after they return, as Windows may
# (Wine ends it before): the library still waits for the program it ended,
# and lets go of its report (table.iss finds none left in {tmp}, but where
# the program could not be ended). The two run side by side.
if [ "$framework" = inno ]; then
  inno_define=UNINSTALLER
  build table "$stand_in" uninstalling "$short_limit_ms" || fail "cannot build the uninstalling table"
  inno_define=
  uninstaller="$work/uninstalling-folder"
  install uninstalling "$uninstaller"
  branch "the uninstalling table's installer" "$?" 0
  mkdir -p "$uninstaller/cwd"
  cp "$stand_in" "$uninstaller/cwd/logonsid.exe"
  add_rows "$uninstaller" "$short_limit_ms" <<ROWS
$few_rows
ROWS
  table_source="$work/doubled-source"
  mkdir -p "$table_source/examples/inno" "$table_source/tests/parents"
  cp "$source/tests/parents/table.iss" "$table_source/tests/parents/"
  doubles=$(windows_path "$nsis_doubles" | sed 's/\\/\\\\/g')
  sed -E "s/'(AssignProcessToJobObject|TerminateJobObject|TerminateProcess)@kernel32\.dll /'\1@$doubles /" \
    "$source/examples/inno/LogonSid.isi" >"$table_source/examples/inno/LogonSid.isi"
  [ "$(grep -c 'nsis_doubles.dll ' "$table_source/examples/inno/LogonSid.isi")" -eq 3 ] ||
    fail "the doubled library: $(grep -c 'nsis_doubles.dll ' "$table_source/examples/inno/LogonSid.isi") calls doubled, not 3"
  build table "$stand_in" table-doubled "$short_limit_ms" || fail "cannot build the doubled table"
  table_source=
  add_rows "$work/table-doubled" "$short_limit_ms" <<ROWS
12||at the limit|STAND_IN_HANG=1;DOUBLE_KILLS=late;DOUBLE_LATE_KILL_MS=500|a program ended after its kill returns: waited for
13/234||at once|STAND_IN_REPORT=S-1-5-5-0-1\\{5000};STAND_IN_HANG=1;DOUBLE_KILLS=late;DOUBLE_LATE_KILL_MS=500|past the bound, ended after its kill returns: waited for
$doubled_rows
ROWS
  "$wine_run" "$prefix" "$uninstaller/unins000.exe" /VERYSILENT /SUPPRESSMSGBOXES </dev/null &
  uninstalling=$!
  install table-doubled "$work/table-doubled-folder" &
  installing=$!
  wait "$uninstalling"
  branch "the uninstaller" "$?" 0
  check_table "$uninstaller" "the uninstaller"
  wait "$installing"
  branch "the doubled table" "$?" 0
  check_table "$work/table-doubled" "the doubled library"
fi

# The example, with the real program: the exit-0 branch, and exactly the
# logon SID passed on, without the NUL or anything else.
build logonsid "$program" with-logonsid || { echo "cannot build the installer"; exit 1; }
install with-logonsid "$work/with-logonsid"
status=$?
branch "the program" "$status" 0
passed_on "the program" "$work/with-logonsid" "$expected"
# Inno Setup's example installs the release's NOTICES beside what it writes.
if [ "$framework" = inno ]; then
  cmp -s "$notices" "$work/with-logonsid/NOTICES" && pass "the program: the release's NOTICES installed beside it" ||
    fail "the program: NOTICES is $(bytes "$work/with-logonsid/NOTICES" 2>/dev/null || echo missing)"
fi

# expect_failure CARRIED_PROGRAM NAME STATUS BRANCH [TIME_LIMIT_MS]: the
# installer takes a failure branch, and passes nothing on. A person, when
# one has been started, is in front of the installer while it runs.
expect_failure() {
  build logonsid "$1" "$2" ${5:+"$5"} || { fail "cannot build the installer $2"; return; }
  [ -z "${person_reads_s:-}" ] || { "$wine_run" "$prefix" "$press_ok_late" "$person_reads_s" >"$work/person.log" 2>&1 & }
  install "$2" "$work/$2/folder"
  status=$?
  [ "$status" -eq "$3" ] && pass "$4 branch taken" || fail "installer status $status, not $3 (the $4 branch)"
  [ ! -e "$work/$2/folder/logon-sid.txt" ] && pass "nothing passed on after the $4 branch" ||
    fail "a SID passed on after the $4 branch"
}

# The real box, read by a person for longer than the old limit: the
# installer waits for OK and takes the exit-1 branch, not the time limit's.
# NSIS's installer interactively: silent, it shows no box; Inno Setup's
# silently, its boxes shown (/SUPPRESSMSGBOXES left out).
person_reads_s=$((old_limit_s + 2))
nsis_silent=
inno_mode=silent
expect_failure "$no_logon_sid" with-no-logon-sid 11 "exit-1 (box read for ${person_reads_s} s)"
nsis_silent=/S
inno_mode=suppressed
wait && grep -q '^OK pressed' "$work/person.log" && pass "the person: $(cat "$work/person.log")" ||
  fail "the person: $(cat "$work/person.log")"
person_reads_s=
# Silent, NSIS's installer starts the program hidden, and so does Inno
# Setup's with its boxes suppressed: no box, and exit 1 at once. A box would
# wait for the limit, here a short one, and end 12: the status tells them
# apart without timing the run.
case $framework in
  nsis* | inno)
    expect_failure "$no_logon_sid" with-no-logon-sid-silent 11 "exit-1 (silent)" $((short_limit_ms * 3)) ;;
esac
# Inno Setup's wizard in view: the box, and the person presses OK (the
# table's installer clicks Next itself).
if [ "$framework" = inno ]; then
  build table "$no_logon_sid" interactive 20000 || { echo "cannot build the installer"; exit 1; }
  printf '\r\n' >"$work/interactive/cases.txt"
  printf '11||-|%s|-|the wizard in view, and a person\n' 20000 >"$work/interactive/expected"
  "$wine_run" "$prefix" "$press_ok_late" 0 >"$work/person.log" 2>&1 &
  inno_mode=interactive
  install interactive "$work/interactive-folder"
  branch "the wizard in view" "$?" 0
  inno_mode=suppressed
  wait && grep -q '^OK pressed' "$work/person.log" && pass "the wizard in view: $(cat "$work/person.log")" ||
    fail "the wizard in view: $(cat "$work/person.log")"
  check_table "$work/interactive" "the box"
fi

# A few of the stand-in's answers through the example, each with an old
# logon-sid.txt in its folder, which only a SID passed on may replace.
old_sid=S-1-5-5-9-9
build logonsid "$stand_in" with-stand-in || { echo "cannot build the installer"; exit 1; }
row_number=0
while IFS='|' read -r outcome report exit_status row; do
  row_number=$((row_number + 1))
  folder="$work/row-$row_number"
  mkdir -p "$folder"
  printf '%s' "$old_sid" >"$folder/logon-sid.txt"
  export STAND_IN_REPORT="$report" STAND_IN_EXIT="$exit_status"
  install with-stand-in "$folder"
  status=$?
  branch "the example, $row" "$status" "$(outcome_status "$outcome")"
  sid=
  [ "$outcome" != accepted ] || sid=${report%\\0}
  passed_on "the example, $row, over an old logon-sid.txt" "$folder" "$sid"
done <<ROWS
$(printf '%s\n' "$stand_in_rows" | grep -e '|a logon SID other' -e '|a soft hyphen (0xAD) after' -e '|exit 1 after' -e '|a crash$')
ROWS
unset STAND_IN_REPORT STAND_IN_EXIT

# An installer that holds an inheritable handle of its own hands the program
# only its output; the stand-in would see the handle (exit 2: did not
# finish).
export STAND_IN_REPORT='S-1-5-5-12-345\0'
install with-stand-in "$work/with-handle" "$with_handle"
status=$?
unset STAND_IN_REPORT
branch "an inheritable handle of the installer's own" "$status" 0
passed_on "an inheritable handle of the installer's own" "$work/with-handle" S-1-5-5-12-345

# What the program is handed in its STARTUPINFO: no STARTF_USESHOWWINDOW,
# with whose wShowWindow SW_HIDE the program shows no box; from NSIS's
# installer run silently, and Inno Setup's with its boxes suppressed,
# exactly that (Inno Setup's then silent with its boxes shown).
export STAND_IN_REPORT="$startup_report"
install with-stand-in "$work/startup"
status=$?
sid=$(cat "$work/startup/logon-sid.txt" 2>/dev/null)
case $framework in
  nsis* | inno)
    branch "the STARTUPINFO handed over when silent" "$status" 0
    hidden_window "$sid" && pass "the STARTUPINFO handed over when silent: $sid, SW_HIDE" ||
      fail "the STARTUPINFO handed over when silent: '$sid' (S-1-5-5-dwFlags-wShowWindow), not SW_HIDE"
    nsis_silent=
    inno_mode=silent
    install with-stand-in "$work/startup-interactive"
    status=$?
    nsis_silent=/S
    inno_mode=suppressed
    sid=$(cat "$work/startup-interactive/logon-sid.txt" 2>/dev/null) ;;
esac
unset STAND_IN_REPORT
branch "the STARTUPINFO handed over" "$status" 0
without_show_window "$sid" && pass "the STARTUPINFO handed over: $sid, no STARTF_USESHOWWINDOW" ||
  fail "the STARTUPINFO handed over: '$sid' (S-1-5-5-dwFlags-wShowWindow), STARTF_USESHOWWINDOW or nothing"

# A planted file beside logon-sid.txt, a hard link to a file elsewhere under
# the name the example once wrote first: the example never opens it, and
# the file elsewhere keeps what it held.
folder="$work/planted"
mkdir -p "$folder"
printf 'elsewhere' >"$work/elsewhere"
ln "$work/elsewhere" "$folder/logon-sid.txt.new"
export STAND_IN_REPORT='S-1-5-5-12-345\0'
install with-stand-in "$folder"
status=$?
unset STAND_IN_REPORT
branch "a hard link planted beside logon-sid.txt" "$status" 0
passed_on "a hard link planted beside logon-sid.txt" "$folder" S-1-5-5-12-345
[ "$(cat "$work/elsewhere")" = elsewhere ] && [ "$(stat -c %h "$work/elsewhere")" -eq 2 ] &&
  pass "a hard link planted beside logon-sid.txt: the file it links to is as it was" ||
  fail "a hard link planted beside logon-sid.txt: the file it links to holds $(bytes "$work/elsewhere"), $(stat -c %h "$work/elsewhere") links"

# The program, ended at the limit, leaves nothing in the installer's own
# temporary folder; Inno Setup's is-*.tmp, NSIS's ns*.tmp and ns*.tmp.d.
temp="$prefix/drive_c/users/$(id -un)/Temp"
case $framework in nsis*) left='ns*.tmp*' ;; inno) left='is-*.tmp' ;; esac
find "$temp" -maxdepth 1 -name "$left" -exec rm -rf {} +
export STAND_IN_HANG=1
# NSIS's example carries the release's notices, beside the program it
# extracts: they are copied while the program hangs.
case $framework in
  nsis*) for try in $(seq 100); do
           for found in "$temp"/ns*.tmp.d/NOTICES; do [ -f "$found" ] && cp "$found" "$work/notices-beside" && break 2; done
           sleep 0.1
         done &
         watcher=$! ;;
esac
expect_failure "$stand_in" with-hanging-stand-in 12 time-limit "$short_limit_ms"
unset STAND_IN_HANG
case $framework in
  nsis*) wait "$watcher"
         cmp -s "$notices" "$work/notices-beside" && pass "the release's NOTICES beside the program" ||
           fail "the release's NOTICES not beside the program: $(ls "$temp")" ;;
esac
leftover=$(find "$temp" -maxdepth 1 -name "$left" 2>/dev/null)
[ -z "$leftover" ] && pass "nothing left in %TEMP% after the time limit" || fail "left in %TEMP%: $leftover"

# An old logon-sid.txt that cannot be removed: held open by another program
# without delete sharing, or a folder in its place. The installer ends 15
# without running the program, and leaves it as it was, with nothing
# beside it.
while IFS='|' read -r held row; do
  folder="$work/held-$held"
  mkdir -p "$folder"
  launcher=
  case $held in
    open) printf '%s' "$old_sid" >"$folder/logon-sid.txt"
          export HELD_FILE="$(windows_path "$folder/logon-sid.txt")"
          launcher=$with_handle ;;
    folder) mkdir "$folder/logon-sid.txt" ;;
  esac
  export STAND_IN_REPORT='S-1-5-5-12-345\0'
  install with-stand-in "$folder" $launcher
  status=$?
  unset STAND_IN_REPORT HELD_FILE
  branch "$row" "$status" 15
  case $held in
    open) printf '%s' "$old_sid" | cmp -s - "$folder/logon-sid.txt" && pass "$row: the old SID left as it was" ||
            fail "$row: the old file now holds $(bytes "$folder/logon-sid.txt")" ;;
    folder) [ -d "$folder/logon-sid.txt" ] && pass "$row: the folder left as it was" || fail "$row: the folder is gone" ;;
  esac
  beside=$(ls -A "$folder" | grep -vx -e logon-sid.txt -e NOTICES)
  [ -z "$beside" ] && pass "$row: nothing left beside it" || fail "$row: left beside it: $beside"
done <<HELD
open|an old logon-sid.txt held open without delete sharing
folder|a folder where logon-sid.txt goes
HELD

# The example given no folder of its own: a link to a folder elsewhere, a
# file (which NSIS replaces with the installer's default folder, and the
# example has none), or, for NSIS's, nothing. It ends 15, having written
# nothing; Inno Setup's, given a file, ends 4 (Setup cannot make the
# folder) before it runs anything.
case $framework in
  nsis* | inno)
    export STAND_IN_REPORT='S-1-5-5-12-345\0'
    mkdir -p "$work/elsewhere-folder"
    ln -s "$work/elsewhere-folder" "$work/linked-folder"
    : >"$work/a-file"
    while IFS='|' read -r folder nsis_status inno_status row; do
      case $framework in inno) expected_status=$inno_status ;; *) expected_status=$nsis_status ;; esac
      [ "$expected_status" != - ] || continue
      if [ "$folder" = - ]; then
        "$wine_run" "$prefix" "$work/with-stand-in/with-stand-in.exe" /S </dev/null
      else
        install with-stand-in "$folder"
      fi
      branch "$row" "$?" "$expected_status"
    done <<FOLDERS
$work/linked-folder|15|15|a link planted as the installation folder
$work/a-file|15|4|a file as the installation folder
-|15|-|no installation folder
FOLDERS
    unset STAND_IN_REPORT
    [ -z "$(ls -A "$work/elsewhere-folder")" ] && [ ! -s "$work/a-file" ] &&
      [ -z "$(find "$prefix/drive_c/users" -name logon-sid.txt)" ] &&
      pass "no installation folder of its own: nothing written" ||
      fail "no installation folder of its own: written $(ls -A "$work/elsewhere-folder") $(find "$prefix/drive_c/users" -name logon-sid.txt)" ;;
esac

# ${LogonSidPluginsDir} where every name it can be given already has its
# folder (NSIS's names are "ns", a letter and four hexadecimal digits, all
# from the tick count, which under Wine is the host's monotonic clock): no
# planted folder is taken, and after NSIS's hundred tries the installer ends
# 2 at once, having run nothing.
case $framework in
  nsis*)
    # Names for the next 120 s, far more than the installer takes to start
    # on a loaded machine (20 s was not): unbounded tries would spin until
    # then and end 0, so the status tells them apart without timing the run.
    /usr/bin/python3 - "$temp" <<'PLANT'
import os, sys, time
now = int(time.clock_gettime(time.CLOCK_MONOTONIC) * 1000)
for tick in range(now, now + 120000):
    os.mkdir(os.path.join(sys.argv[1], "ns%c%x.tmp.d" % (97 + tick % 26, tick & 0xFFFF)))
PLANT
    export STAND_IN_REPORT='S-1-5-5-12-345\0'
    install with-stand-in "$work/taken-names"
    status=$?
    unset STAND_IN_REPORT
    branch "every plug-in folder's name taken" "$status" 2
    used=$(find "$temp" -mindepth 2 -path '*/ns*.tmp.d/*' | head -3)
    [ -z "$used" ] && [ ! -e "$work/taken-names/logon-sid.txt" ] &&
      pass "every plug-in folder's name taken: none used, nothing passed on" ||
      fail "every plug-in folder's name taken: used $used; passed on $(ls -A "$work/taken-names" 2>/dev/null)"
    find "$temp" -mindepth 1 -maxdepth 1 -name 'ns*.tmp.d' -exec rm -rf {} + ;;
esac

# Installers started side by side: NSIS's own plug-in folder can be taken
# by another installer's temporary file between its two steps, which ends
# the installer with 2 at once, about once in 200 runs of four at a time
# under Wine; the example makes a folder no other can take.
case $framework in
  nsis*)
    export STAND_IN_REPORT='S-1-5-5-12-345\0'
    rounds=60
    for round in $(seq "$rounds"); do
      for i in 1 2 3 4; do
        { install with-stand-in "$work/side-by-side-$i"; echo $? >"$work/side-by-side-$round-$i"; } &
      done
      wait
    done
    unset STAND_IN_REPORT
    others=$(cat "$work"/side-by-side-*-* | grep -vx 0 | sort | uniq -c | tr -s ' \n' ' ')
    [ -z "$others" ] && pass "$((rounds * 4)) installers, four at a time: every one ended 0" ||
      fail "$((rounds * 4)) installers, four at a time: statuses other than 0:$others" ;;
esac

finish "the $framework library and example"
