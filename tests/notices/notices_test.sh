#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The release's NOTICES and bill of materials for one executable, written
# from its linker map by the release's steps: they name every archive and
# object the map shows, they are the same bytes each time, every licence
# they name has its text in NOTICES, NOTICES says what the upstream sources
# say (GCC's and mingw-w64's, fetched from Debian's packages), the bill of
# materials passes CycloneDX's validator, spdx-expression-parse and
# packageurl-js, and agrees with dpkg-query and the rules' tables; a
# snapshot's and a signed release's bills. Then: a table of scratch
# programs, each released with the notices its sources ask for or refused,
# naming its member; one table of maps the steps must refuse or that change
# the notices; one of installed versions other than the tables'; one of
# tampered tables and files the checks must refuse; how the rules read a
# made-up table; and the licences of the documents the release ships.
# Usage: notices_test.sh ENVIRONMENT_FILE
#   (source: the checkout; work: a folder of its own; arch: x86 or x64;
#   triplet: the MinGW-w64 target; crt: its folder of mingw-w64's CRT;
#   exe: the executable; map: its linker map;
#   validators: a folder for the bill of materials' validators; upstream: a
#   folder for the upstream sources)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"
here=$(cd "$(dirname "$0")" && pwd)
steps=$source/scripts/release
rm -rf "$work"
mkdir -p "$work"
"$here/fetch-validators" "$validators" || { echo "FAIL: cannot fetch the validators"; exit 1; }
"$here/fetch-sources" "$upstream" || { echo "FAIL: cannot fetch the upstream sources"; exit 1; }
digest=$(sha256sum <"$exe" | cut -d' ' -f1)
commit=0123456789abcdef0123456789abcdef01234567
# The maps the tests edit stand here: the shipped build's compile commands
# with them, by which the steps build its own objects again.
cp "$(dirname "$(dirname "$map")")/compile_commands.json" "$work/"

# notices MAP OUT and sbom MAP OUT: the release's steps for this executable
notices() { "$steps/write-notices" "$2" 1.0.0.33333 "$arch/logonsid.exe=$1"; }
sbom() { "$steps/write-sbom" "$2" 1.0.0.33333 "$commit" 1797000000 "$arch/logonsid.exe" "$1" "$digest"; }
# sbom_valid SBOM: the format's validators; sbom_checks SBOM: those, then
# the check against Debian and GCC's table
sbom_valid() { node "$here/validate_sbom.js" "$validators" "$1" >"$1.purls"; }
sbom_checks() { sbom_valid "$1" && "$here/check_sbom.py" "$1" "$1.purls"; }
# texts NOTICES SBOM: every licence either names has its text in NOTICES;
# texts_with_bill NOTICES: the same with the build's bill of materials
texts() { "$here/check_notices.py" "$1" "$2"; }
texts_with_bill() { texts "$1" "$work/sbom.json"; }
# sources_agree NOTICES: NOTICES says what the upstream sources say
sources_agree() { "$here/check_sources.py" "$1" "$upstream"; }
# same_notices NOTICES: the notices are those the build's map gives, byte for byte
same_notices() { cmp "$1" "$work/NOTICES"; }
# all_checks MAP NOTICES SBOM: the steps' output for MAP passes every check
all_checks() { notices "$1" "$2" && sbom "$1" "$3" && texts "$2" "$3" && sbom_checks "$3" && sources_agree "$2"; }
# groups_of NOTICES MEMBER: the licence lines of the groups that list MEMBER
groups_of() {
  awk -v member="$2" '/^  [^ ]/ { group = $0 } index($0, member) { print group }' "$1"
}
# bill_covers SBOM ARCHIVE MEMBER EXPRESSION: the bill's component for
# ARCHIVE(MEMBER), within ARCHIVE's, has every AND-term of EXPRESSION among
# its licence's terms, as SPDX 2 names them; for a header that gave the
# program's own objects code (ARCHIVE and MEMBER both its name), logonsid's
# own component names it and has them
bill_covers() {
  /usr/bin/python3 -B -c '
import json, sys
sys.path.insert(0, sys.argv[1])
from linked_components import expression_terms
from spdx import UNLISTED_EXCEPTION
bom = json.load(open(sys.argv[2]))
archive, member, expression = sys.argv[3:]
expected = {UNLISTED_EXCEPTION.sub(r"LicenseRef-\1-WITH-\2", term) for term in expression_terms([expression])}
if archive == member:  # a header that gave the program code: the component logonsid
    own = bom["metadata"]["component"]
    headers = " ".join(p["value"] for p in own.get("properties", []) if p["name"].startswith("logonsid:headers:"))
    sys.exit(0 if member in headers.split() and
             expected <= set(expression_terms([own["licenses"][0]["expression"]])) else 1)
for package in bom["components"]:
    for part in package.get("components", []):
        for taken in part.get("components", []) if part["name"] == archive else []:
            if taken["name"] == "%s(%s)" % (archive, member):
                sys.exit(0 if expected <= set(expression_terms([taken["licenses"][0]["expression"]])) else 1)
sys.exit(1)
' "$steps" "$@"
}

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
check "every licence named in the notices or the bill of materials has its text in the notices" texts "$work/NOTICES" "$work/sbom.json"
check "the notices say what the upstream sources say, file by file" sources_agree "$work/NOTICES"
check "the bill of materials validates and agrees with Debian's packages and GCC's table" sbom_checks "$work/sbom.json"
# Two executables taking from the same packages (this map twice): one
# component for each package, naming what each executable took.
"$steps/write-sbom" "$work/twice.json" 1.0.0.33333 "$commit" 1797000000 "x86/logonsid.exe" "$map" "$digest" \
  "x64/logonsid.exe" "$map" "$digest" >"$work/twice.out" 2>&1 && sbom_checks "$work/twice.json" >>"$work/twice.out" 2>&1 &&
  [ "$(grep -c '"name": "logonsid:members:x64/logonsid.exe"' "$work/twice.json")" -gt 0 ] &&
  pass "a bill of two executables taking from the same packages has one component for each package, and passes" ||
  { fail "a bill of two executables taking from the same packages fails its checks:"; cat "$work/twice.out"; }
# A snapshot's bill, its version as the snapshot's name gives it; and a
# signed release's, given the signed executable's digest, keeping the one as
# built by name, which it refuses for an executable that is not signed.
snapshot=1.0.0.33333+g0123456789ab
"$steps/write-sbom" "$work/snapshot.json" "$snapshot" "$commit" 1797000000 "$arch/logonsid.exe" "$map" "$digest" &&
  sbom_checks "$work/snapshot.json" >"$work/snapshot.out" 2>&1 &&
  grep -qF "\"purl\": \"pkg:generic/logonsid@$snapshot\"" "$work/snapshot.json" &&
  pass "a snapshot's bill is at its version, $snapshot, and passes" ||
  { fail "a snapshot's bill is not at $snapshot, or fails its checks:"; cat "$work/snapshot.out"; }
mkdir -p "$work/signed/$arch"
cp "$work/sbom.json" "$work/signed/logonsid.cdx.json"
{ cat "$exe"; printf 'signature'; } >"$work/signed/$arch/logonsid.exe"
signed_digest=$(sha256sum <"$work/signed/$arch/logonsid.exe" | cut -d' ' -f1)
"$steps/write-sbom" --signed "$work/signed" && sbom_checks "$work/signed/logonsid.cdx.json" >"$work/signed.out" 2>&1 &&
  /usr/bin/python3 -B -c '
import json, sys
bom = json.load(open(sys.argv[1]))
executable = bom["components"][0]
sys.exit(executable["hashes"] != [{"alg": "SHA-256", "content": sys.argv[2]}] or
         executable["properties"] != [{"name": "logonsid:unsigned-sha256", "value": sys.argv[3]}])
' "$work/signed/logonsid.cdx.json" "$signed_digest" "$digest" &&
  pass "write-sbom --signed gives the bill the signed file's digest, the one as built named as such" ||
  { fail "write-sbom --signed does not give the bill the signed file's digest:"; cat "$work/signed.out"; }
cp "$work/sbom.json" "$work/signed/logonsid.cdx.json" && cp "$exe" "$work/signed/$arch/logonsid.exe"
if "$steps/write-sbom" --signed "$work/signed" 2>"$work/signed.err"; then
  fail "write-sbom --signed takes an executable that is not signed"
else
  cmp -s "$work/sbom.json" "$work/signed/logonsid.cdx.json" && grep -q "not signed" "$work/signed.err" &&
    pass "write-sbom --signed refuses an executable that is not signed, leaving the bill as it was" ||
    fail "write-sbom --signed refuses an unsigned executable without saying so, or changes the bill"
fi

# mingw-w64's members by their own sources (DWARF 5's file entry 0), its
# import stubs by the definition files as mingw-w64 names them.
if grep -q '^[^ ]*libmingwex\.a([^)]*-mingw_pformatw\.o)' "$map"; then
  groups_of "$work/NOTICES" "mingw-w64-crt/stdio/mingw_pformatw.c" | grep -q . &&
    pass "mingw_pformatw.o is credited for its own source, mingw_pformatw.c, as well as mingw_pformat.c" ||
    fail "the notices do not name mingw_pformatw.c, the source of mingw_pformatw.o"
fi
grep -qF "mingw-w64-crt/lib-common/kernel32.def.in" "$work/NOTICES" &&
  pass "the import stubs name the definition files as mingw-w64's sources do" ||
  fail "the notices do not name mingw-w64-crt/lib-common/kernel32.def.in for libkernel32.a's stubs"
demangler="GPL-2.0-or-later WITH GCC-exception-2.0"
groups_of "$work/NOTICES" "libstdc++.a(cp-demangle.o)" | grep -qF "  $demangler (" &&
  bill_covers "$work/sbom.json" libstdc++.a cp-demangle.o "$demangler" &&
  pass "cp-demangle.o is under libiberty's licence in the notices and the bill of materials" ||
  fail "cp-demangle.o is not under $demangler in the notices, or not in the bill of materials"

# Scratch programs, built as the shipped program is (the win32 thread model,
# statically), each taking members of others' code that ask more than the
# program's own do: each is either released, every check passing (its
# notices against the sources' own words among them) and the member shown
# under a licence its source states, with its notice where one is owed; or
# refused, the steps naming what they cannot place.
# name | code | member, or a header that gave the program's own code | a term
# of its licence (or terms, joined by AND) | a line of its notice, or refused:WHAT
scratch_programs='from_chars|#include <charconv>\nint main(int c, char **v) { double d = 0; std::from_chars(v[0], v[0] + c, d); return d > 1; }|libstdc++.a(floating_from_chars.o)|MIT|Copyright (c) 2021 The fast_float authors
to_chars|#include <charconv>\nint main(int c, char **) { char t[64]; return std::to_chars(t, t + sizeof t, c * 0.5).ptr == t; }|libstdc++.a(floating_to_chars.o)|Apache-2.0 OR BSL-1.0|Copyright 2018 Ulf Adams
std::map|#include <map>\nint main(int c, char **) { std::map<int, int> m; m[c] = 1; return m.size() != 1; }|libstdc++.a(tree.o)|LicenseRef-HP|Hewlett-Packard Company
std::list|#include <list>\nint main(int c, char **) { std::list<int> l; l.push_back(c); l.reverse(); return l.size() != 1; }|libstdc++.a(list.o)|LicenseRef-SGI|Silicon Graphics Computer Systems, Inc.
<regex>|#include <regex>\nint main(int c, char **v) { return std::regex_match(v[0], std::regex("a+b")) ? c : 0; }|libstdc++.a(tree.o)|LicenseRef-SGI|Silicon Graphics Computer Systems, Inc.
__float128|int main(int c, char **) { __float128 x = c; x = x * x / 3; return x > 1 ? 0 : (int)x; }|libgcc.a(divtf3.o)|LGPL-2.1-or-later WITH LicenseRef-glibc-soft-fp-exception|
iostreams|#include <iostream>\nint main(int c, char **) { std::cout << c << std::endl; return 0; }|libstdc++.a(ios_init.o)|GPL-3.0-or-later WITH GCC-exception-3.1|
std::filesystem|#include <filesystem>\nint main(int, char **v) { return !std::filesystem::exists(std::filesystem::path(v[0])); }|libstdc++.a(fs_ops.o)|GPL-3.0-or-later WITH GCC-exception-3.1|
its own code from stl_iterator.h|#include <vector>\nint main(int c, char **) { std::vector<int> v(c, c); int s = 0; for (auto i = v.rbegin(); i != v.rend(); ++i) s += *i; return s != c * c; }|libstdc++-v3/include/bits/stl_iterator.h|LicenseRef-HP AND LicenseRef-SGI|Hewlett-Packard Company
its own code from a header the table of GCC has not read|#include <valarray>\nint main(int c, char **) { std::valarray<int> v(c, 4); return v.sum() != 4 * c; }|||refused:its source libstdc++-v3/include/bits/valarray_array.h is not in the table of GCC 12.2.0'
# judge_scratch SCRATCH NAME CODE MEMBER LICENCE HOLDS: the program built
# as SCRATCH.exe, with its map, and judged; the verdict in SCRATCH.verdict,
# "ok" or "FAIL" and what to say, and what to show after a failure in
# SCRATCH.show. Run at once for every program.
judge_scratch() {
  scratch=$1 name=$2 code=$3 member=$4 licence=$5 holds=$6
  mkdir -p "$(dirname "$scratch")"
  printf '%b\n' "$code" >"$scratch.cpp"
  # Built in its folder, so that the map names the program's own object
  # as a build's own, by a relative path, with its compile command.
  compile="$triplet-g++-win32 -std=c++17 -O1 -c $scratch.cpp -o $(basename "$scratch").o"
  printf '[{"directory": "%s", "command": "%s", "file": "%s.cpp"}]\n' "$(dirname "$scratch")" "$compile" "$scratch" \
    >"$(dirname "$scratch")/compile_commands.json"
  if ! (cd "$(dirname "$scratch")" && object=$(basename "$scratch").o && $compile &&
    "$triplet-g++-win32" -static "$object" -o "$scratch.exe" -Wl,-Map,"$scratch.map") >"$scratch.show" 2>&1; then
    echo "FAIL|$name: the scratch program does not build:" >"$scratch.verdict"
    return
  fi
  case $holds in refused:*)
    if notices "$scratch.map" "$scratch.notices" 2>"$scratch.show"; then
      echo "FAIL|$name: the notices step succeeds"
    elif grep -qF "${holds#refused:}" "$scratch.show"; then
      echo "ok|$name: refused, naming ${holds#refused:}"
    else
      echo "FAIL|$name: refused without naming ${holds#refused:}:"
    fi >"$scratch.verdict"
    return
  esac
  archive=${member%%(*}
  taken=${member#*(}
  if ! all_checks "$scratch.map" "$scratch.notices" "$scratch.sbom" >"$scratch.show" 2>&1; then
    echo "FAIL|$name: the notices or the bill of materials fail a check:"
  elif groups_of "$scratch.notices" "$member" | grep -qF "$licence" &&
    { [ -z "$holds" ] || grep -qxF "    | $holds" "$scratch.notices"; } &&
    bill_covers "$scratch.sbom" "$archive" "${taken%)}" "$licence"; then
    echo "ok|$name: released, $member under $licence${holds:+ with its notice}, every check passing"
  else
    echo "FAIL|$name: $member not under $licence${holds:+ with \"$holds\"} in the notices and the bill of materials"
  fi >"$scratch.verdict"
}
number=0
while IFS='|' read -r name code member licence holds; do
  number=$((number + 1))
  judge_scratch "$work/scratch$number/program" "$name" "$code" "$member" "$licence" "$holds" &
done <<EOF
$scratch_programs
EOF
wait
number=0
while IFS='|' read -r name rest; do
  number=$((number + 1))
  IFS='|' read -r verdict said <"$work/scratch$number/program.verdict" || verdict="FAIL" said="$name: not judged"
  if [ "$verdict" = ok ]; then pass "$said"; else fail "$said"; cat "$work/scratch$number/program.show"; fi
done <<EOF
$scratch_programs
EOF

# Maps the steps must refuse, naming what they cannot place, and writing
# nothing; and maps whose extra member the notices must then show, under
# the licence given (and not under the one after "!"), and whose steps'
# output passes every check.
# name | extra map line [for the symbol it was taken for] | what the steps say, or shown: what the notices show
gcc_lib=/usr/lib/gcc/$triplet/12-win32
mingw_lib=/usr/$triplet/lib
while IFS='|' read -r name member expected; do
  [ -n "$name" ] || continue
  symbol=something
  case $member in *" for "*) symbol=${member##* for } member=${member% for *} ;; esac
  sed "/^Archive member included to satisfy reference/a\\
$member\\
                              main.o ($symbol)" "$map" >"$work/tampered.map"
  rm -f "$work/tampered.notices" "$work/tampered.sbom"
  case $expected in shown:*)
    shown=${expected#shown:} absent=
    case $shown in *!*) absent=${shown#*!} shown=${shown%!*} ;; esac
    # A release made from this map, with the build's notices, would not match.
    if all_checks "$work/tampered.map" "$work/tampered.notices" "$work/tampered.sbom" >"$work/tampered.out" 2>&1 &&
      groups_of "$work/tampered.notices" "$(basename "${member%%(*}")(${member#*(}" >"$work/tampered.groups" &&
      grep -qF "  $shown (" "$work/tampered.groups" &&
      { [ -z "$absent" ] || ! grep -qF "  $absent (" "$work/tampered.groups"; } &&
      ! same_notices "$work/tampered.notices" >/dev/null; then
      pass "$name: the notices from this map show it under $shown${absent:+ and not $absent}, every check passes, and the build's own notices do not match them"
    else
      fail "$name: the notices from this map do not show it under $shown${absent:+ alone, without $absent}, or fail a check, or match the build's own"
      cat "$work/tampered.out"
    fi
    continue
  esac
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
a member whose source states terms the table has not read|$mingw_lib/libmingwex.a(${crt}_libmingwex_a-getopt.o)|${crt}_libmingwex_a-getopt.o): its source mingw-w64-crt/misc/getopt.c states terms not yet read
an object of the program's own that no compile command made|CMakeFiles/logonsid.dir/objects.a(made-up.cpp.obj)|objects.a(made-up.cpp.obj): no compile command
a member of mingw-w64 whose source is not in its tree|$mingw_lib/libmingwex.a(${crt}_libmingwex_a-made-up.o)|${crt}_libmingwex_a-made-up.o
a member of GCC's package that the table does not know|$gcc_lib/libssp.a(ssp.o)|libssp.a(ssp.o): not in the table
a member of a GCC archive that the table does not know|$gcc_lib/libstdc++.a(made-up.o)|libstdc++.a(made-up.o): not in the table
a member of GCC's runtime the notices did not show|$gcc_lib/libgcc.a(_muldi3.o)|shown:GPL-3.0-or-later WITH GCC-exception-3.1
a soft-fp member, under a licence SPDX does not list|$gcc_lib/libgcc.a(addtf3.o)|shown:LGPL-2.1-or-later WITH LicenseRef-glibc-soft-fp-exception
a member whose source states nothing (it includes libgcc2.c): by Debian's rule for GCC's runtime|$gcc_lib/libgcc.a(_divhc3.o)|shown:GPL-3.0-or-later WITH GCC-exception-3.1
of two members of one name (strtof.o), the one taken for __mingw_strtof, which defines it: gdtoa's, under Lucent's notice|$mingw_lib/libmingwex.a(${crt}_libmingwex_a-strtof.o) for __mingw_strtof|shown:LicenseRef-Lucent
the other, taken for strtof: stdio's, in the public domain, without gdtoa's licence|$mingw_lib/libmingwex.a(${crt}_libmingwex_a-strtof.o) for strtof|shown:LicenseRef-public-domain!LicenseRef-Lucent
EOF

# Tampered files the checks must refuse: sed EXPRESSION, awk PROGRAM, or
# json CODE (edit_json.py).
# Every row's check runs at once with the others'; the verdicts are read in
# the table's order.
# name | file | how | the check that must fail
rows=0
while IFS='|' read -r name file how checker; do
  [ -n "$name" ] || continue
  rows=$((rows + 1))
  tampered=$work/tampered$rows.$file
  case $how in
    sed\ *) sed "${how#sed }" "$work/$file" >"$tampered" ;;
    awk\ *) awk "${how#awk }" "$work/$file" >"$tampered" ;;
    json\ *) "$here/edit_json.py" "$work/$file" "$tampered" "${how#json }" ;;
  esac
  printf '%s|%s\n' "$name" "$checker" >"$work/tampered$rows.row"
  if cmp -s "$work/$file" "$tampered"; then
    echo unchanged >"$work/tampered$rows.verdict"
  else
    { if $checker "$tampered" >"$work/tampered$rows.out" 2>&1; then echo passes; else echo refuses; fi; } \
      >"$work/tampered$rows.verdict" &
  fi
done <<'EOF'
notices lacking a component the map shows|NOTICES|sed /^mingw-w64-.*-dev /,/^$/d|same_notices
a changed notice|NOTICES|sed s/Lucent Technologies/Lucent Technologies, Inc./|same_notices
notices lacking the first licence text by name|NOTICES|awk /^--- /{n++} n!=1|texts_with_bill
an expression that is not SPDX|sbom.json|sed 0,/"expression": "[^"]*"/s//"expression": "expat and nonsense ((("/|sbom_valid
a purl that is not one|sbom.json|sed 0,/"purl": "[^"]*"/s//"purl": "not a purl"/|sbom_valid
a file that is not CycloneDX 1.6|sbom.json|sed s/"SHA-256"/"SHA-999"/|sbom_valid
a version other than the installed one|sbom.json|sed s/10\.0\.0-3/10.0.0-4/|sbom_checks
a purl without the distribution|sbom.json|sed s/&distro=bookworm//|sbom_checks
an archive's licence other than its sources'|sbom.json|json part["libadvapi32.a"]["licenses"] = [{"expression": "MIT"}]|sbom_checks
an archive's licences without its import stubs'|sbom.json|json e = part["libmsvcrt.a"]["licenses"][0]; e["expression"] = e["expression"].replace(" AND ZPL-2.1", "")|sbom_checks
a package's licences other than its archives'|sbom.json|json packages[0]["licenses"] = [{"expression": "MIT"}]|sbom_checks
a LicenseRef- in an expression, where nothing defines it|sbom.json|json bom["properties"] = [p for p in bom["properties"] if not p["name"].endswith(":LicenseRef-Lucent")]|sbom_checks
a LicenseRef- defined without its text|sbom.json|json next(p for p in bom["properties"] if p["name"].endswith(":LicenseRef-Lucent"))["value"] = ""|sbom_checks
a LicenseRef- defined that no licence names|sbom.json|json bom["properties"].append({"name": "logonsid:licence-text:LicenseRef-unnamed", "value": "A text."})|sbom_checks
licences as a list, not one expression|sbom.json|json part["libgcc.a"]["licenses"] = [{"license": {"name": "GPL-3.0-or-later WITH GCC-exception-3.1"}}]|sbom_checks
an exception SPDX does not list after WITH|sbom.json|json part["libgcc.a"]["licenses"] = [{"expression": "GPL-3.0-or-later WITH LicenseRef-Lucent"}]|sbom_checks
a purl other than packageurl-js writes it|sbom.json|sed s/g%2B%2B/g++/g|sbom_valid
logonsid without its purl|sbom.json|json bom["metadata"]["component"].pop("purl")|sbom_checks
logonsid under zlib alone, without what its headers state|sbom.json|json bom["metadata"]["component"]["licenses"] = [{"expression": "Zlib"}]|sbom_checks
an executable's purl at another version|sbom.json|json e = bom["components"][0]; e["purl"] = e["purl"].replace("@1.0.0.33333", "@1.0.0.33334")|sbom_checks
an archive's SHA-256 other than its file's|sbom.json|json part["libgcc.a"]["hashes"][0]["content"] = "0" * 64|sbom_checks
an archive's purl naming another file|sbom.json|json p = part["libmingw32.a"]; p["purl"] = p["purl"].replace("libmingw32.a", "libmingwex.a")|sbom_checks
a member's SHA-256 other than its bytes'|sbom.json|json part["libmingwex.a"]["components"][0]["hashes"][0]["content"] = "0" * 64|sbom_checks
a member without an identifier|sbom.json|json part["libgcc.a"]["components"][0].pop("hashes")|sbom_checks
a GCC member under a licence other than its row's|sbom.json|json part["libstdc++.a"]["components"][0]["licenses"] = [{"expression": "MIT"}]|sbom_checks
a component without a supplier|sbom.json|json packages[0].pop("supplier")|sbom_checks
an archive's component without a supplier|sbom.json|json part["libgcc.a"].pop("supplier")|sbom_checks
an executable without a supplier|sbom.json|json bom["components"][0].pop("supplier")|sbom_checks
a supplier other than Debian with the maintainer|sbom.json|json packages[0]["supplier"]["contact"][0]["email"] = "someone@example.org"|sbom_checks
two components with one purl|sbom.json|json c = copy.deepcopy(packages[0]); c["bom-ref"] += "#again"; bom["components"].append(c); bom["dependencies"].append({"ref": c["bom-ref"]})|sbom_checks
no author|sbom.json|json bom["metadata"].pop("authors")|sbom_checks
no tool|sbom.json|json bom["metadata"].pop("tools")|sbom_checks
an executable not depending on a package it takes from|sbom.json|json d = next(d for d in bom["dependencies"] if d["ref"].endswith("logonsid.exe")); d["dependsOn"].pop()|sbom_checks
EOF
wait
row=0
while [ "$row" -lt "$rows" ]; do
  row=$((row + 1))
  IFS='|' read -r name checker <"$work/tampered$row.row"
  case $(cat "$work/tampered$row.verdict") in
    unchanged) fail "$name: the tampering changed nothing" ;;
    passes) fail "$name: $checker passes it" ;;
    *) pass "$name: $checker refuses it" ;;
  esac
done

# Installed versions other than those the tables were read from: the steps
# refuse, naming both. dpkg-query is a double that edits the real one's
# output with a sed expression.
# name | sed expression for the installed versions | the installed one, as named | the table's
mkdir -p "$work/doubles"
real_dpkg_query=$(command -v dpkg-query)
cat >"$work/doubles/dpkg-query" <<EOF
#!/bin/sh
# dpkg-query as installed, its output edited by \$VERSION_EDIT
output=\$("$real_dpkg_query" "\$@"); status=\$?
printf '%s\\n' "\$output" | sed "\$VERSION_EDIT"
exit \$status
EOF
chmod +x "$work/doubles/dpkg-query"
while IFS='|' read -r name edit installed read_from; do
  for step in notices sbom; do
    rm -f "$work/version.$step"
    if PATH=$work/doubles:$PATH VERSION_EDIT=$edit $step "$map" "$work/version.$step" 2>"$work/version.err"; then
      fail "$name: write-$step succeeds"
    elif grep -qF "$installed" "$work/version.err" && grep -qF "$read_from" "$work/version.err" &&
      [ ! -e "$work/version.$step" ]; then
      pass "$name: write-$step fails, naming both versions"
    else
      fail "$name: write-$step fails without naming $installed and $read_from, or leaves a file:"; cat "$work/version.err"
    fi
  done
done <<'EOF'
GCC 13.2.0 installed, GCC's table read from 12.2.0|s/\t12\.2\.0-/\t13.2.0-/|GCC 13.2.0 is installed|from GCC 12.2.0's sources
mingw-w64 11.0.1 installed, its table read from 10.0.0|s/\t10\.0\.0-/\t11.0.1-/|mingw-w64 11.0.1 is installed|from mingw-w64 10.0.0's sources
EOF

# Tables whose rows say other than their sources, in a copy of the release
# steps: the notices step cannot tell, and the check against the sources
# must refuse the notices it writes. Maps: the build's, or a scratch
# program's (its number in the table above).
# name | table (scripts/release/) | sed expression | map
while IFS='|' read -r name table edit scratch; do
  rm -rf "$work/scripts" && cp -R "$source/scripts" "$work/scripts" && sed -i "$edit" "$work/scripts/release/$table"
  taken=$map
  [ -z "$scratch" ] || taken=$work/scratch$scratch/program.map
  if cmp -s "$source/scripts/release/$table" "$work/scripts/release/$table"; then
    fail "$name: the tampering changed nothing"
  elif ! "$work/scripts/release/write-notices" "$work/table.notices" 1.0.0.33333 "$arch/logonsid.exe=$taken" 2>"$work/table.err"; then
    fail "$name: the notices step fails:"; cat "$work/table.err"
  elif sources_agree "$work/table.notices" >"$work/table.out" 2>&1; then
    fail "$name: the check against the sources passes the notices"
  else
    pass "$name: the check against the sources refuses the notices"
  fi
done <<'EOF'
cinitexe.c, which states nothing, as public domain, as Debian's copyright file has it|mingw_w64_sources.py|s#^mingw-w64-crt/crt/cinitexe.c none$#mingw-w64-crt/crt/cinitexe.c public-domain#|
winnt.h, which names only DISCLAIMER, as public domain|mingw_w64_sources.py|s#^mingw-w64-headers/include/winnt.h DISCLAIMER$#mingw-w64-headers/include/winnt.h public-domain#|
acrt_iob_func.c, public domain by its own words, under the ZPL|mingw_w64_sources.py|s#^mingw-w64-crt/stdio/acrt_iob_func.c public-domain$#mingw-w64-crt/stdio/acrt_iob_func.c none#|
mingw_pformat.c under Keith Marshall's terms alone, without Lucent's|mingw_w64_sources.py|s#^mingw-w64-crt/stdio/mingw_pformat.c Keith-Marshall,Lucent .*#mingw-w64-crt/stdio/mingw_pformat.c Keith-Marshall#|
kernel32's definition files, which state nothing, as public domain|mingw_w64_sources.py|s#^\(mingw-w64-crt/lib[-a-z0-9]*/kernel32\.def[.in]*\) none$#\1 public-domain#|
the ZPL's text without its opening lines|mingw_w64_sources.py|/^With exception of certain parts/,/^Zope Public License (ZPL) Version 2.1.$/d|
a gdtoa file's copyright line other than its own|mingw_w64_sources.py|s#^\(mingw-w64-crt/gdtoa/dmisc.c Lucent . \)1998 by#\11998-2001 by#|
longlong.h under GCC's runtime licence alone|gcc_runtime.py|s#^include/longlong.h glibc -#include/longlong.h runtime -#|
tree.cc under GCC's runtime licence alone, without HP's and SGI's notices|gcc_runtime.py|s#^\(libstdc++-v3/src/c++98/tree.cc\) runtime,HP,SGI SGI-1996 HP-1994#\1 runtime -#|3
list.cc with HP's notice, not as the source words it|gcc_runtime.py|s#Hewlett-Packard Company makes no#Hewlett-Packard makes no#|4
stl_iterator.h, which gave the program's own code, under GCC's runtime licence alone|gcc_runtime.py|s#^\(libstdc++-v3/include/bits/stl_iterator.h\) runtime,HP,SGI HP-1994 SGI-1996-1998#\1 runtime -#|9
EOF

check "the rules read a made-up table as its rows say" "$here/check_rules.py"

# The documents the release ships, as collect-documents copies them: each
# states its licence inside the release, and the text of each licence so
# named is there, 0BSD's for the examples among them. Then sources it must
# refuse: a linked file without a statement, a licence without its text, a
# link with a fragment to no file, a shipped document linking to a file not
# shipped.
documents() { rm -rf "$2" && mkdir -p "$2" && "$steps/collect-documents" "$1" "$2"; }
# stated FOLDER: every file names its licence, and each named licence has its text
stated() {
  status=0
  for file in $(cd "$1" && find . -type f ! -name '*.license' ! -path './LICENSES/*' ! -name LICENSE | sort); do
    statement=$1/$file
    [ -f "$statement.license" ] && statement=$statement.license
    names=$(sed -n 's/^.*SPDX-License-Identifier:[[:space:]]*\([A-Za-z0-9.+-]*\).*$/\1/p' "$statement")
    [ -n "$names" ] || { echo "$file states no licence"; status=1; }
    for name in $names; do
      [ -s "$1/LICENSES/$name.txt" ] || { echo "$file: no text of $name"; status=1; }
    done
  done
  return $status
}
zero_bsd="Permission to use, copy, modify, and/or distribute this software for any purpose with or without fee is hereby granted."
if documents "$source" "$work/documents" 2>"$work/documents.err"; then
  check "every document the release ships states its licence, and each licence's text is with them" stated "$work/documents"
  tr -s ' \n' '  ' <"$work/documents/LICENSES/0BSD.txt" | grep -qF "$zero_bsd" &&
    grep -rlq 'SPDX-License-Identifier: 0BSD' "$work/documents/examples" &&
    pass "the release's text files hold 0BSD's wording, beside the examples under it" ||
    fail "the release's text files lack 0BSD's wording, or no example is under 0BSD"
  # name | file of a copy of the documents | sed expression | what collect-documents says
  while IFS='|' read -r name file expression expected; do
    rm -rf "$work/bare" && cp -R "$work/documents" "$work/bare" && sed -i "$expression" "$work/bare/$file"
    if documents "$work/bare" "$work/bare.out" 2>"$work/bare.err"; then
      fail "$name: collect-documents succeeds"
    elif grep -qF "$expected" "$work/bare.err"; then
      pass "$name: collect-documents fails, naming $expected"
    else
      fail "$name: collect-documents fails without naming $expected:"; cat "$work/bare.err"
    fi
  done <<'EOF'
a picture whose licence is not stated beside it|docs/error-box.png.license|/SPDX-License-Identifier/d|docs/error-box.png states no licence
an example under a licence whose text is not there|examples/bootstrap_parent.cpp|s/SPDX-License-Identifier: 0BSD/SPDX-License-Identifier: MIT/|the licence MIT, which has no text
a link, with a fragment, to a file that is not there|README.md|$a [Its parts](docs/design.md#its-parts)|README.md links to docs/design.md, which is not a file
EOF
  # A document shipped because a shipped one links to it, linking to a file
  # that is not shipped.
  rm -rf "$work/bare" && cp -R "$work/documents" "$work/bare" &&
    printf '<!-- SPDX-License-Identifier: Zlib -->\n[How it is built](../Makefile#release)\n' >"$work/bare/docs/notes.md" &&
    echo '[Notes](docs/notes.md)' >>"$work/bare/README.md" && echo "release:" >"$work/bare/Makefile"
  if documents "$work/bare" "$work/bare.out" 2>"$work/bare.err"; then
    fail "a shipped document linking to a file not shipped: collect-documents succeeds"
  else
    grep -qF "docs/notes.md, which the release ships, links to ../Makefile, which it does not ship" "$work/bare.err" &&
      pass "a shipped document linking to a file not shipped: collect-documents fails, naming both" ||
      { fail "a shipped document linking to a file not shipped:"; cat "$work/bare.err"; }
  fi
else
  fail "collect-documents fails on the checkout:"; cat "$work/documents.err"
fi

finish "the notices and the bill of materials"
