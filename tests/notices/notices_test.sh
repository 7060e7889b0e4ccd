#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The release's NOTICES and bill of materials for one executable, written
# from its linker map by the release's steps: they name every archive and
# object the map shows, they are the same bytes each time, every licence
# they name has its text in NOTICES, the bill of materials passes
# CycloneDX's validator, spdx-expression-parse and packageurl-js, and agrees
# with dpkg-query, Debian's copyright files and GCC's table. Then: a scratch
# program calling std::from_chars and std::to_chars; one table of maps the
# steps must refuse or that change the notices; one of tampered files the
# checks must refuse; a made-up DEP-5 file; and the licences of the
# documents the release ships.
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
# the check against Debian and GCC's table
sbom_valid() { node "$here/validate_sbom.js" "$validators" "$1" >"$1.purls"; }
sbom_checks() { sbom_valid "$1" && "$here/check_sbom.py" "$1" "$1.purls"; }
# texts NOTICES SBOM: every licence either names has its text in NOTICES;
# texts_with_bill NOTICES: the same with the build's bill of materials
texts() { "$here/check_notices.py" "$1" "$2"; }
texts_with_bill() { texts "$1" "$work/sbom.json"; }
# same_notices NOTICES: the notices are those the build's map gives, byte for byte
same_notices() { cmp "$1" "$work/NOTICES"; }
# all_checks MAP NOTICES SBOM: the steps' output for MAP passes every check
all_checks() { notices "$1" "$2" && sbom "$1" "$3" && texts "$2" "$3" && sbom_checks "$3"; }
# group_of NOTICES MEMBER: the licence line of the group that lists MEMBER
group_of() {
  awk -v member="$2" '/^  [^ ]/ { group = $0 } index($0, member) { print group; exit }' "$1"
}
# bill_covers SBOM ARCHIVE MEMBER EXPRESSION: the bill's component for
# ARCHIVE, whose members include ARCHIVE(MEMBER), has every AND-term of
# EXPRESSION among its licences' terms
bill_covers() {
  /usr/bin/python3 -B -c '
import json, sys
sys.path.insert(0, sys.argv[1])
from linked_components import expression_terms
bom = json.load(open(sys.argv[2]))
archive, member, expression = sys.argv[3:]
for package in bom["components"]:
    for part in package.get("components", []):
        members = " ".join(p["value"] for p in part["properties"] if p["name"].startswith("logonsid:members:"))
        if part["name"] == archive and "%s(%s)" % (archive, member) in members.split():
            terms = set()
            for licence in part["licenses"]:
                given = licence.get("license", {})
                terms |= set(expression_terms([licence.get("expression") or given.get("id") or given["name"]]))
            sys.exit(0 if set(expression_terms([expression])) <= terms else 1)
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
check "the bill of materials validates and agrees with Debian's packages and GCC's table" sbom_checks "$work/sbom.json"
# Two executables taking from the same packages (this map twice): one
# component for each package, naming what each executable took.
"$steps/write-sbom" "$work/twice.json" 1.0.0.33333 "$commit" 1797000000 "x86/logonsid.exe" "$map" "$digest" \
  "x64/logonsid.exe" "$map" "$digest" >"$work/twice.out" 2>&1 && sbom_checks "$work/twice.json" >>"$work/twice.out" 2>&1 &&
  [ "$(grep -c '"name": "logonsid:members:x64/logonsid.exe"' "$work/twice.json")" -gt 0 ] &&
  pass "a bill of two executables taking from the same packages has one component for each package, and passes" ||
  { fail "a bill of two executables taking from the same packages fails its checks:"; cat "$work/twice.out"; }
# mingw-w64's members by their own sources (DWARF 5's file entry 0), its
# import stubs by the definition files as mingw-w64 names them.
if grep -q '^[^ ]*libmingwex\.a([^)]*-mingw_pformatw\.o)' "$map"; then
  group_of "$work/NOTICES" "mingw-w64-crt/stdio/mingw_pformatw.c" | grep -q . &&
    pass "mingw_pformatw.o is credited for its own source, mingw_pformatw.c, as well as mingw_pformat.c" ||
    fail "the notices do not name mingw_pformatw.c, the source of mingw_pformatw.o"
fi
grep -qF "mingw-w64-crt/lib-common/kernel32.def.in" "$work/NOTICES" &&
  pass "the import stubs name the definition files as mingw-w64's sources do" ||
  fail "the notices do not name mingw-w64-crt/lib-common/kernel32.def.in for libkernel32.a's stubs"
demangler="GPL-2.0-or-later WITH GCC-exception-2.0"
group_of "$work/NOTICES" "libstdc++.a(cp-demangle.o)" | grep -qF "  $demangler (" &&
  bill_covers "$work/sbom.json" libstdc++.a cp-demangle.o "$demangler" &&
  pass "cp-demangle.o is under libiberty's licence in the notices and the bill of materials" ||
  fail "cp-demangle.o is not under $demangler in the notices, or not in the bill of materials"

# A scratch program calling std::from_chars and std::to_chars, built as the
# shipped program is (the win32 thread model, statically): the steps credit
# fast_float and Ryu with their notices and licences, and every check passes.
cat >"$work/scratch.cpp" <<'EOF'
#include <charconv>
#include <cstdio>
int main(int argc, char **argv) {
  double value = 0;
  std::from_chars(argv[0], argv[0] + argc, value);
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  std::fwrite(text, 1, result.ptr - text, stdout);
  return 0;
}
EOF
if ! (cd "$work" && "$triplet-g++-win32" -std=c++17 -c scratch.cpp -o scratch.o &&
  "$triplet-g++-win32" -static scratch.o -o scratch.exe -Wl,-Map,scratch.map); then
  fail "the scratch program does not build"
elif ! all_checks "$work/scratch.map" "$work/scratch.notices" "$work/scratch.sbom" >"$work/scratch.out" 2>&1; then
  fail "the scratch program's notices or bill of materials fail:"; cat "$work/scratch.out"
else
  pass "the scratch program's notices and bill of materials pass every check"
  # what | member | its licence | what the notices must also hold
  while IFS='|' read -r what member licence holds; do
    if group_of "$work/scratch.notices" "libstdc++.a($member)" | grep -qF "  $licence (" &&
      grep -qF "$holds" "$work/scratch.notices" &&
      bill_covers "$work/scratch.sbom" libstdc++.a "$member" "$licence"; then
      pass "std::$what: $member credited under $licence, with its notice"
    else
      fail "std::$what: $member not credited under $licence with \"$holds\" in the notices and the bill of materials"
    fi
  done <<'EOF'
from_chars|floating_from_chars.o|GPL-3.0-or-later WITH GCC-exception-3.1 AND MIT|    | Copyright (c) 2021 The fast_float authors
to_chars|floating_to_chars.o|GPL-3.0-or-later WITH GCC-exception-3.1 AND (Apache-2.0 OR BSL-1.0)|    | Copyright 2018 Ulf Adams
EOF
fi

# Maps the steps must refuse, naming what they cannot place, and writing
# nothing; and maps whose extra member the notices must then show, under
# the licence given, and whose steps' output passes every check.
# name | extra map line | what the steps say, or shown: what the notices show
case $triplet in i686-*) crt=lib32 ;; *) crt=lib64 ;; esac
gcc_lib=/usr/lib/gcc/$triplet/12-win32
mingw_lib=/usr/$triplet/lib
while IFS='|' read -r name member expected; do
  [ -n "$name" ] || continue
  sed "/^Archive member included to satisfy reference/a\\
$member\\
                              main.o (something)" "$map" >"$work/tampered.map"
  rm -f "$work/tampered.notices" "$work/tampered.sbom"
  case $expected in shown:*)
    # A release made from this map, with the build's notices, would not match.
    if all_checks "$work/tampered.map" "$work/tampered.notices" "$work/tampered.sbom" >"$work/tampered.out" 2>&1 &&
      group_of "$work/tampered.notices" "$(basename "${member%%(*}")(${member#*(}" | grep -qF "  ${expected#shown:} (" &&
      ! same_notices "$work/tampered.notices" >/dev/null; then
      pass "$name: the notices from this map show it under ${expected#shown:}, every check passes, and the build's own notices do not match them"
    else
      fail "$name: the notices from this map do not show it under ${expected#shown:}, or fail a check, or match the build's own"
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
a member whose licence has no SPDX name here|$mingw_lib/libmingwex.a(${crt}_libmingwex_a-getopt.o)|${crt}_libmingwex_a-getopt.o
a member of GCC's package that the table does not know|$gcc_lib/libssp.a(ssp.o)|libssp.a(ssp.o): not in the table
a member of a GCC archive that the table does not know|$gcc_lib/libstdc++.a(made-up.o)|libstdc++.a(made-up.o): not in the table
a member of GCC's runtime the notices did not show|$gcc_lib/libgcc.a(_muldi3.o)|shown:GPL-3.0-or-later WITH GCC-exception-3.1
a soft-fp member, under a licence SPDX does not list|$gcc_lib/libgcc.a(addtf3.o)|shown:LGPL-2.1-or-later WITH LicenseRef-glibc-soft-fp-exception
EOF

# Tampered files the checks must refuse: sed EXPRESSION, awk PROGRAM, or
# json CODE (edit_json.py).
# name | file | how | the check that must fail
while IFS='|' read -r name file how checker; do
  [ -n "$name" ] || continue
  case $how in
    sed\ *) sed "${how#sed }" "$work/$file" >"$work/tampered.$file" ;;
    awk\ *) awk "${how#awk }" "$work/$file" >"$work/tampered.$file" ;;
    json\ *) "$here/edit_json.py" "$work/$file" "$work/tampered.$file" "${how#json }" ;;
  esac
  if cmp -s "$work/$file" "$work/tampered.$file"; then
    fail "$name: the tampering changed nothing"
  elif $checker "$work/tampered.$file" >"$work/tampered.out" 2>&1; then
    fail "$name: $checker passes it"
  else
    pass "$name: $checker refuses it"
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
an archive's licences without its import stubs'|sbom.json|json l = part["libmsvcrt.a"]["licenses"]; l.remove({"license": {"id": "ZPL-2.1"}})|sbom_checks
a package's licences other than its archives'|sbom.json|json packages[0]["licenses"] = [{"expression": "MIT"}]|sbom_checks
a LicenseRef- in an expression, where nothing defines it|sbom.json|json part["libmingwex.a"]["licenses"] = [{"expression": " AND ".join(l["license"].get("id") or l["license"]["name"] for l in part["libmingwex.a"]["licenses"])}]|sbom_checks
a licence named without its text|sbom.json|json next(l for l in part["libmingwex.a"]["licenses"] if "name" in l["license"])["license"].pop("text")|sbom_checks
a component without a supplier|sbom.json|json packages[0].pop("supplier")|sbom_checks
an archive's component without a supplier|sbom.json|json part["libgcc.a"].pop("supplier")|sbom_checks
an executable without a supplier|sbom.json|json bom["components"][0].pop("supplier")|sbom_checks
a supplier other than Debian with the maintainer|sbom.json|json packages[0]["supplier"]["contact"][0]["email"] = "someone@example.org"|sbom_checks
two components with one purl|sbom.json|json c = copy.deepcopy(packages[0]); c["bom-ref"] += "#again"; bom["components"].append(c); bom["dependencies"].append({"ref": c["bom-ref"]})|sbom_checks
no author|sbom.json|json bom["metadata"].pop("authors")|sbom_checks
no tool|sbom.json|json bom["metadata"].pop("tools")|sbom_checks
an executable not depending on a package it takes from|sbom.json|json d = next(d for d in bom["dependencies"] if d["ref"].endswith("logonsid.exe")); d["dependsOn"].pop()|sbom_checks
EOF

check "a file two paragraphs of a DEP-5 file name is credited with both, under the last one's licence" \
  "$here/check_paragraphs.py"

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
