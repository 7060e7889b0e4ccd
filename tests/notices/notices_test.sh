#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The release's NOTICES and bill of materials for one executable, written
# from its linker map by the release's steps: they name every archive and
# object the map shows, they are the same bytes each time, the bill of
# materials passes CycloneDX's validator, spdx-expression-parse and
# packageurl-js, and agrees with dpkg-query and Debian's copyright files.
# Then one table of maps the steps must refuse or that change the notices,
# and one of tampered files the checks must refuse.
# Usage: notices_test.sh ENVIRONMENT_FILE
#   (source: the checkout; work: a folder of its own; arch: x86 or x64;
#   triplet: the MinGW-w64 target; exe: the executable; map: its linker map;
#   validators: a folder for the bill of materials' validators)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"
here=$(cd "$(dirname "$0")" && pwd)
steps=$source/scripts/release
rm -rf "$work"
mkdir -p "$work"
"$here/fetch-validators" "$validators" || { echo "FAIL: cannot fetch the validators"; exit 1; }
digest=$(sha256sum <"$exe" | cut -d' ' -f1)
commit=0123456789abcdef0123456789abcdef01234567

# notices MAP OUT and sbom MAP OUT: the release's steps for this executable
notices() { "$steps/write-notices" "$2" 1.0.0.33333 "$arch/logonsid.exe=$1"; }
sbom() { "$steps/write-sbom" "$2" 1.0.0.33333 "$commit" 1797000000 "$arch/logonsid.exe" "$1" "$digest"; }
# sbom_valid SBOM: the format's validators; sbom_checks SBOM: those, then
# the check against Debian
sbom_valid() { node "$here/validate_sbom.js" "$validators" "$1" >"$1.purls"; }
sbom_checks() { sbom_valid "$1" && "$here/check_sbom.py" "$1" "$1.purls"; }
# same_notices NOTICES: the notices are those the build's map gives, byte for byte
same_notices() { cmp "$1" "$work/NOTICES"; }

check "the notices are written from the map" notices "$map" "$work/NOTICES"
check "the bill of materials is written from the map" sbom "$map" "$work/sbom.json"
notices "$map" "$work/NOTICES.again" && cmp -s "$work/NOTICES" "$work/NOTICES.again" &&
  pass "the notices are the same bytes each time" || fail "the notices differ from one run to the next"
sbom "$map" "$work/sbom.again" && cmp -s "$work/sbom.json" "$work/sbom.again" &&
  pass "the bill of materials is the same bytes each time" || fail "the bill of materials differs from one run to the next"

# Every archive and whole object from outside the build, by the map itself.
taken_from=$(sed -n 's/^\(\/[^ (]*\.a\)(.*/\1/p; s/^LOAD \(\/.*\.o\)$/\1/p' "$map" | sort -u)
missing=""
for taken in $taken_from; do
  grep -qF "$(basename "$taken")" "$work/NOTICES" || missing="$missing $(basename "$taken")"
done
[ -n "$taken_from" ] || fail "the map names no archive or object: the check would prove nothing"
[ -z "$missing" ] && pass "the notices name every archive and object the map shows" ||
  fail "the notices lack what the map shows:$missing"
grep -q "\"content\": \"$digest\"" "$work/sbom.json" && pass "the bill of materials holds the executable's digest" ||
  fail "the bill of materials lacks the executable's digest $digest"
check "the bill of materials validates and agrees with Debian's packages" sbom_checks "$work/sbom.json"

# Maps the steps must refuse, naming what they cannot place, and writing
# nothing; and one whose extra member the notices must then show.
# name | extra map line | what the steps say
case $triplet in i686-*) crt=lib32 ;; *) crt=lib64 ;; esac
gcc_lib=/usr/lib/gcc/$triplet/12-win32
mingw_lib=/usr/$triplet/lib
while IFS='|' read -r name member expected; do
  [ -n "$name" ] || continue
  sed "/^Archive member included to satisfy reference/a\\
$member\\
                              main.o (something)" "$map" >"$work/tampered.map"
  rm -f "$work/tampered.notices" "$work/tampered.sbom"
  if [ "$expected" = "shown" ]; then
    # A release made from this map, with the build's notices, would not match.
    if notices "$work/tampered.map" "$work/tampered.notices" && grep -qF "libssp.a (1 members)" "$work/tampered.notices" &&
      ! same_notices "$work/tampered.notices" >/dev/null; then
      pass "$name: the notices from this map show it, and the build's own notices do not match them"
    else
      fail "$name: the notices from this map do not show it, or match the build's own"
    fi
    continue
  fi
  for step in notices sbom; do
    if $step "$work/tampered.map" "$work/tampered.$step" 2>"$work/tampered.err"; then
      fail "$name: write-$step succeeds"
    elif ! grep -qF "$expected" "$work/tampered.err"; then
      fail "$name: write-$step fails without naming $expected:"; cat "$work/tampered.err"
    elif [ -e "$work/tampered.$step" ]; then
      fail "$name: write-$step fails but leaves a file"
    else
      pass "$name: write-$step fails, naming $expected"
    fi
  done
done <<EOF
a member of an archive no Debian package owns|/usr/lib/logonsid-test/libunknown.a(unknown.o)|libunknown.a(unknown.o)
a member whose licence has no SPDX name here|$mingw_lib/libmingwex.a(${crt}_libmingwex_a-getopt.o)|${crt}_libmingwex_a-getopt.o
a member the notices did not show|$gcc_lib/libssp.a(ssp.o)|shown
EOF

# Tampered files the checks must refuse.
# name | file | sed expression | the check that must fail
while IFS='|' read -r name file expression checker; do
  [ -n "$name" ] || continue
  sed "$expression" "$work/$file" >"$work/tampered.$file"
  if cmp -s "$work/$file" "$work/tampered.$file"; then
    fail "$name: the tampering changed nothing"
  elif $checker "$work/tampered.$file" >"$work/tampered.out" 2>&1; then
    fail "$name: $checker passes it"
  else
    pass "$name: $checker refuses it"
  fi
done <<'EOF'
notices lacking a component the map shows|NOTICES|/^mingw-w64-.*-dev /,/^$/d|same_notices
a changed notice|NOTICES|s/Lucent Technologies/Lucent Technologies, Inc./|same_notices
an expression that is not SPDX|sbom.json|0,/"expression": "[^"]*"/s//"expression": "expat and nonsense ((("/|sbom_valid
a purl that is not one|sbom.json|0,/"purl": "[^"]*"/s//"purl": "not a purl"/|sbom_valid
a file that is not CycloneDX 1.6|sbom.json|s/"SHA-256"/"SHA-999"/|sbom_valid
a version other than the installed one|sbom.json|s/10\.0\.0-3/10.0.0-4/|sbom_checks
a licence other than Debian's|sbom.json|s/ AND LicenseRef-Lucent//|sbom_checks
EOF

finish "the notices and the bill of materials"
