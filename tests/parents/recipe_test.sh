#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# An installer framework's library and its example, each built into real
# installers and run silently under Wine, on a display.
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
#   SID's second route; press_ok_late: the stand-in person; slow_end: the
#   kills as Windows has them; innosetup: where Inno Setup's compiler is
#   fetched to)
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
expected=$(expected_sid) && [ -n "$expected" ] || { echo "no logon SID from the probe"; exit 1; }
if [ "$framework" = inno ]; then
  "$(dirname "$0")/fetch-innosetup" "$innosetup" || exit 1
fi

# build SCRIPT CARRIED_PROGRAM NAME [TIME_LIMIT_MS]: the installer
# $work/NAME/NAME.exe from SCRIPT (logonsid or table), with the library's
# own time limit unless one is given
build() {
  mkdir -p "$work/$3"
  case $framework in
    nsis*) script="$source/examples/nsis/logonsid.nsi"
           [ "$1" = logonsid ] || script="$source/tests/parents/table.nsi"
           makensis -WX -V2 ${target:+"$target"} "-DLOGONSID_PROGRAM=$2" "-DOUTFILE=$work/$3/$3.exe" \
             ${4:+"-DLOGONSID_TIME_LIMIT_MS=$4"} "$script" ;;
    inno) if [ "$1" = logonsid ]; then
            set -- "$release/examples/inno/logonsid.iss" "/DLOGONSID=$(windows_path "$2")" "$3" ${4:+"$4"}
          else
            set -- "${table_source:-$source}/tests/parents/table.iss" "/DLOGONSID_PROGRAM=$(windows_path "$2")" "$3" ${4:+"$4"}
          fi
          "$wine_run" "$prefix" "$innosetup/package/bin/ISCC.exe" /Q "$2" ${4:+"/DLOGONSID_TIME_LIMIT_MS=$4"} \
            "/O$(windows_path "$work/$3")" "/F$3" "$(windows_path "$1")" ;;
  esac
}
target=
[ "$framework" != nsis_amd64 ] || target="-XTarget amd64-unicode"
# Inno Setup's example is built where the release puts it, with the release's
# NOTICES (here bytes of the test's own) two folders up, where it looks.
release="$work/release"
notices="$release/NOTICES"
if [ "$framework" = inno ]; then
  mkdir -p "$release/examples/inno"
  cp "$source/examples/inno/LogonSid.isi" "$source/examples/inno/logonsid.iss" "$release/examples/inno/"
  printf 'The notices of the release, %s\r\n' "$(date +%s%N)" >"$notices"
fi

# install NAME FOLDER [LAUNCHER]: runs the installer silently into FOLDER,
# through LAUNCHER if one is given; its status. Inno Setup's runs as
# install_mode says: suppressed (/VERYSILENT /SUPPRESSMSGBOXES, the
# default), silent (/VERYSILENT alone: its boxes are shown) or interactive.
install() {
  case $framework in
    nsis*) "$wine_run" "$prefix" ${3:+"$3"} "$work/$1/$1.exe" "/D=$(windows_path "$2")" </dev/null ;;
    inno) case ${install_mode:-suppressed} in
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

# The library's table. Rows that need time or other processes:
#   STATUS|SID|WHEN|ENVIRONMENT|ROW
# STATUS may name the last error the library leaves too, as STATUS:ERROR.
# WHEN is "at once" (within half the limit), "at the limit" (within a second
# after it) or "-"; ENVIRONMENT the stand-in's, NAME=VALUE pairs with ";"
# between them. A row that names a mark expects it never to appear: the
# process that would make it is in the program's job, and ended with it.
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
# Inno Setup's table (table.iss) runs with {tmp}, which holds the program,
# as the current folder: a path that is not a full one, resolved there,
# would run it and take its SID (13 with ERROR_BAD_PATHNAME, 161, when it is
# refused). A file planted under the report's name is a link to one of the
# test's own, which keeps its bytes. The installer runs with its boxes
# suppressed, so the program is started hidden.
if [ "$framework" = inno ]; then
  timed_rows="$timed_rows
13:161||at once|STAND_IN_REPORT=S-1-5-5-12-345\\0;TABLE_PATH=name|a name alone
13:161||at once|STAND_IN_REPORT=S-1-5-5-12-345\\0;TABLE_PATH=dot|a path from .\\
13:161||at once|STAND_IN_REPORT=S-1-5-5-12-345\\0;TABLE_PATH=dotdot|a path from ..\\
13:161||at once|STAND_IN_REPORT=S-1-5-5-12-345\\0;TABLE_PATH=drive|X:name, from the drive's current folder
13:161||at once|STAND_IN_REPORT=S-1-5-5-12-345\\0;TABLE_PATH=root|\\folder\\name, from the current drive's root
0|S-1-5-5-12-345|-|STAND_IN_REPORT=S-1-5-5-12-345\\0;TABLE_PATH=slashes|a full path with forward slashes
13:13||-|STAND_IN_REPORT=S-1-5-5-0\\0|a report that is not a logon SID, ERROR_INVALID_DATA
13:234||at once|STAND_IN_REPORT=S-1-5-5-0-1\\{5000};STAND_IN_HANG=1|past the bound, ERROR_MORE_DATA
12:1460||at the limit|STAND_IN_HANG=1|the time limit, ERROR_TIMEOUT
0|S-1-5-5-12-345|-|STAND_IN_REPORT=S-1-5-5-12-345\\0;TABLE_PLANTED=planted|a file linked under the report's name
0|S-1-5-5-1-0|-|STAND_IN_REPORT=S-1-5-5-\\p-0\\0|the installer's windows take messages while it waits
0|S-1-5-5-257-0|-|STAND_IN_REPORT=S-1-5-5-\\f-\\w\\0|started hidden (STARTF_USESHOWWINDOW, SW_HIDE), as Setup's boxes are suppressed"
fi
table="$work/table"
build table "$stand_in" table "$short_limit_ms" || { echo "cannot build the table's installer"; exit 1; }
expectations="$work/table-expected"
: >"$table/cases.txt"
: >"$expectations"
row_number=0
printf '%s\n' "$stand_in_rows" "$stand_in_byte_rows" >"$work/report-rows"
while IFS='|' read -r outcome report exit_status row; do
  printf 'STAND_IN_REPORT=%s\tSTAND_IN_EXIT=%s\r\n' "$report" "$exit_status" >>"$table/cases.txt"
  sid=
  [ "$outcome" != accepted ] || sid=${report%\\0}
  printf '%s|%s|-|%s\n' "$(outcome_status "$outcome")" "$sid" "$row" >>"$expectations"
done <"$work/report-rows"
while IFS='|' read -r status sid when environment row; do
  row_number=$((row_number + 1))
  mark=$(windows_path "$table/mark-$row_number" | sed 's/\\/\\\\/g')
  case $environment in *_PLANTED=planted*) printf 'planted' >"$table/planted-$row_number" ;; esac
  planted=$(windows_path "$table/planted-$row_number" | sed 's/\\/\\\\/g')
  printf '%s\r\n' "$(printf '%s' "$environment" | sed -e "s|_MARK=mark|_MARK=$mark|" \
    -e "s|_PLANTED=planted|_PLANTED=$planted|" | tr ';' '\t')" >>"$table/cases.txt"
  printf '%s|%s|%s|%s\n' "$status" "$sid" "$when" "$row" >>"$expectations"
done <<ROWS
$timed_rows
ROWS
install table "$work/table-folder"
status=$?
branch "the table's installer" "$status" 0
# Every process a row started has let go, or been ended, by now.
sleep $((hold_past_ms / 1000 + 1))
row_number=0
tab=$(printf '\t')
exec 3<"$table/results.txt"
while IFS='|' read -r expected_status expected_sid when row; do
  row_number=$((row_number + 1))
  IFS="$tab" read -r got_status took_ms got_sid <&3 || { fail "$row: no result"; continue; }
  got_sid=${got_sid%"$(printf '\r')"}
  took_ms=${took_ms%"$(printf '\r')"}
  # A table that gives the last error gives it as STATUS:ERROR.
  got_error=
  case $got_status in *:*) got_error=${got_status#*:} got_status=${got_status%%:*} ;; esac
  expected_error=
  case $expected_status in *:*) expected_error=${expected_status#*:} expected_status=${expected_status%%:*} ;; esac
  if [ "$got_status" = "$expected_status" ] && [ "$got_sid" = "$expected_sid" ] &&
    { [ -z "$expected_error" ] || [ "$got_error" = "$expected_error" ]; }; then
    # The byte table's rows are many: only their failures are shown.
    [ "$when" = - ] && [ -z "${row%%byte 0x*}" ] ||
      pass "$row: status $expected_status${expected_sid:+, $expected_sid}${expected_error:+, last error $expected_error}"
  else
    fail "$row: status $got_status, SID '$got_sid', last error $got_error, not $expected_status, '$expected_sid'${expected_error:+, $expected_error}"
  fi
  case $when in
    "at once") [ "$took_ms" -lt $((short_limit_ms / 2)) ] && pass "$row: at once ($took_ms ms)" ||
                 fail "$row: after $took_ms ms, not at once (limit $short_limit_ms ms)" ;;
    "at the limit") [ "$took_ms" -ge "$short_limit_ms" ] && [ "$took_ms" -le $((short_limit_ms + 1000)) ] &&
                      pass "$row: at the limit ($took_ms ms)" ||
                      fail "$row: after $took_ms ms, not within a second after the limit of $short_limit_ms ms" ;;
  esac
done <"$expectations"
exec 3<&-
timed_number=0
while IFS='|' read -r status sid when environment row; do
  timed_number=$((timed_number + 1))
  case $environment in
    *_MARK=mark*) [ ! -e "$table/mark-$timed_number" ] && pass "$row: what it started was ended with it" ||
                    fail "$row: what it started lived on" ;;
    *_PLANTED=planted*) [ "$(cat "$table/planted-$timed_number")" = planted ] &&
                          pass "$row: the file it links to is as it was" ||
                          fail "$row: the file it links to holds $(bytes "$table/planted-$timed_number")" ;;
  esac
done <<ROWS
$timed_rows
ROWS
pass "the table's rows: $row_number"

# Windows ends a process after TerminateJobObject has returned; Wine, before.
# Inno Setup's library, in a copy whose kills are slow_end.dll's, which end
# the program half a second after the call, still waits for the program it
# ended: the table finds no report left in {tmp}.
if [ "$framework" = inno ]; then
  table_source="$work/slow-end-source"
  mkdir -p "$table_source/examples/inno" "$table_source/tests/parents"
  cp "$source/tests/parents/table.iss" "$table_source/tests/parents/"
  later=$(windows_path "$slow_end" | sed 's/\\/\\\\/g')
  sed "s|'\(Terminate[A-Za-z]*\)@kernel32\.dll |'\1Later@$later |" "$source/examples/inno/LogonSid.isi" \
    >"$table_source/examples/inno/LogonSid.isi"
  kills=$(grep -c "Later@" "$table_source/examples/inno/LogonSid.isi")
  [ "$kills" -eq 2 ] && pass "the kills of the slow-end copy: $kills" || fail "the slow-end copy has $kills kills of slow_end.dll, not 2"
  build table "$stand_in" slow-end "$short_limit_ms" || { echo "cannot build the slow-end table's installer"; exit 1; }
  table_source=
  printf 'STAND_IN_HANG=1\r\n' >"$work/slow-end/cases.txt"
  install slow-end "$work/slow-end-folder"
  status=$?
  branch "the slow-end table's installer" "$status" 0
  IFS="$tab" read -r status took_ms sid <"$work/slow-end/results.txt" || status=none
  sid=${sid%"$(printf '\r')"}
  [ "${status%%:*}" = 12 ] && [ -z "$sid" ] && pass "a program ended after the call returns: status 12, waited for" ||
    fail "a program ended after the call returns: status $status, '$sid'"
fi

# The example, with the real program: the exit-0 branch, and exactly the
# logon SID passed on, without the NUL or anything else.
build logonsid "$program" with-logonsid || { echo "cannot build the installer"; exit 1; }
install with-logonsid "$work/with-logonsid"
status=$?
branch "the program" "$status" 0
passed_on "the program" "$work/with-logonsid" "$expected"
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
# Inno Setup's installer runs silently but shows its boxes.
person_reads_s=$((old_limit_s + 2))
install_mode=silent
expect_failure "$no_logon_sid" with-no-logon-sid 11 "exit-1 (box read for ${person_reads_s} s)"
wait && grep -q '^OK pressed' "$work/person.log" && pass "the person: $(cat "$work/person.log")" ||
  fail "the person: $(cat "$work/person.log")"
person_reads_s=
install_mode=

# The program that finds no logon SID, started by Inno Setup's library: with
# Setup's boxes suppressed it shows none and exits at once; with the wizard
# in view its box waits for the person. The limit leaves the person time.
if [ "$framework" = inno ]; then
  build table "$no_logon_sid" modes 20000 || { echo "cannot build the installer"; exit 1; }
  printf '\r\n' >"$work/modes/cases.txt"
  while IFS='|' read -r install_mode person row; do
    rm -f "$work/modes/results.txt"
    [ -z "$person" ] || { "$wine_run" "$prefix" "$press_ok_late" 0 >"$work/person.log" 2>&1 & }
    install modes "$work/modes-folder"
    IFS="$(printf '\t')" read -r status took_ms _ <"$work/modes/results.txt" || status=none took_ms=0
    status=${status%%:*}
    [ "$status" = 11 ] && pass "$row: status 11 after $took_ms ms" || fail "$row: status $status, not 11"
    if [ -n "$person" ]; then
      wait && grep -q '^OK pressed' "$work/person.log" && pass "$row: the person: $(cat "$work/person.log")" ||
        fail "$row: the person: $(cat "$work/person.log")"
    else
      [ "$took_ms" -lt 5000 ] && pass "$row: no box, at once" || fail "$row: after $took_ms ms, not at once"
    fi
  done <<MODES
suppressed||Setup's boxes suppressed (/VERYSILENT /SUPPRESSMSGBOXES)
interactive|person|the wizard in view
MODES
  install_mode=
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
# with whose wShowWindow SW_HIDE the program shows no box. Inno Setup's
# installer runs silently but shows its boxes (its table shows the other
# way).
export STAND_IN_REPORT="$startup_report"
install_mode=silent
install with-stand-in "$work/startup"
status=$?
install_mode=
unset STAND_IN_REPORT
sid=$(cat "$work/startup/logon-sid.txt" 2>/dev/null)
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
expect_failure "$stand_in" with-hanging-stand-in 12 time-limit "$short_limit_ms"
unset STAND_IN_HANG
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

# Inno Setup's installation folder a symbolic link to another (Wine shows
# it as a reparse point, as Windows shows a junction): the example writes
# nothing there, runs nothing, and ends 15. A file there: Setup cannot make
# the folder and ends 4 ("a fatal error during the installation") before
# the example runs.
if [ "$framework" = inno ]; then
  while IFS='|' read -r given expected_status row; do
    folder="$work/given-$given"
    case $given in
      link) mkdir -p "$folder.elsewhere" && ln -s "$folder.elsewhere" "$folder" ;;
      file) printf 'a file' >"$folder" ;;
    esac
    export STAND_IN_REPORT='S-1-5-5-12-345\0'
    install with-stand-in "$folder"
    status=$?
    unset STAND_IN_REPORT
    branch "$row" "$status" "$expected_status"
    case $given in
      link) [ -z "$(ls -A "$folder.elsewhere")" ] && pass "$row: nothing written where it leads" ||
              fail "$row: written where it leads: $(ls -A "$folder.elsewhere")" ;;
      file) [ "$(cat "$folder")" = "a file" ] && pass "$row: the file as it was" || fail "$row: the file changed" ;;
    esac
  done <<GIVEN
link|15|an installation folder that is a link to another
file|4|a file as the installation folder
GIVEN
fi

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
