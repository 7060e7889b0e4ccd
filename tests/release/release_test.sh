#!/bin/sh
# make release and scripts/verify-release, as an author and a user meet them,
# in two copies of the checkout (with its history, for the commit's time) in
# folders of different depth. A throwaway PKI made here with openssl: a root
# CA, a second unrelated one, a code-signing certificate, one without the
# code-signing usage, an expired one, one from the other CA, and a
# time-stamping certificate; SoftHSM holds the key for PKCS#11, and a
# time-stamping authority runs on the loopback address.
# Usage: release_test.sh ENVIRONMENT_FILE
#   (source: the checkout; work: a folder of its own; wine_run, prefix;
#   verify_trust: the WinVerifyTrust probe; probe: the logon SID's second
#   route; no_logon_sid: the program's copy that finds none; tsa_server: the
#   loopback time-stamping authority)
set -u
. "$1"
version=$(tr -d ' \r\n' <"$source/VERSION")
name=logonsid-$version
. "$(dirname "$0")/../support/checks.sh"

rm -rf "$work"
mkdir -p "$work"
a="$work/a"
b="$work/b/a checkout of another depth"
for copy in "$a" "$b"; do
  mkdir -p "$copy"
  (cd "$source" && tar -cf - --exclude=./build --exclude=./dist .) | (cd "$copy" && tar -xf -) || exit 1
done

# --- The throwaway PKI -------------------------------------------------------
pki="$work/pki"
mkdir -p "$pki/newcerts"
: >"$pki/index.txt"
echo 01 >"$pki/serial"
cat >"$pki/ca.cnf" <<EOF
[ca]
default_ca = test_ca
[test_ca]
database = $pki/index.txt
new_certs_dir = $pki/newcerts
serial = $pki/serial
default_md = sha256
policy = anything
unique_subject = no
[anything]
commonName = supplied
[code_signing]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
[server_only]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
[time_stamping]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
EOF
# root NAME SUBJECT
root() {
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$pki/$1.key" -out "$pki/$1.pem" -days 30 -subj "/CN=$2" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
}
# issue NAME ISSUER EXTENSIONS [START END]: NAME.key, NAME.pem and, with its
# issuer's certificate, NAME.p12 under the password in password.txt
issue() {
  if [ -n "${4:-}" ]; then validity="-startdate $4 -enddate $5"; else validity="-days 10"; fi
  # shellcheck disable=SC2086
  openssl req -newkey rsa:2048 -nodes -keyout "$pki/$1.key" -out "$pki/$1.csr" -subj "/CN=Test $1" 2>/dev/null &&
    openssl ca -batch -notext -config "$pki/ca.cnf" -cert "$pki/$2.pem" -keyfile "$pki/$2.key" -extensions "$3" \
      $validity -in "$pki/$1.csr" -out "$pki/$1.pem" 2>/dev/null &&
    openssl pkcs12 -export -inkey "$pki/$1.key" -in "$pki/$1.pem" -certfile "$pki/$2.pem" -out "$pki/$1.p12" \
      -passout "file:$pki/password.txt"
}
printf 'a password with spaces\n' >"$pki/password.txt"
printf 'not the password\n' >"$pki/wrong-password.txt"
{ root ca "Test Root CA" && root other "Unrelated CA" && issue signer ca code_signing &&
  issue server ca server_only && issue expired ca code_signing 20200101000000Z 20200201000000Z &&
  issue stranger other code_signing && issue tsa ca time_stamping; } ||
  { echo "cannot make the test PKI"; exit 1; }
ca="$pki/ca.pem"

# release COPY [VARIABLE=VALUE...]: make release in COPY with only these
# signing variables; its output in $work/release.log
release() {
  copy=$1
  shift
  env -u LOGONSID_SIGN_PKCS12 -u LOGONSID_SIGN_PKCS11_MODULE -u LOGONSID_SIGN_KEY -u LOGONSID_SIGN_CERTS \
    -u LOGONSID_SIGN_PASSWORD_FILE -u LOGONSID_SIGN_CA -u LOGONSID_SIGN_TIMESTAMP_URL "$@" \
    make -C "$copy" release >"$work/release.log" 2>&1
  status=$?
  cat "$work/release.log" >>"$work/all-releases.log"
  return $status
}
with_pkcs12="LOGONSID_SIGN_PKCS12=$pki/signer.p12 LOGONSID_SIGN_PASSWORD_FILE=$pki/password.txt LOGONSID_SIGN_CA=$ca"

# --- Unsigned ----------------------------------------------------------------
if release "$a"; then pass "unsigned release made"; else fail "unsigned release"; cat "$work/release.log"; exit 1; fi
grep -q "unsigned: neither LOGONSID_SIGN_PKCS12 nor LOGONSID_SIGN_PKCS11_MODULE" "$work/release.log" &&
  pass "the unsigned release says so" || fail "the unsigned release does not say it is unsigned"
folder="$a/dist/$name"
expected_files="README.md SHA256SUMS docs/error-box.png docs/integration.md docs/startup.md
examples/bootstrap_parent.cpp examples/inno/logonsid.iss examples/nsis/logonsid.nsi x64/logonsid.exe x86/logonsid.exe"
files=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
[ "$files" = "$(echo $expected_files) " ] && pass "the layout: $files" || fail "the layout: $files"
check "x86 is the 32-bit build, x64 the 64-bit one" sh -c \
  "cmp '$folder/x86/logonsid.exe' '$a/build/i686/bin/logonsid.exe' && cmp '$folder/x64/logonsid.exe' '$a/build/x86_64/bin/logonsid.exe'"
check "SHA256SUMS covers every other file and sha256sum -c reads it" sh -c \
  "cd '$folder' && sha256sum --strict -c SHA256SUMS && [ \$(wc -l <SHA256SUMS) -eq 9 ]"
zip_listing=$(unzip -Z1 "$a/dist/$name.zip" | tr '\n' ' ')
[ "$zip_listing" = "$(for f in $expected_files; do printf '%s ' "$name/$f"; done)" ] &&
  pass "the zip holds the folder, sorted" || fail "the zip holds: $zip_listing"
check "the zip's files are the folder's" sh -c "mkdir -p '$work/unzipped' && cd '$work/unzipped' &&
  unzip -q '$a/dist/$name.zip' && diff -r '$folder' '$work/unzipped/$name'"
cp -R "$a/dist/$name" "$work/unsigned"
cp "$a/dist/$name.zip" "$work/unsigned.zip"

check "a second make release gives the same zip" sh -c \
  "make -C '$a' release >/dev/null 2>&1 && cmp '$a/dist/$name.zip' '$work/unsigned.zip'"
if release "$b"; then
  check "a checkout in another folder gives the same zip" cmp "$b/dist/$name.zip" "$work/unsigned.zip"
else
  fail "the release in the second checkout"
  cat "$work/release.log"
fi
check "verify-release passes on the unsigned release, rebuilt from the other checkout" \
  "$b/scripts/release/verify-release" "$work/unsigned"

# --- Signed with a PKCS#12 file -----------------------------------------------
# shellcheck disable=SC2086
if release "$a" $with_pkcs12; then pass "release signed with PKCS#12"; else fail "PKCS#12 release"; cat "$work/release.log"; fi
signed="$a/dist/$name"
cp -R "$signed" "$work/signed"
for arch in x86 x64; do
  check "$arch: the detached signature is there" test -s "$signed/signatures/$arch/logonsid.exe.p7s"
  check "$arch: osslsigncode verify against the CA" osslsigncode verify -in "$signed/$arch/logonsid.exe" -CAfile "$ca"
  if osslsigncode verify -in "$signed/$arch/logonsid.exe" -CAfile "$pki/other.pem" >/dev/null 2>&1; then
    fail "$arch: verifies against an unrelated CA"
  else
    pass "$arch: does not verify against an unrelated CA"
  fi
  check "$arch: osslsigncode remove-signature gives back the unsigned build" sh -c \
    "osslsigncode remove-signature -in '$signed/$arch/logonsid.exe' -out '$work/$arch-removed.exe' &&
     cmp '$work/$arch-removed.exe' '$work/unsigned/$arch/logonsid.exe'"
  # One byte of the code (the .text section) changed: the signature is still
  # there, but the file's digest no longer matches it (TRUST_E_BAD_DIGEST, as
  # Windows says too); an unsigned file has none (TRUST_E_NOSIGNATURE).
  cp "$signed/$arch/logonsid.exe" "$work/$arch-changed.exe"
  text_offset=$(objdump -h "$work/$arch-changed.exe" | awk '$2 == ".text" {print $6}')
  printf '\314' | dd of="$work/$arch-changed.exe" bs=1 seek=$((0x$text_offset + 256)) conv=notrunc 2>/dev/null
  for entry in "signed:$signed/$arch/logonsid.exe:0x00000000" "unsigned:$work/unsigned/$arch/logonsid.exe:0x800B0100" \
    "one byte of its code changed:$work/$arch-changed.exe:0x80096010"; do
    what=${entry%%:*}
    rest=${entry#*:}
    file=${rest%:*}
    expected=${rest##*:}
    result=$("$wine_run" "$prefix" "$verify_trust" "$(windows_path "$file")" | tr -d '\r')
    [ "$result" = "$expected" ] && pass "$arch, $what: WinVerifyTrust gives $result" ||
      fail "$arch, $what: WinVerifyTrust gives $result, not $expected"
  done
done
sid=$(expected_sid) || fail "no logon SID from the probe"
"$wine_run" "$prefix" "$signed/x86/logonsid.exe" >"$work/report" </dev/null
status=$?
[ "$status" -eq 0 ] && printf '%s\0' "$sid" | cmp -s - "$work/report" &&
  pass "the signed x86 program reports exactly $sid and a NUL" ||
  fail "the signed x86 program: status $status, report $(bytes "$work/report")"
if osslsigncode sign -pkcs12 "$pki/signer.p12" -readpass "$pki/password.txt" -h sha256 -n "Logon SID reporter" \
  -in "$no_logon_sid" -out "$work/no-logon-sid-signed.exe" >/dev/null 2>&1; then
  # With no display to show its box on, it exits at once.
  env -u DISPLAY -u WAYLAND_DISPLAY "$wine_run" "$prefix" "$work/no-logon-sid-signed.exe" >"$work/no-report" </dev/null
  status=$?
  [ "$status" -eq 1 ] && [ ! -s "$work/no-report" ] && pass "the signed no-logon-SID copy exits 1, writing nothing" ||
    fail "the signed no-logon-SID copy: status $status"
else
  fail "cannot sign the no-logon-SID copy"
fi
check "verify-release passes on the signed release, with the CA" "$b/scripts/release/verify-release" "$work/signed" "$ca"
# A published executable changed by one byte, its digest updated to match:
# only the rebuild can tell.
cp -R "$work/signed" "$work/tampered"
printf '\314' | dd of="$work/tampered/x64/logonsid.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
(cd "$work/tampered" && sed -i '/x64\/logonsid.exe$/d' SHA256SUMS && sha256sum x64/logonsid.exe >>SHA256SUMS)
if "$b/scripts/release/verify-release" "$work/tampered" >"$work/tampered.log" 2>&1; then
  fail "verify-release passes a release with one byte changed"
else
  grep -q "FAIL: x64/logonsid.exe differs" "$work/tampered.log" && pass "verify-release names the changed file" ||
    { fail "verify-release failed without naming x64/logonsid.exe"; cat "$work/tampered.log"; }
fi

# --- Signed with a key on a PKCS#11 token (SoftHSM) ----------------------------
export SOFTHSM2_CONF="$work/softhsm2.conf"
mkdir -p "$work/tokens"
printf 'directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n' "$work/tokens" >"$SOFTHSM2_CONF"
printf '246810\n' >"$pki/pin.txt"
printf '999999\n' >"$pki/wrong-pin.txt"
module=/usr/lib/softhsm/libsofthsm2.so
cat "$pki/signer.pem" "$ca" >"$pki/chain.pem"
openssl pkcs8 -topk8 -nocrypt -in "$pki/signer.key" -out "$pki/signer.pk8"
if softhsm2-util --init-token --free --label logonsid --pin 246810 --so-pin 135790 >/dev/null &&
  softhsm2-util --import "$pki/signer.pk8" --token logonsid --label signer --id 01 --pin 246810 >/dev/null; then
  rm -f "$pki/signer.pk8"
  with_pkcs11="LOGONSID_SIGN_PKCS11_MODULE=$module LOGONSID_SIGN_KEY=pkcs11:token=logonsid;object=signer;type=private
    LOGONSID_SIGN_CERTS=$pki/chain.pem LOGONSID_SIGN_PASSWORD_FILE=$pki/pin.txt LOGONSID_SIGN_CA=$ca"
  # shellcheck disable=SC2086
  if release "$a" $with_pkcs11; then
    pass "release signed with the key on the token"
    for arch in x86 x64; do
      check "$arch: the token's signature verifies against the CA" \
        osslsigncode verify -in "$a/dist/$name/$arch/logonsid.exe" -CAfile "$ca"
    done
  else
    fail "PKCS#11 release"
    cat "$work/release.log"
  fi
else
  fail "cannot put the key on a SoftHSM token"
fi

# --- Time-stamped ----------------------------------------------------------------
mkdir -p "$work/tsa"
echo 01 >"$work/tsa/serial"
cat >"$work/tsa/openssl.cnf" <<EOF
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
EOF
python3 "$tsa_server" "$work/tsa/openssl.cnf" "$work/tsa/url" 600 &
tsa=$!
for _ in $(seq 100); do [ -s "$work/tsa/url" ] && break; sleep 0.1; done
tsa_url=$(cat "$work/tsa/url" 2>/dev/null)
# shellcheck disable=SC2086
if [ -n "$tsa_url" ] && release "$a" $with_pkcs12 "LOGONSID_SIGN_TIMESTAMP_URL=$tsa_url"; then
  pass "release time-stamped by $tsa_url"
  for arch in x86 x64; do
    osslsigncode verify -in "$a/dist/$name/$arch/logonsid.exe" -CAfile "$ca" -TSA-CAfile "$ca" >"$work/ts.log" 2>&1
    status=$?
    [ "$status" -eq 0 ] && grep -q "Timestamp Server Signature verification: ok" "$work/ts.log" &&
      pass "$arch: the time stamp verifies" || { fail "$arch: the time stamp"; cat "$work/ts.log"; }
  done
else
  fail "time-stamped release"
  cat "$work/release.log"
fi
kill "$tsa" 2>/dev/null
wait "$tsa" 2>/dev/null

# --- Bad input: a clear message, a non-zero exit, dist/ as it was -----------------
state() {
  (cd "$1" && find dist -printf '%p %s %m %T@\n' 2>/dev/null | LC_ALL=C sort &&
    find dist -type f -exec sha256sum {} + 2>/dev/null | LC_ALL=C sort)
}
# refused MESSAGE [VARIABLE=VALUE...]
refused() {
  message=$1
  shift
  before=$(state "$a")
  if release "$a" "$@"; then
    fail "accepted: $message"
  elif ! grep -q "release: $message" "$work/release.log"; then
    fail "refused without saying '$message':"
    cat "$work/release.log"
  elif [ "$(state "$a")" != "$before" ]; then
    fail "dist/ changed after: $message"
  else
    pass "refused: $(grep 'release: ' "$work/release.log" | tail -1)"
  fi
}
p12_with() {
  echo "LOGONSID_SIGN_PKCS12=$1 LOGONSID_SIGN_PASSWORD_FILE=${2:-$pki/password.txt} LOGONSID_SIGN_CA=$ca"
}
mkdir -p "$work/a folder"
printf 'not a PKCS#12 file\n' >"$work/garbage.p12"
# shellcheck disable=SC2046
{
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
    "LOGONSID_SIGN_PASSWORD_FILE=$pki/pin.txt" "LOGONSID_SIGN_CA=$ca"
  refused "LOGONSID_SIGN_PKCS11_MODULE: $work/a folder is missing or not a file" \
    "LOGONSID_SIGN_PKCS11_MODULE=$work/a folder" "LOGONSID_SIGN_KEY=pkcs11:token=logonsid;object=signer;type=private" \
    "LOGONSID_SIGN_CERTS=$pki/chain.pem" "LOGONSID_SIGN_PASSWORD_FILE=$pki/pin.txt" "LOGONSID_SIGN_CA=$ca"
  # Found only when the key is used, after the build: the staging keeps dist/ whole.
  refused "the PIN in LOGONSID_SIGN_PASSWORD_FILE is wrong" "LOGONSID_SIGN_PKCS11_MODULE=$module" \
    "LOGONSID_SIGN_KEY=pkcs11:token=logonsid;object=signer;type=private" "LOGONSID_SIGN_CERTS=$pki/chain.pem" \
    "LOGONSID_SIGN_PASSWORD_FILE=$pki/wrong-pin.txt" "LOGONSID_SIGN_CA=$ca"
}
# Where there was no dist/, there is none after a refusal.
mv "$a/dist" "$work/dist-aside"
refused "the signing certificate (CN = Test expired) expired" $(p12_with "$pki/expired.p12")
[ ! -e "$a/dist" ] && pass "no dist/ made by a refused release" || fail "a refused release made dist/"
mv "$work/dist-aside" "$a/dist"

# No secret on a command line or in a log: the password and the PIN appear
# nowhere in what the releases printed.
if grep -qF -e "a password with spaces" -e "246810" "$work/all-releases.log"; then
  fail "a secret was printed"
else
  pass "no secret in the releases' output"
fi

finish "the release"
rm -rf "$work"
