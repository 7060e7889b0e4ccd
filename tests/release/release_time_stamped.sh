#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# make release time-stamped by a loopback authority (tsa_server): each
# executable's time stamp, and SHA256SUMS.p7s.tsr over SHA256SUMS.p7s's
# signature value, not over what it signs; verify-release checking the
# signature at the time stamp's time, so that a backdated signature by an
# expired certificate fails, as do a time stamp of another signature and
# one by an authority under a root of the default store alone, which make
# release refuses too; BUILDINFO recording the time stamp, and the reply
# kept in one form.
# Usage: release_time_stamped.sh ENVIRONMENT_FILE (tsa_server: the authority)
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/making.sh"
. "$(dirname "$0")/checking.sh"

a="$work/a"
clone_copy "$a"
make_trusted

mkdir -p "$work/tsa"
echo 01 >"$work/tsa/serial"
cat >"$work/tsa/openssl.cnf" <<EOF_CONFIG
[tsa]
default_tsa = test_tsa
[test_tsa]
serial = $work/tsa/serial
crypto_device = builtin
signer_cert = $pki/tsa.pem
certs = $ca
signer_key = $pki/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha1
accuracy = secs:1
ordering = yes
tsa_name = yes
ess_cert_id_chain = no
ess_cert_id_alg = sha256
EOF_CONFIG
# A second authority, under the unrelated CA (which the default store holds).
sed -n '/^\[test_tsa\]/,$p' "$work/tsa/openssl.cnf" | sed "s/^\[test_tsa\]/[tsa]\ndefault_tsa = other_tsa\n[other_tsa]/;
  s|$pki/tsa\.|$pki/tsa-other.|; s|^certs = .*|certs = $pki/other.pem|" >"$work/tsa/other.cnf"
python3 "$tsa_server" "$work/tsa/openssl.cnf" "$work/tsa/url" 600 &
tsa=$!
for _ in $(seq 100); do [ -s "$work/tsa/url" ] && break; sleep 0.1; done
tsa_url=$(cat "$work/tsa/url" 2>/dev/null)
# shellcheck disable=SC2086
if [ -n "$tsa_url" ] && release "$a" $with_pkcs12 "LOGONSID_SIGN_TIMESTAMP_URL=$tsa_url"; then
  pass "release time-stamped by $tsa_url"
  for arch in $release_arches; do
    osslsigncode verify -in "$a/dist/$name/$arch/logonsid.exe" -CAfile "$ca" -TSA-CAfile "$ca" >"$work/ts.log" 2>&1
    status=$?
    [ "$status" -eq 0 ] && grep -q "Timestamp Server Signature verification: ok" "$work/ts.log" &&
      pass "$arch: the time stamp verifies" || { fail "$arch: the time stamp"; cat "$work/ts.log"; }
  done
  # SHA256SUMS.p7s's own time stamp, over its signature's value, not over
  # what it signs.
  stamped="$a/dist/$name"
  [ "$(layout "$stamped")" = "$({ layout "$signed"; echo SHA256SUMS.p7s.tsr; } | LC_ALL=C sort)" ] &&
    pass "the time-stamped layout is the signed one and SHA256SUMS.p7s.tsr" || fail "the time-stamped layout: $(layout "$stamped" | tr '\n' ' ')"
  /usr/bin/python3 "$source/scripts/release/releasing.py" signature-value "$stamped/SHA256SUMS.p7s" "$work/sums-signature.bin"
  check "SHA256SUMS.p7s.tsr: the authority's time stamp over SHA256SUMS.p7s's signature value" \
    openssl ts -verify -in "$stamped/SHA256SUMS.p7s.tsr" -data "$work/sums-signature.bin" -CAfile "$ca"
  if openssl ts -verify -in "$stamped/SHA256SUMS.p7s.tsr" -data "$stamped/SHA256SUMS" -CAfile "$ca" >/dev/null 2>&1; then
    fail "SHA256SUMS.p7s.tsr verifies over SHA256SUMS itself"
  else
    pass "SHA256SUMS.p7s.tsr does not verify over SHA256SUMS itself"
  fi
  # Checked at the time stamp's time: the genuine release passes, and a
  # backdated signature by an expired certificate, time-stamped now, fails;
  # a time stamp of another signature fails.
  mkdir -p "$downloads/stamped"
  cp -R "$a/dist/$name" "$downloads/stamped/$name" && cp "$a/dist/$name.zip" "$downloads/stamped.zip"
  "${checker[@]}" "$b/scripts/release/verify-release" "$downloads/stamped.zip" "$ca" >"$work/verify.log" 2>&1 &&
    grep -q "^ok: SHA256SUMS.p7s.tsr: a time stamp of SHA256SUMS.p7s at .*, verifying against $ca at that time" "$work/verify.log" &&
    grep -q "^ok: SHA256SUMS.p7s verifies over the reconstructed SHA256SUMS against $ca at its time stamp's time" "$work/verify.log" &&
    pass "verify-release passes on the time-stamped zip, at its time stamp's time" ||
    { fail "the time-stamped zip"; cat "$work/verify.log"; }
  # time_stamp FOLDER: SHA256SUMS.p7s time-stamped now, the reply kept as
  # make release keeps it
  time_stamp() {
    /usr/bin/python3 "$source/scripts/release/releasing.py" signature-value "$1/SHA256SUMS.p7s" "$work/value.bin" &&
      openssl ts -query -data "$work/value.bin" -sha256 -cert -out "$work/value.tsq" 2>/dev/null &&
      curl --silent --fail -H 'Content-Type: application/timestamp-query' --data-binary @"$work/value.tsq" \
        -o "$work/reply.tsr" "$tsa_url" &&
      /usr/bin/python3 "$source/scripts/release/releasing.py" time-stamp-reply "$work/reply.tsr" "$1/SHA256SUMS.p7s.tsr"
  }
  fingerprint "$pki/expired.pem" >>"$b/release-signers.txt"
  t=$(tampered stamped-backdated "$downloads/stamped/$name")
  sign_backdated "$t" expired && time_stamp "$t"
  verify_fails "SHA256SUMS signed at a backdated time by an expired certificate, time-stamped" "$t" \
    "FAIL: SHA256SUMS.p7s does not verify over the reconstructed SHA256SUMS against $ca at its time stamp's time" "$ca"
  t=$(tampered stamped-other "$downloads/stamped/$name")
  sign_backdated "$t" expired
  verify_fails "a time stamp of another signature" "$t" \
    "FAIL: SHA256SUMS.p7s.tsr is not a time stamp of SHA256SUMS.p7s's signature" "$ca"
  (cd "$b" && git checkout -q -- release-signers.txt)
  # BUILDINFO, which SHA256SUMS.p7s covers, records the time stamp, so that
  # a release whose SHA256SUMS.p7s.tsr is removed is not the one signed; the
  # reply is kept as its status alone and its token, as make release keeps
  # it: with a statusString (which nothing signs) it is refused, and so are
  # a token with an unsigned attribute and a SHA256SUMS.p7s of two signers
  # beside it.
  grep -qx "Time-Stamped: yes" "$stamped/BUILDINFO" && pass "BUILDINFO records the time stamp" ||
    fail "BUILDINFO does not record the time stamp: $(grep Time-Stamped "$stamped/BUILDINFO")"
  t=$(tampered stamped-removed "$downloads/stamped/$name")
  rm "$t/SHA256SUMS.p7s.tsr"
  verify_fails "the time-stamped release with its time stamp removed" "$t" \
    "FAIL: BUILDINFO records that SHA256SUMS.p7s was time-stamped, but the release has no SHA256SUMS.p7s.tsr" "$ca"
  # reshape_tsr FILE CHANGE: the reply in FILE with CHANGE made
  reshape_tsr() {
    /usr/bin/python3 - "$@" <<'EOF'
import sys
from asn1crypto import core, tsp
path, change = sys.argv[1:]
reply = tsp.TimeStampResp.load(open(path, "rb").read())
if change == "status-string":
    reply["status"] = {"status": "granted", "status_string": ["Operation Okay"]}
else:
    reply["time_stamp_token"]["content"]["signer_infos"][0]["unsigned_attrs"] = [
        {"type": "1.3.6.1.4.1.55555.1", "values": [core.OctetString(b"someone else's bytes")]}]
open(path, "wb").write(reply.dump())
EOF
  }
  while IFS='|' read -r what change message; do
    t=$(tampered "stamped-$change" "$downloads/stamped/$name")
    reshape_tsr "$t/SHA256SUMS.p7s.tsr" "$change"
    verify_fails "$what" "$t" "FAIL: SHA256SUMS.p7s.tsr $message" "$ca"
  done <<EOF
a time stamp with a statusString, as many authorities send one|status-string|is not a granted RFC 3161 time stamp in the form sign-release keeps
a time stamp whose token carries an unsigned attribute|unsigned-attribute|carries unsigned attributes, which no signature covers
EOF
  t=$(tampered stamped-two-signers "$downloads/stamped/$name")
  openssl cms -resign -binary -md sha256 -inform DER -in "$t/SHA256SUMS.p7s" -signer "$pki/second.pem" \
    -inkey "$pki/second.key" -outform DER -out "$t/two.p7s" && mv "$t/two.p7s" "$t/SHA256SUMS.p7s"
  verify_fails "SHA256SUMS.p7s with two signers beside a time stamp" "$t" "FAIL: SHA256SUMS.p7s has 2 signers, not one" "$ca"
  # An authority under the unrelated CA, which only the default store holds:
  # its time stamp is trusted neither by make release nor by the check.
  t=$(tampered stamped-other-root "$downloads/stamped/$name")
  /usr/bin/python3 "$source/scripts/release/releasing.py" signature-value "$t/SHA256SUMS.p7s" "$work/value.bin" &&
    openssl ts -query -data "$work/value.bin" -sha256 -cert -out "$work/value.tsq" 2>/dev/null &&
    openssl ts -reply -config "$work/tsa/other.cnf" -queryfile "$work/value.tsq" -out "$work/reply.tsr" 2>/dev/null &&
    /usr/bin/python3 "$source/scripts/release/releasing.py" time-stamp-reply "$work/reply.tsr" "$t/SHA256SUMS.p7s.tsr" ||
    fail "cannot time-stamp by the other authority"
  verify_fails "a time stamp by an authority under a root of the default store alone" "$t" \
    "FAIL: SHA256SUMS.p7s.tsr does not verify against $ca at its own time" "$ca"
  python3 "$tsa_server" "$work/tsa/other.cnf" "$work/tsa/other-url" 600 &
  other_tsa=$!
  for _ in $(seq 100); do [ -s "$work/tsa/other-url" ] && break; sleep 0.1; done
  # shellcheck disable=SC2086
  refused_in "$a" "the time stamp of x86/logonsid.exe does not verify against $ca" $with_pkcs12 \
    "LOGONSID_SIGN_TIMESTAMP_URL=$(cat "$work/tsa/other-url")"
  kill "$other_tsa" 2>/dev/null
  wait "$other_tsa" 2>/dev/null
else
  fail "time-stamped release"
  cat "$work/release.log"
fi
kill "$tsa" 2>/dev/null
wait "$tsa" 2>/dev/null

finish_releases "the time stamps"
rm -rf "$work"
