#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Each library for parents states its time limit, read bound, ended code and
# statuses once; the guide, how the libraries work (parents.md), the README
# and the examples write them out for their readers. Every library must state each once, the libraries must agree
# on the limit, the bound and the code, every copy of these in the documents
# and the examples must be the libraries', and the guide's table of the
# libraries' statuses must give each library's statuses. Each failure names
# the file and the line.
# Usage: check_facts.sh ENVIRONMENT-FILE   (source; work: a folder of its own)
set -eu
. "$1"
. "$(dirname "$0")/../support/checks.sh"
cd "$source"

# The libraries, one a line: the column of the guide's table of statuses,
# the file, and the form its statements take:
#   cpp     constexpr TYPE kLogonSidCamelName = DECIMAL;  and, in the enum,
#           kLogonSidCamelName = DECIMAL,
#   define  !define LOGONSID_SNAKE_NAME DECIMAL  (NSIS's), alone on its
#           line, indented or not
#   pascal  LogonSidCamelName = DECIMAL;  (Inno Setup's constants) and
#           #define LOGONSID_SNAKE_NAME DECIMAL  (its preprocessor's)
# Both name a fact as its NAME in capitals and underscores: TIME_LIMIT_MS,
# READ_BOUND, ENDED_EXIT_CODE, and the statuses LEARNT, TOLD, TIMED_OUT,
# NO_REPORT, UNFINISHED, UNWATCHED.
libraries='C++|examples/learn_logon_sid.h|cpp
NSIS|examples/nsis/LogonSid.nsh|define
Inno Setup|examples/inno/LogonSid.isi|pascal'
facts='TIME_LIMIT_MS READ_BOUND ENDED_EXIT_CODE'
statuses='LEARNT TOLD TIMED_OUT NO_REPORT UNFINISHED UNWATCHED'
guide=docs/integration.md
# How the libraries work, and writing a parent of your own: the guide's
# second part, read as the guide is
parents=docs/parents.md

# statements FILE FORM: LINE NAME VALUE for each statement of the library
statements() {
  case $2 in
    cpp)
      grep -nE '^[[:space:]]*(constexpr [A-Z]+ )?kLogonSid[A-Za-z]+ = [0-9]+[;,]' "$1" |
        sed -E 's/^([0-9]+):[[:space:]]*(constexpr [A-Z]+ )?kLogonSid([A-Za-z]+) = ([0-9]+).*/\1 \3 \4/' |
        while read -r line name value; do
          printf '%s %s %s\n' "$line" "$(printf '%s' "$name" | sed -E 's/([a-z0-9])([A-Z])/\1_\2/g' | tr a-z A-Z)" "$value"
        done
      ;;
    define)
      grep -nE '^[[:space:]]*!define LOGONSID_[A-Z_]+ [0-9]+[[:space:]]*(;.*)?$' "$1" |
        sed -E 's/^([0-9]+):[[:space:]]*!define LOGONSID_([A-Z_]+) ([0-9]+).*/\1 \2 \3/'
      ;;
    pascal)
      grep -nE '^[[:space:]]*#define LOGONSID_[A-Z_]+ [0-9]+[[:space:]]*$' "$1" |
        sed -E 's/^([0-9]+):[[:space:]]*#define LOGONSID_([A-Z_]+) ([0-9]+).*/\1 \2 \3/'
      grep -nE '^[[:space:]]*LogonSid[A-Za-z]+ = [0-9]+;' "$1" |
        sed -E 's/^([0-9]+):[[:space:]]*LogonSid([A-Za-z]+) = ([0-9]+).*/\1 \2 \3/' |
        while read -r line name value; do
          printf '%s %s %s\n' "$line" "$(printf '%s' "$name" | sed -E 's/([a-z0-9])([A-Z])/\1_\2/g' | tr a-z A-Z)" "$value"
        done
      ;;
  esac
}

# copies: FILE:LINE NAME VALUE for each copy of a fact in the README, the
# guide, its second part and the examples, in the forms they take: a number of minutes, of
# 1000 ms or more, of KiB, of 1000 bytes or more, an exit code, a fact's
# name in any library's spelling (kLogonSidReadBound, LOGONSID_READ_BOUND,
# LogonSidReadBound) and its number ("NAME 4096", "NAME = 4096"), or the
# number and the name ("258, the C++ library's kLogonSidEndedExitCode")
copies() {
  find README.md "$guide" "$parents" examples -type f | sort | while read -r file; do
    # A number of minutes in words counts as one in digits.
    sed -E 's/\b[Oo]ne (minutes?)/1 \1/g; s/\b[Tt]wo (minutes)/2 \1/g; s/\b[Tt]hree (minutes)/3 \1/g;
      s/\b[Ff]our (minutes)/4 \1/g; s/\b[Ff]ive (minutes)/5 \1/g; s/\b[Tt]en (minutes)/10 \1/g' "$file" |
    grep -noiE '[0-9]+ minutes?|[0-9]{4,} ?ms\b|[0-9]+ KiB|[0-9]{4,} bytes|exit code [0-9]+|(TIME_?LIMIT_?MS|READ_?BOUND|ENDED_?EXIT_?CODE)( = | |=)[0-9]+|[0-9]+, the [^0-9]{0,30}(TIME_?LIMIT_?MS|READ_?BOUND|ENDED_?EXIT_?CODE)' |
      while IFS=: read -r line text; do
      number=$(printf '%s' "$text" | grep -oE '[0-9]+' | head -n 1)
      case $text in
        *[Mm]inute*) printf '%s:%s TIME_LIMIT_MS %s\n' "$file" "$line" $((number * 60000)) ;;
        *[Kk][Ii][Bb]) printf '%s:%s READ_BOUND %s\n' "$file" "$line" $((number * 1024)) ;;
        *[Tt][Ii][Mm][Ee]*[Ll][Ii][Mm][Ii][Tt]*) printf '%s:%s TIME_LIMIT_MS %s\n' "$file" "$line" "$number" ;;
        *[Rr][Ee][Aa][Dd]*[Bb][Oo][Uu][Nn][Dd]*) printf '%s:%s READ_BOUND %s\n' "$file" "$line" "$number" ;;
        *[Ee][Nn][Dd][Ee][Dd]*|[Ee]xit\ code*) printf '%s:%s ENDED_EXIT_CODE %s\n' "$file" "$line" "$number" ;;
        *ms) printf '%s:%s TIME_LIMIT_MS %s\n' "$file" "$line" "$number" ;;
        *bytes) printf '%s:%s READ_BOUND %s\n' "$file" "$line" "$number" ;;
      esac
    done
  done
}

rm -rf "$work"
mkdir -p "$work"
: >"$work/stated"
: >"$work/values"
printf '%s\n' "$libraries" | while IFS='|' read -r label file form; do
  if [ ! -f "$file" ]; then
    echo "$label: its library $file is missing"
    continue
  fi
  statements "$file" "$form" | while read -r line name value; do
    printf '%s|%s|%s|%s\n' "$label" "$file:$line" "$name" "$value" >>"$work/stated"
  done
  for name in $facts $statuses; do
    count=$(grep -c "^$label|[^|]*|$name|" "$work/stated" || true)
    [ "$count" -eq 1 ] ||
      echo "$label states $name $count times, not once: $(grep "^$label|[^|]*|$name|" "$work/stated" | cut -d'|' -f2 | tr '\n' ' ')"
  done
done >"$work/once"
if [ -s "$work/once" ]; then
  fail "each library states each fact once:"
  sed 's/^/  /' "$work/once"
fi

# The libraries agree on the limit, the bound and the code: the first one's
# values are the reference.
for name in $facts; do
  reference=$(grep "^[^|]*|[^|]*|$name|" "$work/stated" | head -n 1)
  value=$(printf '%s' "$reference" | cut -d'|' -f4)
  [ -n "$value" ] || continue
  printf '%s %s\n' "$name" "$value" >>"$work/values"
  grep "^[^|]*|[^|]*|$name|" "$work/stated" | while IFS='|' read -r label where _ other; do
    [ "$other" = "$value" ] || echo "$where: $label's $name is $other, not $value as in $(printf '%s' "$reference" | cut -d'|' -f2)"
  done
done >"$work/disagree"
if [ -s "$work/disagree" ]; then
  fail "the libraries disagree:"
  sed 's/^/  /' "$work/disagree"
fi

# Every copy is the libraries' value; a library's own statements are not
# copies.
copies >"$work/copies"
cut -d'|' -f2 "$work/stated" >"$work/statement_lines"
while read -r where name number; do
  grep -qxF "$where" "$work/statement_lines" && continue
  value=$(grep "^$name " "$work/values" | cut -d' ' -f2)
  [ "$number" = "$value" ] || echo "$where: $name $number, not the libraries' $value: $(sed -n "${where##*:}p" "${where%:*}" | cut -c1-120)"
done <"$work/copies" >"$work/wrong"
if [ -s "$work/wrong" ]; then
  fail "copies that are not the libraries' values:"
  sed 's/^/  /' "$work/wrong"
fi
for name in $facts; do
  found=$(grep -c "^$guide:[0-9]* $name " "$work/copies" || true)
  [ "$found" -gt 0 ] || fail "$guide writes no $name: this check found nothing to compare"
done
[ "$failures" -eq 0 ] && pass "every time limit, read bound and ended code written out is the libraries' ($(wc -l <"$work/copies") copies)"

# The guide's table of the libraries' statuses: a row for each status, named
# LOGONSID_NAME in its first cell, and a column for each library, headed by
# its label.
header=$(grep -nE '^\| outcome \|' "$guide" | head -n 1)
if [ -z "$header" ]; then
  fail "$guide has no table of the libraries' statuses (a header beginning '| outcome |')"
else
  header_line=${header%%:*}
  printf '%s\n' "$libraries" | while IFS='|' read -r label file _; do
    column=$(sed -n "${header_line}p" "$guide" | awk -F'|' -v label="$label" '{ for (i = 2; i < NF; i++) { cell = $i; gsub(/^ +| +$/, "", cell); if (cell == label) print i } }')
    if [ -z "$column" ]; then
      echo "$guide:$header_line: no column for $label"
      continue
    fi
    for name in $statuses; do
      value=$(grep "^$label|[^|]*|$name|" "$work/stated" | cut -d'|' -f4)
      row=$(awk -v from="$header_line" -v name="LOGONSID_$name" 'NR > from + 1 && !/^\|/ { exit } NR > from + 1 && index($0, "`" name "`") { print NR; exit }' "$guide")
      if [ -z "$row" ]; then
        echo "$guide:$header_line: no row for $name ($label's $value)"
        continue
      fi
      cell=$(sed -n "${row}p" "$guide" | awk -F'|' -v column="$column" '{ cell = $column; gsub(/^ +| +$/, "", cell); print cell }')
      [ "$cell" = "$value" ] || echo "$guide:$row: $label's $name is '$cell', not $value as in $(grep "^$label|[^|]*|$name|" "$work/stated" | cut -d'|' -f2)"
    done
  done >"$work/table"
  rows=$(awk -v from="$header_line" 'NR > from + 1 && !/^\|/ { exit } NR > from + 1 { n++ } END { print n + 0 }' "$guide")
  [ "$rows" -eq "$(printf '%s\n' $statuses | wc -l)" ] ||
    echo "$guide:$header_line: $rows rows, not one for each of $statuses" >>"$work/table"
  if [ -s "$work/table" ]; then
    fail "the guide's table of the libraries' statuses:"
    sed 's/^/  /' "$work/table"
  else
    pass "the guide's table gives each library's statuses ($(printf '%s\n' "$libraries" | cut -d'|' -f1 | tr '\n' ' '))"
  fi
fi

# The guide's second part holds no block to copy: the guide's snippets are
# the ones guide_snippets builds and runs.
if grep -n '^```' "$parents" >"$work/blocks"; then
  fail "$parents holds blocks an author would copy, which no test builds (put them in $guide, marked): $(cut -d: -f1 "$work/blocks" | tr '\n' ' ')"
fi

# The names the guide and its second part, and the README up to its release
# checks (what an author reads), give between backticks outside code blocks, which the tests
# build:
# - a library's name (one that holds LogonSid or LOGONSID, with or without
#   ${...}) must be defined by a library: a line of one that defines it;
# - another name in CamelCase (two capitals or more), or one that begins with _ (as a library's
#   shortened, _TOLD, would), must be one of a library's, or declared in
#   MinGW-w64's headers or NSIS's, or a framework's own below (built into
#   makensis or Inno Setup, or a registry value's name);
# - a path (a/b) must be a file or folder of the release: the documents and
#   what they link to, as the release's collect-documents gathers them, the
#   executables of every target, and the records and licence statements the
#   release writes.
library_files='examples/learn_logon_sid.h examples/learn_logon_sid.cpp examples/bootstrap_parent.cpp
  examples/nsis/LogonSid.nsh examples/inno/LogonSid.isi'
declarations='/usr/i686-w64-mingw32/include /usr/share/nsis/Include'
frameworks_own='FileClose AnsiString DLLGetLastError ExecAndCaptureOutput LoadStringFromFile ParamStr SaveStringToFile
  UninstallSilent WizardSilent DevOverrideEnable'
records='NOTICES BUILDINFO logonsid.cdx.json SHA256SUMS SHA256SUMS.p7s SHA256SUMS.p7s.tsr signatures/ .reuse/dep5
  NOTICES.license BUILDINFO.license logonsid.cdx.json.license SHA256SUMS.license'

# given_names: FILE:LINE NAME for each name between backticks, outside code
# blocks, in the guide, its second part and the README's part for authors
given_names() {
  for file in "$guide" "$parents" README.md; do
    awk -v file="$file" '
      file == "README.md" && /^## Checking a release/ { exit }
      /^```/ { fenced = !fenced; next }
      fenced { next }
      { line = $0
        while (match(line, /`[^`]+`/)) {
          print file ":" NR " " substr(line, RSTART + 1, RLENGTH - 2)
          line = substr(line, RSTART + RLENGTH)
        } }' "$file"
  done
}

# defined_names: every name a line of a library defines: a definition of
# NSIS, Inno Setup, the C++ preprocessor or C++ (NAME followed by = or by
# ": TYPE", or, at a line's start, by a return type and "(")
defined_names() {
  # shellcheck disable=SC2086
  {
    grep -hoE '^[[:space:]]*(!define|#define|#ifndef|!macro|Var( /GLOBAL)?|Function|function|procedure|enum|constexpr [A-Za-z_]+)[[:space:]]+(un\.)?[A-Za-z_][A-Za-z0-9_]*' \
      $library_files | awk '{ sub(/^un\./, "", $NF); print $NF }'
    grep -hoE '^[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*(=|:[[:space:]]*[A-Za-z])' $library_files |
      sed -E 's/^[[:space:]]*([A-Za-z_][A-Za-z0-9_]*).*/\1/'
    grep -hoE '^[A-Za-z][A-Za-z0-9_:<>]*[ *&]+[A-Za-z_][A-Za-z0-9_]*\(' $library_files |
      sed -E 's/.*[ *&]([A-Za-z_][A-Za-z0-9_]*)\($/\1/'
  } | sort -u
}

given_names | grep -vE ' .* ' >"$work/given"
defined_names >"$work/defined"
# Names in CamelCase or beginning with _ that are no library's: looked up in
# the headers at once.
cut -d' ' -f2 "$work/given" | grep -E '^([A-Z][A-Za-z0-9]*[a-z][A-Za-z0-9]*|_[A-Z][A-Z0-9_]*)$' |
  grep -E '^_|[A-Z].*[A-Z]' | grep -v -e LogonSid -e LOGONSID | sort -u >"$work/camel"
# shellcheck disable=SC2086
grep -RhowFf "$work/camel" $declarations 2>/dev/null | sort -u >"$work/declared" || true
printf '%s\n' $frameworks_own >>"$work/declared"
rm -rf "$work/release"
mkdir -p "$work/release"
"$source/scripts/release/collect-documents" "$source" "$work/release" >"$work/collect.log" 2>&1 ||
  fail "the release's documents cannot be collected: $(cat "$work/collect.log")"
(cd "$work/release" && find . -type f | sed 's|^\./||') >"$work/release_files"
awk '/^[^#]/ { print $1 "/logonsid.exe"; print $1 "/logonsid.exe.license" }' scripts/targets.txt >>"$work/release_files"
printf '%s\n' $records >>"$work/release_files"

# Every link of a document the release ships that names a place in one
# (#fragment) names a heading there, as GitHub makes a heading's anchor:
# lower case, spaces as -, other punctuation dropped; a section moved to
# another document leaves no link behind it.
# headings DOCUMENT: the anchors of its headings, outside code blocks
headings() {
  awk '/^```/ { fenced = !fenced; next } !fenced && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
    tr 'A-Z' 'a-z' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}
grep '\.md$' "$work/release_files" | while read -r document; do
  grep -noE '\]\([^) ]*#[^) ]+\)' "$work/release/$document" | while IFS=: read -r line link; do
    link=${link#](}
    link=${link%)}
    case $link in [A-Za-z]*:*) continue ;; esac
    target=${link%%#*}
    if [ -z "$target" ]; then target=$document; else target=$(dirname "$document")/$target; fi
    [ -f "$work/release/$target" ] || continue
    headings "$work/release/$target" | grep -qxF "${link#*#}" ||
      echo "$document:$line: $link, which names no heading of $target"
  done
done >"$work/places"
if [ -s "$work/places" ]; then
  fail "links to a place the document they lead to does not have:"
  sed 's/^/  /' "$work/places"
else
  pass "every link of the release's documents to a place in one names a heading there"
fi
awk -v defined="$work/defined" -v declared="$work/declared" -v files="$work/release_files" '
  BEGIN {
    while ((getline name <defined) > 0) is_defined[name] = 1
    while ((getline name <declared) > 0) is_declared[name] = 1
    while ((getline name <files) > 0) {
      held[name] = 1
      # and every folder above it
      while (sub(/\/[^\/]*$/, "", name)) held[name "/"] = 1
    }
  }
  { where = $1; name = $2; bare = name
    sub(/^\$\{(un\.)?/, "", bare); sub(/\}$/, "", bare); sub(/^\$/, "", bare)
    if (bare ~ /\.\.\./ || bare ~ /_$/) next
    if (bare ~ /\//) {
      if (bare ~ /^\// || bare ~ /[^A-Za-z0-9_.\/-]/) next
      if (!(bare in held)) print where ": " name ", which the release does not hold"
    } else if (bare ~ /LogonSid|LOGONSID/) {
      if (!(bare in is_defined)) print where ": " name ", which no library defines"
    } else if ((bare ~ /^[A-Z][A-Za-z0-9]*$/ && bare ~ /[a-z]/ && bare ~ /[A-Z].*[A-Z]/) || bare ~ /^_[A-Z][A-Z0-9_]*$/) {
      if (!(bare in is_defined) && !(bare in is_declared))
        print where ": " name ", which no library defines and neither MinGW-w64'"'"'s headers nor NSIS'"'"'s declare"
    } }' "$work/given" >"$work/undefined"
if [ -s "$work/undefined" ]; then
  fail "names the documents give that are not there:"
  sed 's/^/  /' "$work/undefined"
else
  pass "every name the documents give an author is defined, declared or in the release ($(wc -l <"$work/given") names)"
fi
finish "the libraries' facts"
