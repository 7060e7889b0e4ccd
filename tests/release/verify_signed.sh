#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# verify-release on release_made's signed release: it passes against the
# CA, and without one makes the byte checks first but leaves the signer
# unchecked (status 4); a changed SHA256SUMS against its old signature, a
# missing SHA256SUMS.p7s, one with what nothing signs changed (an unsigned
# attribute, bytes after it, a certificate more), an unsigned executable, a
# signature backdated by an expired certificate without a time stamp, and a
# changed executable signed by the signer are each refused. One row a claim.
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
# SHA256SUMS.p7s with what nothing signs changed, as anyone can without the
# key: each another release that would verify, refused for its form; and
# an executable's detached signature, which SHA256SUMS covers, held to the
# same form.
# reshape_p7s FILE CHANGE: the signature in FILE with CHANGE made
reshape_p7s() {
  /usr/bin/python3 - "$1" "$2" "$pki/stranger.pem" <<'EOF'
import sys
from asn1crypto import cms, core, pem, x509
path, change, stranger = sys.argv[1:]
data = open(path, "rb").read()
content_info = cms.ContentInfo.load(data)
signed_data = content_info["content"]
if change == "unsigned-attribute":
    signed_data["signer_infos"][0]["unsigned_attrs"] = [
        {"type": "1.3.6.1.4.1.55555.1", "values": [core.OctetString(b"someone else's bytes " * 50000)]}]
elif change == "certificate":
    signed_data["certificates"] = [*signed_data["certificates"],
                                   x509.Certificate.load(pem.unarmor(open(stranger, "rb").read())[2])]
data = data + b"\0" if change == "trailing" else content_info.dump()
open(path, "wb").write(data)
EOF
}
while IFS='|' read -r what file change message; do
  t=$(tampered "p7s-$change" "$signed_download")
  reshape_p7s "$t/$file" "$change"
  verify_fails "$file with $what" "$t" "FAIL: $file $message" "$ca"
done <<EOF
1 MB of someone else's bytes as an unsigned attribute|SHA256SUMS.p7s|unsigned-attribute|carries unsigned attributes, which no signature covers
a byte after its DER|SHA256SUMS.p7s|trailing|is not a DER CMS signature
a certificate beyond its signer's chain|SHA256SUMS.p7s|certificate|carries a certificate beyond its signer's chain: Common Name: Test stranger
an unsigned attribute|signatures/x86/logonsid.exe.p7s|unsigned-attribute|carries unsigned attributes, which no signature covers
EOF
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
[ "$verify_status" -eq 4 ] && pass "without a CA, status 4: cannot check here" || fail "without a CA, status $verify_status"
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
