#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Builds an installer framework's example into real installers that carry
# logonsid.exe, its test copy that finds no logon SID and shows the real
# error box, and the stand-in; runs each silently under Wine, on a display,
# and checks which branch it took (by its exit status) and what it passed on
# (logon-sid.txt in its installation folder). The stand-in gives every answer
# of reports.sh, hangs, and checks that it was handed no handle of the
# installer's own. A stand-in person presses OK on the real box only after
# more than OLD_LIMIT seconds, so the example's own time limit must let
# someone read the box; the hanging stand-in's installer gets a short limit.
# Usage: recipe_test.sh ENVIRONMENT_FILE
#   (framework: nsis or inno; wine_run, prefix; work: a folder of its own;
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
    nsis) makensis -WX -V2 "-DLOGONSID=$1" "-DOUTFILE=$work/$2.exe" ${3:+"-DLOGONSID_TIMEOUT_MS=$3"} \
            "$source/examples/nsis/logonsid.nsi" ;;
    inno) "$wine_run" "$prefix" "$innosetup/package/bin/ISCC.exe" /Q "/DLOGONSID=$(windows_path "$1")" \
            ${3:+"/DLOGONSID_TIME_LIMIT_MS=$3"} "/O$(windows_path "$work")" "/F$2" \
            "$(windows_path "$source/examples/inno/logonsid.iss")" ;;
  esac
}

# install NAME FOLDER [LAUNCHER]: runs the installer silently into FOLDER,
# through LAUNCHER if one is given; its status
install() {
  case $framework in
    nsis) "$wine_run" "$prefix" ${3:+"$3"} "$work/$1.exe" "/D=$(windows_path "$2")" </dev/null ;;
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
  case $outcome:$framework in
    accepted:*) branch "$row" "$status" 0; passed_on "$row" "$folder" "${report%\\0}" ;;
    refused:* | refused_nul:inno) branch "$row" "$status" 13; passed_on "$row" "$folder" "" ;;
    # NSIS strings end at the first NUL: the installer sees only the text
    # before it, and passes that on when it is a logon SID.
    refused_nul:nsis) branch "$row (as NSIS sees it)" "$status" 0
                      passed_on "$row (as NSIS sees it)" "$folder" "${report%%\\0*}" ;;
    told:*) branch "$row" "$status" 11; passed_on "$row" "$folder" "" ;;
    unfinished:*) branch "$row" "$status" 14; passed_on "$row" "$folder" "" ;;
  esac
done <<ROWS
$stand_in_rows
ROWS
unset STAND_IN_REPORT STAND_IN_EXIT

# An installer that holds an inheritable handle of its own: Inno's recipe
# hands the program only its output file; nsExec hands over every
# inheritable handle, which the stand-in sees (exit 2: did not finish).
export STAND_IN_REPORT='S-1-5-5-12-345\0'
install with-stand-in "$work/with-handle" "$with_handle"
status=$?
unset STAND_IN_REPORT
case $framework in
  inno) branch "an inheritable handle of the installer's own" "$status" 0
        passed_on "an inheritable handle of the installer's own" "$work/with-handle" S-1-5-5-12-345 ;;
  nsis) branch "an inheritable handle of the installer's own, handed over by nsExec" "$status" 14 ;;
esac

export STAND_IN_HANG=1
expect_failure "$stand_in" with-hanging-stand-in 12 time-limit "$short_limit_ms"
unset STAND_IN_HANG

finish "the $framework example"
