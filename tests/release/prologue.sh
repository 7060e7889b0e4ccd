# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# What the release tests open with, sourced by each with its environment
# file: the environment, the shell checks, the checkout's copies, the
# throwaway PKI, the release steps' own functions, the version and the
# release's name; and a row not run for what the machine or the user lacks,
# counted as skipped, never as passed or failed.
# Usage: . prologue.sh ENVIRONMENT_FILE
set -u
. "$1"
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../support/copy_checkout.sh"
. "$(dirname "${BASH_SOURCE[0]}")/throwaway_pki.sh"
. "$(dirname "${BASH_SOURCE[0]}")/release_copies.sh"
. "$source/scripts/release/common.sh"
# The release steps' own git, not the tests': their git calls stay plain.
unset -f git
version=$(release_version "$source") || exit 1
name=logonsid-$version

# skip_row WHAT WHY: one row not run, for what the user lacks (the whole
# test: skip, in checks.sh); finish_rows then ends the test as skipped if
# every row that ran passed
skipped_rows=0
skip_row() {
  printf 'skipped: %s: %s\n' "$1" "$2"
  skipped_rows=$((skipped_rows + 1))
}
# wanted WHAT: true when the row WHAT is to run: every row, or those whose
# description matches the extended regular expression in
# $LOGONSID_RELEASE_ROWS (one row at a time, while working on it)
wanted() {
  [ -z "${LOGONSID_RELEASE_ROWS:-}" ] || grep -qE -- "$LOGONSID_RELEASE_ROWS" <<<"$1"
}
# make_checker FOLDER: the array checker, the start of every command that
# runs verify-release, which refuses root: as an ordinary user, the user
# alone; as root, a bare numeric uid that no process has and /etc/passwd
# does not name (setpriv, no useradd), its HOME and TMPDIR FOLDER, made
# for it with mode 0700; checker_uid is that uid. The git calls of the test
# itself then trust the repositories the checker owns. The array ends in a
# shell that runs its arguments, so that a path holding "=" is never taken
# for an assignment.
make_checker() {
  # The verifier's own git settings alone, none of the environment's.
  local plain_git=(-u GIT_CONFIG_PARAMETERS -u GIT_CONFIG_NOSYSTEM -u GIT_CONFIG_GLOBAL -u GIT_ATTR_NOSYSTEM
    -u GIT_NO_REPLACE_OBJECTS)
  local run=(/bin/sh -c 'exec "$@"' sh)
  checker=(env "${plain_git[@]}" "${run[@]}")
  checker_uid=$(id -u)
  [ "$checker_uid" -eq 0 ] || return 0
  checker_uid=$((3000000 + $$ % 100000))
  while getent passwd "$checker_uid" >/dev/null || ps -e -o uid= | grep -qx " *$checker_uid"; do
    checker_uid=$((checker_uid + 1))
  done
  mkdir -p -m 0700 "$1" && chown "$checker_uid:$checker_uid" "$1" || return 1
  checker=(setpriv "--reuid=$checker_uid" "--regid=$checker_uid" --clear-groups -- env "${plain_git[@]}"
    HOME="$1" TMPDIR="$1" "${run[@]}")
  # The build tree must be reachable by that uid: a checkout inside a folder
  # of root's alone (mode 0700, as mktemp -d makes) is not.
  "${checker[@]}" test -x "$1" ||
    skip "the build tree is in a folder that a uid other than root cannot enter, which the check must run as"
  export GIT_CONFIG_PARAMETERS="'safe.directory=*'"
}
# finish_rows WHAT: finish, then skipped when a row was
finish_rows() {
  finish "$@"
  [ "$skipped_rows" -eq 0 ] || skip "$skipped_rows row(s) of $* need what this user lacks"
}
