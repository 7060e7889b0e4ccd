#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# verify-release on release_made's signed release: it passes against the
# CA, and without one makes the byte checks first but leaves the signer
# unchecked; a changed SHA256SUMS against its old signature, a missing
# SHA256SUMS.p7s, an unsigned executable, a signature backdated by an
# expired certificate without a time stamp, and a changed executable
# signed by the signer are each refused. One row a claim.
# Usage: verify_signed.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/checking.sh"
make_trusted

t=$(tampered one-line "$signed_download")
echo "changed" >>"$t/README.md" &&
  sed -i "s/^[0-9a-f]*  README.md$/$(sha256sum <"$t/README.md" | cut -d' ' -f1)  README.md/" "$t/SHA256SUMS"
verify_fails "a SHA256SUMS with one line changed, against its old SHA256SUMS.p7s" "$t" \
  "FAIL: README.md differs from the reconstruction" "$ca"
t=$(tampered no-sums-signature "$signed_download")
rm "$t/SHA256SUMS.p7s"
verify_fails "a signed release without SHA256SUMS.p7s" "$t" "FAIL: a signed release has both SHA256SUMS.p7s and signatures/" "$ca"
t=$(tampered unsigned-executable "$signed_download")
cp "$unsigned/x86/logonsid.exe" "$t/x86/logonsid.exe" && resign_sums "$t" signer
verify_fails "an unsigned executable in a signed release" "$t" "FAIL: x86/logonsid.exe differs from the reconstruction" "$ca"
t=$(tampered backdated "$signed_download")
fingerprint "$pki/expired.pem" >>"$b/release-signers.txt"
sign_backdated "$t" expired
verify_fails "SHA256SUMS signed at a backdated time by an expired certificate, no time stamp" "$t" \
  "FAIL: SHA256SUMS.p7s does not verify over the reconstructed SHA256SUMS against $ca now, having no time stamp" "$ca"
grep -q "certificate has expired" "$work/verify.log" && pass "the backdated signature: the certificate has expired, said" ||
  { fail "the backdated signature: no word of the expiry"; cat "$work/verify.log"; }
(cd "$b" && git checkout -q -- release-signers.txt)
check "verify-release passes on the signed release, with the CA" "${checker[@]}" "$b/scripts/release/verify-release" "$signed_download" "$ca"
verify_fails "a signed release checked without a CA" "$signed_download" "but the signer was not checked"
grep -q "^ok: the folder is the reconstruction's, with the published signatures attached" "$work/verify.log" &&
  pass "without a CA, the byte checks are made first" || fail "without a CA, the byte checks were not made"
# The signer signs code that is not the commit's: only the rebuild can tell.
t=$(tampered signed-executable "$signed_download")
cp "$unsigned/x64/logonsid.exe" "$t/x64/unsigned.exe" && flip_byte "$t/x64/unsigned.exe" 4096 &&
  resign_file "$t" x64 signer && resign_sums "$t" signer
verify_fails "a changed executable signed by the signer" "$t" \
  "FAIL: the signature signatures/x64/logonsid.exe.p7s does not verify on the rebuild of x64/logonsid.exe" "$ca"

finish "the signed release's check"
rm -rf "$work"
