#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# check_facts.sh on copies of the README, the guide and the examples, each
# with one claim made false: it must pass on the copy as it is, and fail on
# each tampered one, naming the changed line (or, where a library's own
# statement changed, what no longer matches it).
# Usage: check_facts_test.sh ENVIRONMENT-FILE   (source; work: a folder of its own)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"
check_facts="$source/tests/docs/check_facts.sh"
rm -rf "$work"
mkdir -p "$work"

# copy_tree: $work/tree, the files the check reads, and the release's step
# that collects the documents
copy_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  mkdir -p "$work/tree/scripts/release"
  cp -R "$source/README.md" "$source/examples" "$source/LICENSE" "$source/LICENSES" "$source/docs" "$work/tree/"
  cp "$source/scripts/targets.txt" "$work/tree/scripts/"
  cp "$source/scripts/release/collect-documents" "$source/scripts/release/common.sh" "$work/tree/scripts/release/"
  printf "source='%s'\nwork='%s'\n" "$work/tree" "$work/check" >"$work/tree.env"
}

copy_tree
sh "$check_facts" "$work/tree.env" >"$work/out" 2>&1 && pass "the copy as it is passes" ||
  { fail "the copy as it is fails:"; cat "$work/out"; }

# FILE~SED SCRIPT (extended)~WHAT THE FAILURE MUST SAY ("@" for FILE:LINE of
# the change)~ROW
while IFS='~' read -r file script expected row; do
  copy_tree
  sed -E "$script" "$work/tree/$file" >"$work/tampered"
  changed=$(cmp "$work/tree/$file" "$work/tampered" | sed -n 's/.* line \([0-9]*\)$/\1/p')
  if [ -z "$changed" ]; then
    fail "$row: the tampering changed nothing in $file"
    continue
  fi
  cp "$work/tampered" "$work/tree/$file"
  expected=$(printf '%s' "$expected" | sed "s|@|$file:$changed:|")
  if sh "$check_facts" "$work/tree.env" >"$work/out" 2>&1; then
    fail "$row: passes"
  elif grep -qF -- "$expected" "$work/out"; then
    pass "$row: fails, saying '$expected'"
  else
    fail "$row: fails, but does not say '$expected':"
    cat "$work/out"
  fi
done <<'ROWS'
README.md~s/\(5 minutes\)/(6 minutes)/~@~the README's time limit in minutes
docs/integration.md~s/The libraries wait 5 minutes/The libraries wait 4 minutes/~@~the guide's time limit in minutes
docs/parents.md~s/The libraries wait 5 minutes/The libraries wait 4 minutes/~@~the second part's time limit in minutes
docs/integration.md~s/past the read bound, 4096 bytes/past the read bound, 4095 bytes/~@~the guide's read bound in bytes
docs/parents.md~s/`kLogonSidReadBound`, 4096 bytes/`kLogonSidReadBound`, 4095 bytes/~@~the second part's read bound in bytes
docs/integration.md~s/\(258, the C\+\+/(259, the C++/~@~the guide's ended code beside its name
docs/parents.md~s/with exit code 258 \(`kLogonSidEndedExitCode`\)/with exit code 1 (`kLogonSidEndedExitCode`)/~@~the second part's ended code as an exit code
examples/bootstrap_parent.cpp~s|^#include <string>$|&\n// It reads at most 8 KiB.|~@~a bound in KiB in an example
examples/bootstrap_parent.cpp~s|^#include <string>$|&\nconstexpr DWORD kLogonSidReadBound = 8192;|~@~a second statement of the bound in an example
examples/learn_logon_sid.h~s/kLogonSidReadBound = 4096;/kLogonSidReadBound = 4095;/~docs/integration.md:~the library's bound, its copies left as they were
examples/learn_logon_sid.h~s/^constexpr DWORD kLogonSidTimeLimitMs = 300000;$/&\n&/~TIME_LIMIT_MS 2 times~the library's limit stated twice
examples/learn_logon_sid.h~/^constexpr UINT kLogonSidEndedExitCode/d~ENDED_EXIT_CODE 0 times~the library's ended code not stated
examples/learn_logon_sid.h~s/kLogonSidTimedOut = 2,/kLogonSidTimedOut = 7,/~TIMED_OUT is '2', not 7~a library's status, the table left as it was
docs/integration.md~s/^(\| `kLogonSidTold`, `LOGONSID_TOLD`, `LogonSidTold` \| )1 /\17 /~@~the table's C++ status
docs/integration.md~s/^(\| `kLogonSidTold`, `LOGONSID_TOLD`, `LogonSidTold` \| 1 \| )11 /\17 /~@~the table's NSIS status
examples/nsis/LogonSid.nsh~s/^!define LOGONSID_TOLD 11/!define LOGONSID_TOLD 17/~TOLD is '11', not 17~the NSIS library's status, the table left as it was
examples/inno/LogonSid.isi~s/LogonSidReadBound = 4096;/LogonSidReadBound = 4095;/~READ_BOUND is 4095~the Inno Setup library's bound, the others left as they were
docs/integration.md~/^\| `kLogonSidUnwatched`/d~no row for UNWATCHED~a row of the table removed
docs/integration.md~s/^\| outcome \| C\+\+ \|/| outcome | C |/~no column for C++~the table's column for C++ renamed
docs/integration.md~s/^\| outcome \|/| status |/~no table of the libraries' statuses~the table's header changed
docs/parents.md~s/`LOGONSID_TIMED_OUT`, `LOGONSID_NO_REPORT`, `LOGONSID_UNFINISHED`/`LOGONSID_TIME_LIMIT`, `LOGONSID_NO_REPORT`, `LOGONSID_UNFINISHED`/~@ LOGONSID_TIME_LIMIT, which no library defines~a status the NSIS library does not define
docs/parents.md~s/`LOGONSID_TIMED_OUT`, `LOGONSID_NO_REPORT`, `LOGONSID_UNFINISHED`/`_TIMED_OUT`, `LOGONSID_NO_REPORT`, `LOGONSID_UNFINISHED`/~@ _TIMED_OUT, which no library defines~a status shortened
docs/integration.md~s/and call `LearnLogonSid` once/and call `LearnLogonSidHidden` once/~@ LearnLogonSidHidden, which no library defines~a C++ function the library does not define
docs/parents.md~s/must do: it refuses/must do (`LearnLogonSidHidden`): it refuses/~@ LearnLogonSidHidden, which no library defines~a C++ function the library does not define, in the second part
examples/learn_logon_sid.cpp~s/IsFullPath/IsAFullPath/g~IsFullPath, which no library defines~a C++ function the guide names, renamed in the library
docs/parents.md~s/must do: it refuses/must do (`CreateProcessX`): it refuses/~@ CreateProcessX, which no library defines and neither~a Windows call that no header declares
docs/integration.md~s/\(`learn_logon_sid.h` lists the causes\)/(`src\/error_box.h` lists the causes)/~@ src/error_box.h, which the release does not hold~a file the release does not hold
docs/parents.md~s/must do: it refuses/must do (`src\/error_box.h`): it refuses/~@ src/error_box.h, which the release does not hold~a file the release does not hold, in the second part
README.md~s/^\| `x86\/logonsid.exe` \|/| `x86\/logonsid32.exe` |/~@ x86/logonsid32.exe, which the release does not hold~a file of the README the release does not hold
docs/parents.md~s/^### Reading the report$/&\n\n```sh\nread report\n```/~docs/parents.md holds blocks an author would copy~a block to copy in the second part
docs/parents.md~s/\[starting it\]\(#starting-it\) describes/[starting it](#starting) describes/~@ #starting, which names no heading of docs/parents.md~a link to a place the document does not have
docs/integration.md~s/\(parents.md#the-error-box\)\)/(integration.md#the-error-box))/~@ integration.md#the-error-box, which names no heading of docs/integration.md~a link to a section moved to another document
README.md~s/\(docs\/integration.md#before-you-ship-it\)/(docs\/integration.md#before-you-ship)/~@ docs/integration.md#before-you-ship, which names no heading~a link of the README to a place the guide does not have
ROWS
finish "check_facts.sh on tampered copies"
