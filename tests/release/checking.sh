# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# What the release tests that run verify-release share, sourced after
# prologue.sh with $work made: the trusted repository, the verifier's
# checkout and the checker; downloads of release_made's releases, and
# copies of them to tamper with, as a forger would.

# make_trusted: the trusted repository, a bare one that the copy's main and
# tag are pushed to ($trusted), cloned as the checkout the verifier runs
# from ($b, at another depth, its path holding "=", which env would read as
# an assignment); the checker (make_checker), who owns both, as a user who
# clones them would; and the downloads ($downloads/unsigned/$name, and
# $downloads/signed/$name as $signed_download), as a user has them
make_trusted() {
  trusted="$work/trusted.git"
  b="$work/b/a checkout=of another depth"
  checker_home="$work/checker"
  downloads="$work/downloads"
  { git init -q --bare -b main "$trusted" && git -C "$made_copy" push -q "$trusted" main "v$version" &&
    git clone -q "$trusted" "$b"; } || { echo "cannot make the trusted repository"; exit 1; }
  make_checker "$checker_home" && { [ "$(id -u)" -ne 0 ] || chown -R "$checker_uid:$checker_uid" "$b" "$trusted"; } ||
    { echo "cannot make the checker"; exit 1; }
  mkdir -p "$downloads/unsigned" "$downloads/signed" && cp -R "$unsigned" "$downloads/unsigned/$name" &&
    cp -R "$signed" "$downloads/signed/$name" || { echo "cannot make the downloads"; exit 1; }
  signed_download="$downloads/signed/$name"
}

# verify_fails WHAT RELEASE MESSAGE [CA]: verify-release from the other
# checkout fails (its status in verify_status), saying MESSAGE, and prints
# no escape code; run through the command verify_through names (by default
# none: a row sets it, as env VARIABLE=VALUE... to change the environment),
# with the options in verify_options
verify_through=()
verify_options=()
verify_fails() {
  "${checker[@]}" "${verify_through[@]}" /bin/sh -c 'exec "$@"' sh "$b/scripts/release/verify-release" \
    "${verify_options[@]}" "$2" ${4:+"$4"} >"$work/verify.log" 2>&1
  # The exit status, for a row that checks the kind of cause.
  verify_status=$?
  if [ "$verify_status" -eq 0 ]; then
    fail "verify-release passes $1"
    cat "$work/verify.log"
  elif grep -q "$(printf '\033')" "$work/verify.log"; then
    fail "$1: verify-release printed an escape code"
  elif grep -qF -- "$3" "$work/verify.log"; then
    pass "$1: $(grep -F -- "$3" "$work/verify.log" | head -1)"
  else
    fail "$1: verify-release failed without saying '$3':"
    cat "$work/verify.log"
  fi
}
# tagged_steps VERSION WHAT SCRIPT [SETUP [DOWNLOAD]]: a tagged commit of
# VERSION whose release steps (make-release) are the shell text SCRIPT, the
# shell text SETUP run in its folder before it is committed, tag pushed to
# the trusted repository; prints the folder of a download naming it (the
# files of DOWNLOAD, by default the unsigned one, BUILDINFO naming VERSION
# and the commit)
tagged_steps() {
  local copy="$work/steps-$1" t
  rm -rf "$copy"
  git clone -q "$made_copy" "$copy" && printf '%s\n' "$1" >"$copy/VERSION" &&
    printf '#!/bin/sh\n%s\n' "$3" >"$copy/scripts/release/make-release" && (cd "$copy" && eval "${4:-}") &&
    commit_all "$copy" "$2" &&
    git -C "$copy" -c user.name=Releaser -c user.email=releaser@example.invalid tag -a -m "logonsid $1" "v$1" &&
    "${checker[@]}" git -c safe.directory='*' -C "$copy" push -q "$trusted" "v$1" && t=$(tampered "steps-$1" "${5:-}") &&
    set_field "$t" Version "$1" && set_field "$t" Git-Commit "$(git -C "$copy" rev-parse HEAD)" &&
    mv "$t" "$(dirname "$t")/logonsid-$1" && echo "$(dirname "$t")/logonsid-$1"
}
# tampered NAME [RELEASE]: a copy of the release folder (by default the
# unsigned download) to change, under the release's own name
tampered() {
  rm -rf "$work/tampered/$1"
  mkdir -p "$work/tampered/$1"
  cp -R "${2:-$downloads/unsigned/$name}" "$work/tampered/$1/$name"
  echo "$work/tampered/$1/$name"
}
# redo_sums FOLDER: SHA256SUMS made again over the folder's files
redo_sums() {
  (cd "$1" && find . -type f ! -name SHA256SUMS ! -name SHA256SUMS.p7s | sed 's|^\./||' | LC_ALL=C sort |
    while IFS= read -r file; do sha256sum "$file"; done >"$work/sums" && mv "$work/sums" SHA256SUMS)
}
# set_field FOLDER FIELD VALUE: BUILDINFO's FIELD set to VALUE, SHA256SUMS redone
set_field() {
  FIELD=$2 VALUE=$3 perl -0pi -e 's/^\Q$ENV{FIELD}\E: .*$/$ENV{FIELD}: $ENV{VALUE}/m' "$1/BUILDINFO" && redo_sums "$1"
}

# resign_sums FOLDER NAME: SHA256SUMS made again and signed with the
# certificate NAME
resign_sums() {
  redo_sums "$1"
  openssl cms -sign -binary -md sha256 -in "$1/SHA256SUMS" -signer "$pki/$2.pem" -inkey "$pki/$2.key" \
    -outform DER -out "$1/SHA256SUMS.p7s"
}
# resign_file FOLDER ARCH NAME: ARCH/unsigned.exe signed with the
# certificate NAME as ARCH/logonsid.exe, with its detached signature
resign_file() {
  osslsigncode sign -pkcs12 "$pki/$3.p12" -readpass "$pki/password.txt" -h sha256 -n "Logon SID reporter" \
    -in "$1/$2/unsigned.exe" -out "$1/$2/resigned.exe" >/dev/null &&
    mv "$1/$2/resigned.exe" "$1/$2/logonsid.exe" && rm "$1/$2/unsigned.exe" &&
    rm "$1/signatures/$2/logonsid.exe.p7s" &&
    osslsigncode extract-signature -in "$1/$2/logonsid.exe" -out "$1/signatures/$2/logonsid.exe.p7s" >/dev/null &&
    /usr/bin/python3 "$source/scripts/release/releasing.py" der-signature "$1/signatures/$2/logonsid.exe.p7s" \
      "$1/signatures/$2/logonsid.exe.p7s"
}
# sign_backdated FOLDER NAME: SHA256SUMS.p7s signed again by NAME at a time
# inside the expired certificate's validity, as a signer who kept the key
# would
sign_backdated() {
  faketime '2020-01-15 00:00:00' openssl cms -sign -binary -md sha256 -in "$1/SHA256SUMS" -signer "$pki/$2.pem" \
    -inkey "$pki/$2.key" -outform DER -out "$1/SHA256SUMS.p7s"
}
