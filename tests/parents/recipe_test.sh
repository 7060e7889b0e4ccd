#!/bin/sh
# Builds an installer framework's example into real installers that carry
# logonsid.exe, its test copy that finds no logon SID and shows the real
# error box, a stand-in that writes nothing and exits 1, and one that never
# answers; runs each silently under Wine, on a display, and checks which
# branch it took (by its exit status) and what it passed on (logon-sid.txt in
# its installation folder). A stand-in person presses OK on the real box only
# after more than OLD_LIMIT seconds, so the example's own time limit must let
# someone read the box; the hanging stand-in gets a short limit, built in.
# Usage: recipe_test.sh ENVIRONMENT_FILE
#   (framework: nsis or inno; wine_run, prefix; work: a folder of its own;
#   source: the checkout; program, no_logon_sid, failing, hanging: what the
#   installers carry; probe: the logon SID's second route; press_ok_late: the
#   stand-in person; innosetup: where Inno Setup's compiler is fetched to)
set -u
. "$1"
# The limit the examples once had, which cut a person off while reading.
old_limit_s=10
# Enough for the hanging stand-in to be started and ended.
short_limit_ms=3000
. "$(dirname "$0")/../support/checks.sh"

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

# install NAME FOLDER: runs the installer silently into FOLDER; its status
install() {
  case $framework in
    nsis) "$wine_run" "$prefix" "$work/$1.exe" "/D=$(windows_path "$2")" ;;
    inno) "$wine_run" "$prefix" "$work/$1.exe" /VERYSILENT /SUPPRESSMSGBOXES "/DIR=$(windows_path "$2")" \
            "/LOG=$(windows_path "$work/$1.log")" ;;
  esac
}

# The real program: the exit-0 branch, and exactly the logon SID passed on,
# without the NUL or anything else.
build "$program" with-logonsid || { echo "cannot build the installer"; exit 1; }
install with-logonsid "$work/with-logonsid"
status=$?
[ "$status" -eq 0 ] && pass "exit-0 branch taken" || fail "installer status $status, not 0 (the exit-0 branch)"
passed_on="$work/with-logonsid/logon-sid.txt"
if [ -f "$passed_on" ] && printf '%s' "$expected" | cmp -s - "$passed_on"; then
  pass "passed on exactly $expected"
else
  fail "passed on $( [ -f "$passed_on" ] && bytes "$passed_on" || echo nothing), not $expected"
fi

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

expect_failure "$failing" with-failing-stand-in 11 exit-1
expect_failure "$hanging" with-hanging-stand-in 12 time-limit "$short_limit_ms"

finish "the $framework example"
