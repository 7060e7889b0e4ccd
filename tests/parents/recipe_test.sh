#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Builds an installer framework's example into real installers that carry
# logonsid.exe, its test copy that finds no logon SID and shows the real
# error box, and the stand-in; runs each silently under Wine, on a display,
# and checks which branch it took (by its exit status) and what it passed on
# (logon-sid.txt in its installation folder). The stand-in gives every answer
# of reports.sh, hangs, leaves a grandchild holding its output, shows the
# STARTUPINFO it was handed, and checks that it was handed no handle of the
# installer's own. A stand-in person presses OK on the real box only after
# more than OLD_LIMIT seconds, so the example's own time limit must let
# someone read the box; the installers for the stand-in's hang and
# grandchild get a short limit. An old logon-sid.txt that cannot be replaced
# must be left as it was.
# Usage: recipe_test.sh ENVIRONMENT_FILE
#   (framework: nsis, nsis_amd64 (the 64-bit installer) or inno; wine_run,
#   prefix; work: a folder of its own;
#   source: the checkout; program, no_logon_sid, stand_in: what the
#   installers carry; with_handle: with_inheritable_handle; probe: the logon
#   SID's second route; press_ok_late: the stand-in person; innosetup: where
#   Inno Setup's compiler is fetched to)
set -u
. "$1"
# The limit the examples once had, which cut a person off while reading.
old_limit_s=10
# Enough for the hanging stand-in to be started and ended.
short_limit_ms=3000
. "$(dirname "$0")/../support/checks.sh"
. "$(dirname "$0")/reports.sh"

# An immutable file left by a run that was stopped would keep rm from $work.
chattr -R -i "$work" 2>/dev/null
rm -rf "$work"
mkdir -p "$work"
expected=$(expected_sid) && [ -n "$expected" ] || { echo "no logon SID from the probe"; exit 1; }
if [ "$framework" = inno ]; then
  "$(dirname "$0")/fetch-innosetup" "$innosetup" || exit 1
fi

# build CARRIED_PROGRAM NAME [TIME_LIMIT_MS]: the installer $work/NAME.exe,
# with the example's own time limit unless one is given
build() {
  case $framework in
    nsis) makensis -WX -V2 "-DLOGONSID=$1" "-DOUTFILE=$work/$2.exe" ${3:+"-DLOGONSID_TIME_LIMIT_MS=$3"} \
            "$source/examples/nsis/logonsid.nsi" ;;
    nsis_amd64) makensis -WX -V2 "-XTarget amd64-unicode" "-DLOGONSID=$1" "-DOUTFILE=$work/$2.exe" \
                  ${3:+"-DLOGONSID_TIME_LIMIT_MS=$3"} "$source/examples/nsis/logonsid.nsi" ;;
    inno) "$wine_run" "$prefix" "$innosetup/package/bin/ISCC.exe" /Q "/DLOGONSID=$(windows_path "$1")" \
            ${3:+"/DLOGONSID_TIME_LIMIT_MS=$3"} "/O$(windows_path "$work")" "/F$2" \
            "$(windows_path "$source/examples/inno/logonsid.iss")" ;;
  esac
}

# install NAME FOLDER [LAUNCHER]: runs the installer silently into FOLDER,
# through LAUNCHER if one is given; its status
install() {
  case $framework in
    nsis*) "$wine_run" "$prefix" ${3:+"$3"} "$work/$1.exe" "/D=$(windows_path "$2")" </dev/null ;;
    inno) "$wine_run" "$prefix" ${3:+"$3"} "$work/$1.exe" /VERYSILENT /SUPPRESSMSGBOXES "/DIR=$(windows_path "$2")" \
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

# The real program: the exit-0 branch, and exactly the logon SID passed on,
# without the NUL or anything else.
build "$program" with-logonsid || { echo "cannot build the installer"; exit 1; }
install with-logonsid "$work/with-logonsid"
status=$?
branch "the program" "$status" 0
passed_on "the program" "$work/with-logonsid" "$expected"

# expect_failure CARRIED_PROGRAM NAME STATUS BRANCH [TIME_LIMIT_MS]: the
# installer takes a failure branch, and passes nothing on. A person, when
# one has been started, is in front of the installer while it runs.
expect_failure() {
  build "$1" "$2" ${5:+"$5"} || { fail "cannot build the installer $2"; return; }
  [ -z "${person_reads_s:-}" ] || { "$wine_run" "$prefix" "$press_ok_late" "$person_reads_s" >"$work/person.log" 2>&1 & }
  install "$2" "$work/$2"
  status=$?
  [ "$status" -eq "$3" ] && pass "$4 branch taken" || fail "installer status $status, not $3 (the $4 branch)"
  [ ! -e "$work/$2/logon-sid.txt" ] && pass "nothing passed on after the $4 branch" ||
    fail "a SID passed on after the $4 branch"
}

# The real box, read by a person for longer than the old limit: the
# installer waits for OK and takes the exit-1 branch, not the time limit's.
person_reads_s=$((old_limit_s + 2))
expect_failure "$no_logon_sid" with-no-logon-sid 11 "exit-1 (box read for ${person_reads_s} s)"
wait && grep -q '^OK pressed' "$work/person.log" && pass "the person: $(cat "$work/person.log")" ||
  fail "the person: $(cat "$work/person.log")"
person_reads_s=

# The stand-in's answers, each to an installer of its own folder.
build "$stand_in" with-stand-in || { echo "cannot build the installer"; exit 1; }
row_number=0
while IFS='|' read -r outcome report exit_status row; do
  row_number=$((row_number + 1))
  folder="$work/row-$row_number"
  export STAND_IN_REPORT="$report" STAND_IN_EXIT="$exit_status"
  install with-stand-in "$folder"
  status=$?
  case $outcome in
    accepted) branch "$row" "$status" 0; passed_on "$row" "$folder" "${report%\\0}" ;;
    refused) branch "$row" "$status" 13; passed_on "$row" "$folder" "" ;;
    told) branch "$row" "$status" 11; passed_on "$row" "$folder" "" ;;
    unfinished) branch "$row" "$status" 14; passed_on "$row" "$folder" "" ;;
  esac
done <<ROWS
$stand_in_rows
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
# whose wShowWindow (SW_HIDE) the program's box would take on Windows.
export STAND_IN_REPORT="$startup_report"
install with-stand-in "$work/startup"
status=$?
unset STAND_IN_REPORT
sid=$(cat "$work/startup/logon-sid.txt" 2>/dev/null)
branch "the STARTUPINFO handed over" "$status" 0
without_show_window "$sid" && pass "the STARTUPINFO handed over: $sid, no STARTF_USESHOWWINDOW" ||
  fail "the STARTUPINFO handed over: '$sid' (S-1-5-5-dwFlags-wShowWindow), STARTF_USESHOWWINDOW or nothing"

# The program, ended at the limit, leaves nothing in the installer's own
# temporary folder; Inno Setup's is-*.tmp, NSIS's ns*.tmp.
temp="$prefix/drive_c/users/$(id -un)/Temp"
case $framework in nsis*) left='ns*.tmp' ;; inno) left='is-*.tmp' ;; esac
find "$temp" -maxdepth 1 -name "$left" -exec rm -rf {} +
export STAND_IN_HANG=1
expect_failure "$stand_in" with-hanging-stand-in 12 time-limit "$short_limit_ms"
unset STAND_IN_HANG
leftover=$(find "$temp" -maxdepth 1 -name "$left" 2>/dev/null)
[ -z "$leftover" ] && pass "nothing left in %TEMP% after the time limit" || fail "left in %TEMP%: $leftover"

# A grandchild that holds the program's output past the limit: the installer
# ends within the limit and a second, before the grandchild lets go, with no
# usable report, since more may come. NSIS's pipe has no end in time; Inno's
# file cannot be opened while a writer holds it. The grandchild, run from
# the installer's temporary folder, keeps it from being deleted.
mark="$work/grandchild-let-go"
export STAND_IN_REPORT='S-1-5-5-12-345\0' STAND_IN_HOLD_MS=$((short_limit_ms + 1000))
export STAND_IN_HOLD_MARK="$(windows_path "$mark")"
install with-hanging-stand-in "$work/grandchild"
status=$?
[ ! -e "$mark" ] && pass "a grandchild holding the output: the installer ended within the limit and a second" ||
  fail "a grandchild holding the output: the installer ended after the grandchild let go"
unset STAND_IN_REPORT STAND_IN_HOLD_MS STAND_IN_HOLD_MARK
branch "a grandchild holding the output" "$status" 13
passed_on "a grandchild holding the output" "$work/grandchild" ""
tries=0
while [ ! -e "$mark" ] && [ "$tries" -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
find "$temp" -maxdepth 1 -name "$left" -exec rm -rf {} +

# An old logon-sid.txt that cannot be replaced: made immutable (Wine, run as
# root, ignores the read-only attribute), or a folder in its place. The
# installer ends with its own status for a SID it could not write, and leaves
# the old one as it was, with no new file beside it.
old_sid=S-1-5-5-9-9
immutable=
trap '[ -z "$immutable" ] || chattr -i "$immutable"' EXIT
while IFS='|' read -r held row; do
  folder="$work/held-$held"
  mkdir -p "$folder"
  case $held in
    immutable) printf '%s' "$old_sid" >"$folder/logon-sid.txt"
               immutable="$folder/logon-sid.txt"
               chattr +i "$immutable" || { fail "$row: cannot make the file immutable"; continue; } ;;
    folder) mkdir "$folder/logon-sid.txt" ;;
  esac
  export STAND_IN_REPORT='S-1-5-5-12-345\0'
  install with-stand-in "$folder"
  status=$?
  unset STAND_IN_REPORT
  branch "$row" "$status" 15
  case $held in
    immutable) chattr -i "$immutable"
               immutable=
               printf '%s' "$old_sid" | cmp -s - "$folder/logon-sid.txt" && pass "$row: the old SID left as it was" ||
                 fail "$row: the old file now holds $(bytes "$folder/logon-sid.txt")" ;;
    folder) [ -d "$folder/logon-sid.txt" ] && pass "$row: the folder left as it was" || fail "$row: the folder is gone" ;;
  esac
  beside=$(ls -A "$folder" | grep -vx logon-sid.txt)
  [ -z "$beside" ] && pass "$row: nothing left beside it" || fail "$row: left beside it: $beside"
done <<HELD
immutable|an old logon-sid.txt made immutable
folder|a folder where logon-sid.txt goes
HELD

finish "the $framework example"
