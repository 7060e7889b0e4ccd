#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The guide's snippets as an author with the release's zip meets them: each
# snippet, build line and run line taken from docs/integration.md itself
# (extract_snippets.py says how the guide marks them), saved in a folder that
# holds the release's files alone (the documents as collect-documents
# gathers them for the release, and x86/logonsid.exe), the program's path
# alone filled in, built with its build line there and run with its run line
# under Wine: with the shipped program it ends 0 and says the logon SID; with
# the copy that finds no logon SID it ends with its library's status for a
# told person and says no SID, its box pressed by a stand-in person where
# the row says a box comes, and at once where none does.
# Usage: guide_snippets.sh ENVIRONMENT_FILE
#   (source: the checkout; wine_run, prefix; work: a folder of its own;
#   program: the shipped program; no_logon_sid: its copy that finds none;
#   probe: the logon SID's second route; press_ok_late: the stand-in person;
#   innosetup: where Inno Setup's compiler is fetched to)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"
rm -rf "$work"
mkdir -p "$work"
expected=$(expected_sid | tr -d '\r') && [ -n "$expected" ] || { echo "no logon SID from the probe"; exit 1; }

# What each kind of snippet is, by the name's ending:
#   ENDING|PATH|TOLD|SID|BOX
# PATH: how the program's path is filled in: host (a path on this machine,
# as makensis reads it), windows (as the installer's compiler under Wine
# reads it) or c (a Windows path in a C++ string); TOLD: the status its
# library gives when the program found no logon SID; SID: where the run
# says "logon SID: S-1-5-5-X-Y" (stdout, or log: a .log file the run
# wrote in the folder; - where nothing a test can read says it); BOX: box
# where the program without a logon SID shows its box, none where it starts
# hidden and shows none (the NSIS and Inno Setup snippets run silently, their
# boxes suppressed).
kinds='nsi|host|11|-|none
iss|windows|11|log|none
cpp|c|1|stdout|box'

# The release's files an author unpacks: the documents with every file they
# link to, as the release collects them, and the program to ship.
release="$work/release"
mkdir -p "$release/x86"
"$source/scripts/release/collect-documents" "$source" "$release" || { fail "cannot collect the release's documents"; finish "the guide's snippets"; }
cp "$program" "$release/x86/logonsid.exe" || { fail "the shipped program is not there to ship: $program"; finish "the guide's snippets"; }

python3 "$(dirname "$0")/extract_snippets.py" "$release/docs/integration.md" "$work/snippets" >"$work/snippets.txt" ||
  { fail "the guide's snippets cannot be taken from it"; finish "the guide's snippets"; }
pass "the guide's snippets: $(cut -f1 "$work/snippets.txt" | tr '\n' ' ')"

# The compilers the build lines name, as an author has them: makensis and
# MinGW-w64 from Debian, Inno Setup's iscc under Wine.
mkdir -p "$work/tools"
if grep -q '\.iss	' "$work/snippets.txt"; then
  "$source/tests/parents/fetch-innosetup" "$innosetup" || exit 1
  printf '#!/bin/sh\nexec "%s" "%s" "%s" "$@"\n' "$wine_run" "$prefix" "$innosetup/package/bin/ISCC.exe" >"$work/tools/iscc"
  chmod +x "$work/tools/iscc"
fi

# filled_path HOW PATH: PATH as the snippet's kind writes it
filled_path() {
  case $1 in
    host) printf '%s' "$2" ;;
    windows) windows_path "$2" ;;
    c) windows_path "$2" | sed 's/\\/\\\\/g' ;;
  esac
}

# said_sid FOLDER WHERE: what the run in FOLDER said after "logon SID: "
said_sid() {
  case $2 in
    stdout) files="$1/run.out" ;;
    log) files=$(find "$1" -maxdepth 1 -name '*.log' | sort) ;;
    *) return 0 ;;
  esac
  # shellcheck disable=SC2086
  [ -z "$files" ] || cat $files | tr -d '\r' | sed -n 's/.*logon SID: //p'
}

tab=$(printf '\t')
while IFS="$tab" read -r name placeholder; do
  kind=$(printf '%s\n' "$kinds" | grep "^${name##*.}|") ||
    { fail "$name: no row for a snippet ending .${name##*.}"; continue; }
  IFS='|' read -r _ how told where box <<ROW
$kind
ROW
  for run in program no_logon_sid; do
    folder="$work/$name-$run"
    cp -R "$release" "$folder"
    case $run in
      program) chosen="$folder/x86/logonsid.exe" expected_status=0 expected_sid=$expected ;;
      no_logon_sid) chosen="$no_logon_sid" expected_status=$told expected_sid= ;;
    esac
    # The program's path, the one thing an author changes, filled in.
    path=$(filled_path "$how" "$chosen")
    python3 -c 'import sys; text = open(sys.argv[1], encoding="utf-8").read()
open(sys.argv[2], "w", encoding="utf-8", newline="").write(text.replace(sys.argv[3], sys.argv[4]))' \
      "$work/snippets/$name" "$folder/$name" "$placeholder" "$path"
    if ! (cd "$folder" && PATH="$work/tools:$PATH" sh "$work/snippets/$name.build") >"$folder/build.out" 2>&1; then
      fail "$name ($run): its build line fails:"
      cat "$folder/build.out"
      continue
    fi
    pass "$name ($run): built by its build line: $(tr -d '\n' <"$work/snippets/$name.build")"
    read -r built arguments <"$work/snippets/$name.run"
    person=
    if [ "$run" = no_logon_sid ] && [ "$box" = box ]; then
      "$wine_run" "$prefix" "$press_ok_late" 0 >"$folder/person.log" 2>&1 &
      person=$!
    fi
    started=$(date +%s)
    # shellcheck disable=SC2086
    (cd "$folder" && "$wine_run" "$prefix" "./$built" $arguments </dev/null >"$folder/run.out" 2>"$folder/run.err")
    status=$?
    took=$(($(date +%s) - started))
    [ "$status" -eq "$expected_status" ] && pass "$name ($run): status $status" ||
      fail "$name ($run): status $status, not $expected_status ($(tr -d '\r' <"$folder/run.err"))"
    if [ "$where" != - ]; then
      said=$(said_sid "$folder" "$where")
      [ "$said" = "$expected_sid" ] && pass "$name ($run): says ${expected_sid:-no SID}" ||
        fail "$name ($run): says '$said', not '${expected_sid:-no SID}'"
    fi
    if [ -n "$person" ]; then
      wait "$person" && grep -q '^OK pressed' "$folder/person.log" && pass "$name ($run): the box, pressed" ||
        fail "$name ($run): the person: $(tr -d '\r' <"$folder/person.log")"
    elif [ "$run" = no_logon_sid ]; then
      # A box would wait for the library's 5 minutes: a minute is far from
      # both, however loaded the machine.
      [ "$took" -lt 60 ] && pass "$name ($run): no box, ended after $took s" ||
        fail "$name ($run): ended after $took s, not at once"
    fi
  done
done <"$work/snippets.txt"
finish "the guide's snippets"
