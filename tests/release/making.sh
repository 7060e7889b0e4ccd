# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# What the release tests that run make release share, sourced after
# prologue.sh: make release as CI runs it, watched for the signing
# variables and the secrets reaching what they must not; a refusal, and the
# same release again; the throwaway signer's variables.

# The tools a release runs, each behind a stand-in that notes it when it is
# started with a signing variable set: only the release's own signing steps
# may see them, and those start no tool with them.
spy="$work/spy"
mkdir -p "$spy"
for tool in cmake git zip dpkg-query openssl osslsigncode curl sha256sum; do
  cat >"$spy/$tool" <<EOF
#!/bin/sh
if env | grep -q '^LOGONSID_SIGN_'; then echo "$tool \$*" >>"$work/seen-signing-variables"; fi
exec $(type -P "$tool") "\$@"
EOF
  chmod +x "$spy/$tool"
done

# release COPY [VARIABLE=VALUE...]: make release in COPY with only these
# signing variables, as CI runs it; its output in $release_log (by default
# $work/release.log), and in $work/releases/ with every other release's
release() {
  local copy=$1 log=${release_log:-$work/release.log} status
  shift
  env -u LOGONSID_SIGN_PKCS12 -u LOGONSID_SIGN_PKCS11_MODULE -u LOGONSID_SIGN_KEY -u LOGONSID_SIGN_CERTS \
    -u LOGONSID_SIGN_PASSWORD_FILE -u LOGONSID_SIGN_CA -u LOGONSID_SIGN_TIMESTAMP_URL CI=true PATH="$spy:$PATH" "$@" \
    make -C "$copy" release >"$log" 2>&1 </dev/null
  status=$?
  mkdir -p "$work/releases" && cp "$log" "$(mktemp "$work/releases/XXXXXX")"
  return $status
}
with_pkcs12="LOGONSID_SIGN_PKCS12=$pki/signer.p12 LOGONSID_SIGN_PASSWORD_FILE=$pki/password.txt LOGONSID_SIGN_CA=$ca"

# state COPY: what its dist/ holds, to the byte and the time
state() {
  (cd "$1" && find dist -mindepth 1 -printf '%p %y %s %m %T@\n' 2>/dev/null | LC_ALL=C sort &&
    find dist -type f -exec sha256sum {} + 2>/dev/null | LC_ALL=C sort && stat -c %F dist 2>/dev/null)
}
# refused_in COPY MESSAGE [VARIABLE=VALUE...]: make release fails in COPY,
# saying MESSAGE, and dist/ is as it was
refused_in() {
  local copy=$1 message=$2 before
  shift 2
  before=$(state "$copy")
  if release "$copy" "$@"; then
    fail "accepted: $message"
  elif ! grep -qF "release: $message" "$work/release.log"; then
    fail "refused without saying '$message':"
    cat "$work/release.log"
  elif [ "$(state "$copy")" != "$before" ]; then
    fail "dist/ changed after: $message"
  else
    pass "refused: $(grep 'release: ' "$work/release.log" | tail -1)"
  fi
}
# same_release WHAT COPY [VARIABLE=VALUE...]: make release in COPY gives the
# zip of release_made's unsigned release
same_release() {
  local what=$1 copy=$2
  shift 2
  if ! release "$copy" "$@"; then
    fail "$what: make release failed"
    cat "$work/release.log"
  elif cmp -s "$copy/dist/$name.zip" "$unsigned_zip"; then
    pass "$what: the same zip"
  else
    fail "$what: the zip differs"
  fi
}

# finish_releases WHAT: no secret on a command line or in a log (the
# password, the PIN and the time-stamping URL's credentials appear nowhere
# in what the releases printed), and no tool the releases started saw a
# signing variable; then finish
finish_releases() {
  if grep -rqF -e "a password with spaces" -e "246810" -e "hunter2-secret" -e "releaser:" "$work/releases"; then
    fail "a secret was printed"
  else
    pass "no secret in the releases' output"
  fi
  if [ -s "$work/seen-signing-variables" ]; then
    fail "tools started with the signing variables set: $(sort -u "$work/seen-signing-variables" | cut -c1-60 | head -5 | tr '\n' ';')"
  else
    pass "no tool that the releases started saw a signing variable"
  fi
  finish "$@"
}
