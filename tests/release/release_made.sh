#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The release tests' second fixture: make release in two clones of
# release_pki's copy at once, unsigned and signed with PKCS#12, as CI
# makes them; each release kept as unsigned/ and unsigned.zip, signed/ and
# signed.zip, with its output (unsigned.log, signed.log), for the tests
# that check or tamper with them.
# Usage: release_made.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/making.sh"

clone_copy "$work/unsigned-copy"
clone_copy "$work/signed-copy"
release_log="$work/unsigned.log" release "$work/unsigned-copy" &
unsigned_release=$!
# shellcheck disable=SC2086
release_log="$work/signed.log" release "$work/signed-copy" $with_pkcs12 &
signed_release=$!
wait "$unsigned_release"
unsigned_status=$?
wait "$signed_release"
signed_status=$?
for kind in unsigned signed; do
  status=${kind}_status
  if [ "${!status}" -eq 0 ] && cp -R "$work/$kind-copy/dist/$name" "$work/$kind" &&
    cp "$work/$kind-copy/dist/$name.zip" "$work/$kind.zip"; then
    pass "the $kind release made"
  else
    fail "the $kind release: status ${!status}"
    cat "$work/$kind.log"
  fi
done
finish_releases "the releases"
