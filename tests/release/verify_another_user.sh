#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# verify-release's files out of another user's reach: a second bare uid
# edits every file it can reach under the check's TMPDIR (world-writable,
# as /tmp is), as the tampered download's edit, while that download is
# checked by a checker whose umask leaves its files writable by all: it
# reaches none, and the edit is still found. Needs root, for the second
# identity: skipped, saying so, without it.
# Usage: verify_another_user.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

[ "$(id -u)" -eq 0 ] || skip "needs root, for a second identity"
fresh_work
. "$(dirname "$0")/checking.sh"
make_trusted

t=$(tampered recipe)
echo "; changed" >>"$t/examples/nsis/logonsid.nsi" && redo_sums "$t"
# Its own uid, from the test's process id as the checker's is, in a range
# of its own, so that it is no other test's checker.
other_uid=$((10000000 + $$))
while getent passwd "$other_uid" >/dev/null || ps -e -o uid= | grep -qx " *$other_uid"; do other_uid=$((other_uid + 1)); done
mkdir -p -m 1777 "$work/shared-tmp" "$work/another" && chmod 1777 "$work/shared-tmp" "$work/another"
setpriv "--reuid=$other_uid" "--regid=$other_uid" --clear-groups -- sh -c 'while :; do
    find "$0" -name logonsid.nsi -type f -writable 2>/dev/null | while read -r file; do
      echo "; changed" >>"$file" && echo "$file" >>"$1"
    done
  done' "$work/shared-tmp" "$work/another/edited" &
editor=$!
"${checker[@]}" sh -c 'umask 000; export TMPDIR="$0"; exec "$@"' "$work/shared-tmp" \
  "$b/scripts/release/verify-release" "$t" >"$work/verify.log" 2>&1
status=$?
kill "$editor" 2>/dev/null
wait "$editor" 2>/dev/null
[ "$status" -eq 1 ] && grep -q "^FAIL: examples/nsis/logonsid.nsi differs from the reconstruction" "$work/verify.log" &&
  [ ! -e "$work/another/edited" ] && pass "another user editing the check's files reached none, and the edit was found" ||
  { fail "another user editing the check's files: status $status, edited: $(cat "$work/another/edited" 2>/dev/null)"
    tail -n 5 "$work/verify.log"; }

finish "another user's reach"
rm -rf "$work"
