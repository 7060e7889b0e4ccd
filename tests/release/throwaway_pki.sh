# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# The release tests' throwaway PKI, made with openssl in the folder $pki:
# a root CA (ca), a second unrelated one (other), a code-signing certificate
# (signer), a second one from the same CA (second), one without the
# code-signing usage (server), an expired one (expired), one from the other
# CA (stranger), a time-stamping certificate (tsa) and one from the other
# CA (tsa-other); each NAME.key,
# NAME.pem and NAME.p12 under the password in password.txt.

# make_throwaway_pki: all of them, in $pki; fails when openssl cannot
make_throwaway_pki() {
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
  printf 'a password with spaces\n' >"$pki/password.txt"
  printf 'not the password\n' >"$pki/wrong-password.txt"
  { root ca "Test Root CA" && root other "Unrelated CA" && issue signer ca code_signing &&
    issue second ca code_signing && issue server ca server_only &&
    issue expired ca code_signing 20200101000000Z 20200201000000Z &&
    issue stranger other code_signing && issue tsa ca time_stamping &&
    issue tsa-other other time_stamping; }
}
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
# fingerprint CERT: its SHA-256 fingerprint, hex with colons
fingerprint() {
  openssl x509 -in "$1" -noout -fingerprint -sha256 | sed 's/^.*=//'
}
