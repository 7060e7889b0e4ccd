# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# What the release tests open with, sourced by each with its environment
# file: the environment, the shell checks, the checkout's copies, the
# throwaway PKI, the release steps' own functions, the version and the
# release's name; and the two ways a test or a row is not run for what the
# machine or the user lacks, counted as skipped, never as passed or failed.
# Usage: . prologue.sh ENVIRONMENT_FILE
set -u
. "$1"
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../support/copy_checkout.sh"
. "$(dirname "${BASH_SOURCE[0]}")/throwaway_pki.sh"
. "$(dirname "${BASH_SOURCE[0]}")/release_copies.sh"
. "$source/scripts/release/common.sh"
version=$(release_version "$source") || exit 1
name=logonsid-$version

# ctest's SKIP_RETURN_CODE for these tests
skip_status=77
# skip_test WHY: the whole test not run
skip_test() {
  echo "skipped: $*"
  exit "$skip_status"
}
# skip_row WHAT WHY: one row not run; finish_rows then ends the test as
# skipped if every row that ran passed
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
# finish_rows WHAT: finish, then skipped when a row was
finish_rows() {
  finish "$@"
  [ "$skipped_rows" -eq 0 ] || { echo "$skipped_rows row(s) skipped for $*"; exit "$skip_status"; }
}
