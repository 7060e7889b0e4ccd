#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# make release signing with a key on a PKCS#11 token (SoftHSM), its
# signatures verifying against the CA; and the signing inputs it refuses
# (missing or wrong files, passwords and PINs, certificates without the
# code-signing usage, expired or of another CA, an authority out of reach
# or a URL carrying credentials, no CA), each with a clear message, a
# non-zero exit and dist/ as it was, even where the fault is found only
# when the key is used after the build; no secret printed.
# Usage: release_signing.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/making.sh"

a="$work/a"
clone_copy "$a"
refused() {
  refused_in "$a" "$@"
}

# --- Signed with a key on a PKCS#11 token (SoftHSM) ----------------------------
export SOFTHSM2_CONF="$work/softhsm2.conf"
mkdir -p "$work/tokens" "$work/keys"
printf 'directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n' "$work/tokens" >"$SOFTHSM2_CONF"
printf '246810\n' >"$work/keys/pin.txt"
printf '999999\n' >"$work/keys/wrong-pin.txt"
module=/usr/lib/softhsm/libsofthsm2.so
cat "$pki/signer.pem" "$ca" >"$work/keys/chain.pem"
openssl pkcs8 -topk8 -nocrypt -in "$pki/signer.key" -out "$work/keys/signer.pk8"
if softhsm2-util --init-token --free --label logonsid --pin 246810 --so-pin 135790 >/dev/null &&
  softhsm2-util --import "$work/keys/signer.pk8" --token logonsid --label signer --id 01 --pin 246810 >/dev/null; then
  rm -f "$work/keys/signer.pk8"
  with_pkcs11="LOGONSID_SIGN_PKCS11_MODULE=$module LOGONSID_SIGN_KEY=pkcs11:token=logonsid;object=signer;type=private
    LOGONSID_SIGN_CERTS=$work/keys/chain.pem LOGONSID_SIGN_PASSWORD_FILE=$work/keys/pin.txt LOGONSID_SIGN_CA=$ca"
  # shellcheck disable=SC2086
  if release "$a" $with_pkcs11; then
    pass "release signed with the key on the token"
    for arch in $release_arches; do
      check "$arch: the token's signature verifies against the CA" \
        osslsigncode verify -in "$a/dist/$name/$arch/logonsid.exe" -CAfile "$ca"
    done
    check "the token's SHA256SUMS.p7s verifies against the CA" openssl cms -verify -binary -inform DER \
      -in "$a/dist/$name/SHA256SUMS.p7s" -content "$a/dist/$name/SHA256SUMS" -CAfile "$ca" -purpose any -out /dev/null
  else
    fail "PKCS#11 release"
    cat "$work/release.log"
  fi
else
  fail "cannot put the key on a SoftHSM token"
fi

# --- Bad input: a clear message, a non-zero exit, dist/ as it was -----------------
p12_with() {
  echo "LOGONSID_SIGN_PKCS12=$1 LOGONSID_SIGN_PASSWORD_FILE=${2:-$pki/password.txt} LOGONSID_SIGN_CA=$ca"
}
mkdir -p "$work/a folder"
printf 'not a PKCS#12 file\n' >"$work/garbage.p12"
# shellcheck disable=SC2046
{
  refused "LOGONSID_SIGN_TIMESTAMP_URL carries credentials (user:password@)" $(p12_with "$pki/signer.p12") \
    "LOGONSID_SIGN_TIMESTAMP_URL=http://releaser:hunter2-secret@127.0.0.1:9/"
  refused "LOGONSID_SIGN_PKCS12: $work/missing.p12 is missing" $(p12_with "$work/missing.p12")
  refused "LOGONSID_SIGN_PASSWORD_FILE: $work/missing.txt is missing" $(p12_with "$pki/signer.p12" "$work/missing.txt")
  refused "LOGONSID_SIGN_PKCS12: $work/garbage.p12 is not a PKCS#12 file" $(p12_with "$work/garbage.p12")
  refused "the password in LOGONSID_SIGN_PASSWORD_FILE does not open" $(p12_with "$pki/signer.p12" "$pki/wrong-password.txt")
  refused "the signing certificate (CN = Test server) lacks the code-signing extended key usage" $(p12_with "$pki/server.p12")
  refused "the signing certificate (CN = Test expired) expired" $(p12_with "$pki/expired.p12")
  refused "the signing certificate (CN = Test stranger) does not lead to LOGONSID_SIGN_CA" $(p12_with "$pki/stranger.p12")
  refused "the time-stamping authority at http://127.0.0.1:9/ cannot be reached" $(p12_with "$pki/signer.p12") \
    LOGONSID_SIGN_TIMESTAMP_URL=http://127.0.0.1:9/
  refused "LOGONSID_SIGN_CA is not set" "LOGONSID_SIGN_PKCS12=$pki/signer.p12" "LOGONSID_SIGN_PASSWORD_FILE=$pki/password.txt"
  refused "LOGONSID_SIGN_CERTS: $work/missing.pem is missing" "LOGONSID_SIGN_PKCS11_MODULE=$module" \
    "LOGONSID_SIGN_KEY=pkcs11:token=logonsid;object=signer;type=private" "LOGONSID_SIGN_CERTS=$work/missing.pem" \
    "LOGONSID_SIGN_PASSWORD_FILE=$work/keys/pin.txt" "LOGONSID_SIGN_CA=$ca"
  refused "LOGONSID_SIGN_PKCS11_MODULE: $work/a folder is missing or not a file" \
    "LOGONSID_SIGN_PKCS11_MODULE=$work/a folder" "LOGONSID_SIGN_KEY=pkcs11:token=logonsid;object=signer;type=private" \
    "LOGONSID_SIGN_CERTS=$work/keys/chain.pem" "LOGONSID_SIGN_PASSWORD_FILE=$work/keys/pin.txt" "LOGONSID_SIGN_CA=$ca"
  # Found only when the key is used, after the build: the staging keeps dist/ whole.
  refused "the PIN in LOGONSID_SIGN_PASSWORD_FILE is wrong" "LOGONSID_SIGN_PKCS11_MODULE=$module" \
    "LOGONSID_SIGN_KEY=pkcs11:token=logonsid;object=signer;type=private" "LOGONSID_SIGN_CERTS=$work/keys/chain.pem" \
    "LOGONSID_SIGN_PASSWORD_FILE=$work/keys/wrong-pin.txt" "LOGONSID_SIGN_CA=$ca"
}

finish_releases "the signing"
rm -rf "$work"
