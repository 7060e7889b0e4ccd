#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# extract_snippets.py on the guide as it is, which it must take whole, and
# on copies of it with one mark made wrong, each of which it must refuse,
# saying why: so that a snippet the test would leave out, or take with the
# wrong path, fails instead.
# Usage: extract_snippets_test.sh ENVIRONMENT-FILE   (source; work: a folder of its own)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"
extract="$(dirname "$0")/extract_snippets.py"
guide="$source/docs/integration.md"
rm -rf "$work"
mkdir -p "$work"

if python3 "$extract" "$guide" "$work/whole" >"$work/list" 2>&1; then
  # Every fenced block that follows a mark is taken: as many files as marks.
  marks=$(grep -c '^<!-- \(snippet\|build\|run\) ' "$guide")
  taken=$(find "$work/whole" -type f | wc -l)
  [ "$marks" -eq "$taken" ] && pass "the guide as it is: $taken blocks, one for each mark ($(cut -f1 "$work/list" | tr '\n' ' '))" ||
    fail "the guide as it is: $taken blocks for $marks marks"
else
  fail "the guide as it is is refused:"
  cat "$work/list"
fi

# SED SCRIPT (extended)~WHAT THE REFUSAL MUST SAY~ROW
while IFS='~' read -r script expected row; do
  sed -E "$script" "$guide" >"$work/tampered.md"
  if cmp -s "$guide" "$work/tampered.md"; then
    fail "$row: the tampering changed nothing"
  elif python3 "$extract" "$work/tampered.md" "$work/tampered" >"$work/out" 2>&1; then
    fail "$row: taken"
  elif grep -qF -- "$expected" "$work/out"; then
    pass "$row: refused, saying '$expected'"
  else
    fail "$row: refused, but not saying '$expected': $(cat "$work/out")"
  fi
done <<'ROWS'
/^<!-- build setup.nsi -->$/,/^```$/d~setup.nsi has no build~a snippet without its build line
/^<!-- run bootstrap.cpp -->$/,/^```$/d~bootstrap.cpp has no run~a snippet without its run line
s/^<!-- snippet setup.iss, program .*/<!-- snippet setup.iss -->/~names the program's path~a snippet that names no program's path
s/^(  File .*)$/\1\n  File "\/oname=$PLUGINSDIR\\copy.exe" "x86\\logonsid.exe"/~2 times, not once~a snippet that holds its program's path twice
s/"x86\\logonsid.exe"; DestName/"x64\\logonsid.exe"; DestName/~0 times, not once~a snippet that no longer holds its program's path
/^<!-- run setup.nsi -->$/{n;d}~not followed by a fenced block~a mark without its block
s/^<!-- build setup.iss -->$/<!-- build setup.nsi -->/~a second build for setup.nsi~two build lines for one snippet
/^<!-- snippet bootstrap.cpp, /d~a fenced block with no mark before it~a snippet left unmarked
s/^<!-- snippet bootstrap.cpp, program /<!-- snippet bootstrap.cpp program /~not a mark of the form~a mark misspelt
ROWS
finish "extract_snippets.py on tampered copies"
