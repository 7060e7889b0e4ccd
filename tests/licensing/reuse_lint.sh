#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The tree passes `reuse lint`, and a copy of it with one new file that
# states no licence fails, naming the file: the check is not satisfied by a
# catch-all entry.
# Usage: reuse_lint.sh ENVIRONMENT_FILE
#   (source: the checkout; work: a folder of its own)
set -u
# reuse is a Python program: no bytecode cache outside the build tree,
# whatever the environment says.
export PYTHONDONTWRITEBYTECODE=1
. "$1"
. "$(dirname "$0")/../support/checks.sh"
rm -rf "$work"
mkdir -p "$work/copy"

check "the tree states every file's licence" sh -c 'cd "$1" && reuse lint' sh "$source"

# The files git would commit, untracked ones included, as they are now (a
# file deleted but not yet committed is not there to copy).
trap 'rm -rf "$work/copy"' EXIT
(cd "$source" && git ls-files -z --cached --others --exclude-standard --deduplicate) |
  (cd "$source" && xargs -0 sh -c 'for file; do [ ! -e "$file" ] || cp --parents "$file" "$0"; done' "$work/copy") ||
  { echo "cannot copy the tree"; exit 1; }
# A repository of its own, so that the lint does not take the copy for part
# of the build tree that the checkout's .gitignore leaves out.
git init -q "$work/copy" || exit 1
printf 'no licence here\n' >"$work/copy/docs/unlicensed.txt"
(cd "$work/copy" && reuse lint) >"$work/lint.txt" 2>&1
status=$?
[ "$status" -ne 0 ] && pass "a new file without a licence fails the lint" ||
  fail "a new file without a licence passes the lint"
grep -q 'docs/unlicensed.txt' "$work/lint.txt" && pass "the lint names the file" ||
  fail "the lint does not name docs/unlicensed.txt"

finish "the tree's licences"
