#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# verify-release on release_made's signed release re-signed as a forger
# would: by a second certificate of the same CA that release-signers.txt
# does not list, its SHA256SUMS (in its place, or beside the listed
# signer) or its executables; and, listed in the verifier's checkout, by a
# certificate of another CA or one without the code-signing usage: the CA
# and the usage still refuse them.
# Usage: verify_signers.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/checking.sh"
make_trusted

# resign_executables FOLDER NAME: the executables signed again with the
# certificate NAME, with their detached signatures
resign_executables() {
  for arch in $release_arches; do
    osslsigncode remove-signature -in "$1/$arch/logonsid.exe" -out "$1/$arch/unsigned.exe" >/dev/null &&
      resign_file "$1" "$arch" "$2"
  done
}
# plain_fingerprint CERT: its SHA-256 fingerprint, lower-case hex
plain_fingerprint() {
  fingerprint "$1" | tr -d : | tr 'A-F' 'a-f'
}

t=$(tampered second-signer "$signed_download")
resign_executables "$t" second && resign_sums "$t" second
verify_fails "signed by a second certificate of the same CA, not listed" "$t" \
  "FAIL: SHA256SUMS.p7s is signed by Common Name: Test second (SHA-256 $(plain_fingerprint "$pki/second.pem")), which is not in release-signers.txt" "$ca"
# A second signer of the same CA beside the listed one, as openssl cms
# -resign adds it: openssl cms -verify passes, and -signer writes out the
# first alone.
t=$(tampered two-signers "$signed_download")
openssl cms -resign -binary -md sha256 -inform DER -in "$t/SHA256SUMS.p7s" -signer "$pki/second.pem" \
  -inkey "$pki/second.key" -outform DER -out "$t/two.p7s" && mv "$t/two.p7s" "$t/SHA256SUMS.p7s"
verify_fails "a second signer of the same CA, not listed, beside the listed one" "$t" \
  "FAIL: SHA256SUMS.p7s has 2 signers, not one" "$ca"
t=$(tampered second-executables "$signed_download")
resign_executables "$t" second && resign_sums "$t" signer
verify_fails "executables signed by a second certificate, not listed" "$t" \
  "FAIL: x86/logonsid.exe is signed by Common Name: Test second (SHA-256 $(plain_fingerprint "$pki/second.pem")), which is not in release-signers.txt" "$ca"
# The stranger and the certificate without the code-signing usage listed too,
# in the verifier's checkout: the CA and the usage still refuse them.
fingerprint "$pki/stranger.pem" >>"$b/release-signers.txt"
fingerprint "$pki/server.pem" >>"$b/release-signers.txt"
t=$(tampered stranger "$signed_download")
resign_executables "$t" stranger && resign_sums "$t" stranger
verify_fails "re-signed with a certificate of another CA, checked against the right CA" "$t" \
  "FAIL: the signature signatures/x86/logonsid.exe.p7s does not verify on the rebuild of x86/logonsid.exe against $ca" "$ca"
t=$(tampered stranger-sums "$signed_download")
resign_sums "$t" stranger
verify_fails "SHA256SUMS re-signed with a certificate of another CA" "$t" \
  "FAIL: SHA256SUMS.p7s does not verify over the reconstructed SHA256SUMS against $ca" "$ca"
t=$(tampered server "$signed_download")
resign_sums "$t" server
verify_fails "SHA256SUMS signed by a certificate without the code-signing usage" "$t" \
  "FAIL: SHA256SUMS.p7s is signed by a certificate without the code-signing extended key usage" "$ca"

finish "the signers"
rm -rf "$work"
