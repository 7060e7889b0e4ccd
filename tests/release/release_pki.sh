#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The release tests' first fixture: the throwaway PKI of throwaway_pki.sh
# (a root CA, a second unrelated one, a code-signing certificate, listed in
# the copy's release-signers.txt, a second one from the same CA, not
# listed, one without the code-signing usage, an expired one, one from the
# other CA, and time-stamping certificates), the default store holding the
# unrelated CA, and the checkout's files as they stand, committed and
# tagged in a repository of their own (so that uncommitted changes of the
# checkout are tested, and the copy is clean), which the other release
# tests clone.
# Usage: release_pki.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
make_throwaway_pki || { echo "cannot make the test PKI"; exit 1; }
mkdir -p "$SSL_CERT_DIR" && cp "$pki/other.pem" "$SSL_CERT_DIR/" && openssl rehash "$SSL_CERT_DIR" ||
  { echo "cannot make the default store"; exit 1; }
make_copy "$made_copy" || { echo "cannot make the copy"; exit 1; }
pass "the throwaway PKI, the default store, and the copy at commit $(git -C "$made_copy" rev-parse HEAD), tagged v$version"
finish "the throwaway PKI"
