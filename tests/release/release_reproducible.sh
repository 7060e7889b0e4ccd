#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# make release gives release_made's zip again: twice in one clone of the
# copy, its build tree left from the first; in a repository of its own made
# from the same files in a folder of another depth, its path holding "=",
# which env would read as an assignment; and twice at once in a fresh
# clone, the second waiting for the first, dist/ then holding one release.
# Usage: release_reproducible.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/making.sh"

a="$work/a"
clone_copy "$a"
same_release "a first make release" "$a"
same_release "a second make release in the same clone" "$a"
b="$work/b/a checkout=of another depth"
make_copy "$b" || { echo "cannot make the second copy"; exit 1; }
same_release "a checkout in another folder" "$b"

clone_copy "$work/fresh"
make -C "$work/fresh" release >"$work/first.log" 2>&1 </dev/null &
first=$!
make -C "$work/fresh" release >"$work/second.log" 2>&1 </dev/null &
second=$!
wait "$first"
first_status=$?
wait "$second"
second_status=$?
[ "$first_status" -eq 0 ] && [ "$second_status" -eq 0 ] &&
  pass "two make release at once both succeed: $(cat "$work/first.log" "$work/second.log" | grep -m1 waiting)" ||
  { fail "two make release at once: $first_status and $second_status"; cat "$work/first.log" "$work/second.log"; }
check "then dist/ holds one release, whose SHA256SUMS checks and whose zip is the same" sh -c \
  "[ \"\$(ls '$work/fresh/dist')\" = \"\$(printf '%s\n' '$name' '$name.zip')\" ] &&
   cd '$work/fresh/dist/$name' && sha256sum --strict --quiet -c SHA256SUMS && cmp '$work/fresh/dist/$name.zip' '$unsigned_zip'"

finish_releases "the same release again"
rm -rf "$work"
