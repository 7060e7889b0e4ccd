# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# shellcheck shell=bash
# What the release tests open with, sourced by each with its environment
# file: the environment, the shell checks, the checkout's copies, the
# throwaway PKI, the release steps' own functions, the version and the
# release's name; where the fixtures keep what they made for every test
# (release_pki: the PKI, the default store and the committed copy;
# release_made: the unsigned and the signed release); and the checker, who
# runs verify-release.
# Usage: . prologue.sh ENVIRONMENT_FILE
#   (source: the checkout; work: the test's own folder; fixtures: the
#   fixtures' folder, one for each, named as its test)
set -u
. "$1"
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../support/copy_checkout.sh"
. "$(dirname "${BASH_SOURCE[0]}")/throwaway_pki.sh"
. "$(dirname "${BASH_SOURCE[0]}")/release_copies.sh"
. "$source/scripts/release/common.sh"
# The release steps' own git, not the tests': their git calls stay plain.
unset -f git
version=$(release_version "$source") || exit 1
name=logonsid-$version

# release_pki's: the PKI of throwaway_pki.sh; the default store (SSL_CERT_DIR,
# so that the machine's is untouched), which holds the unrelated CA for
# every step and check, so that a signature or a time stamp leading only to
# it is still refused, each verifying against the CA file alone; and the
# checkout's files with the throwaway signer listed, committed and tagged
# (make_copy), which the tests clone.
pki=$fixtures/release_pki/pki
ca=$pki/ca.pem
export SSL_CERT_DIR=$fixtures/release_pki/default-store
made_copy=$fixtures/release_pki/copy
# release_made's: the copy's release unsigned, and signed with PKCS#12, each
# as a folder and its zip.
unsigned=$fixtures/release_made/unsigned
unsigned_zip=$fixtures/release_made/unsigned.zip
signed=$fixtures/release_made/signed
signed_zip=$fixtures/release_made/signed.zip

# fresh_work: the test's own folder, made empty
fresh_work() {
  rm -rf "$work" && mkdir -p "$work"
}
# clone_copy FOLDER: a clone of release_pki's copy, the test ending if it
# cannot be made
clone_copy() {
  git clone -q "$made_copy" "$1" || { echo "cannot clone the copy into $1"; exit 1; }
}
# layout FOLDER: its files, one a line, sorted
layout() {
  (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}
# flip_byte FILE OFFSET: the byte at OFFSET becomes its complement, so it
# surely changes
flip_byte() {
  old=$(od -An -tu1 -j "$2" -N1 "$1" | tr -d ' ')
  printf "\\$(printf %03o $((255 - old)))" | dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}
# make_standin: a dpkg-query stand-in in $standin/bin, to put first on PATH:
# the packages listed in $standin/absent are reported not installed, those
# in $standin/absent-later only from their second query on (after make
# release's check of the set-up).
make_standin() {
  standin="$work/standin"
  mkdir -p "$standin/bin"
  cat >"$standin/bin/dpkg-query" <<EOF
#!/bin/sh
for package; do :; done
if grep -qx "\$package" "$standin/absent" 2>/dev/null ||
  { grep -qx "\$package" "$standin/absent-later" 2>/dev/null && echo >>"$standin/asked-\$package" &&
    [ \$(wc -l <"$standin/asked-\$package") -gt 1 ]; }; then
  echo "dpkg-query: no packages found matching \$package" >&2
  exit 1
fi
exec $(command -v dpkg-query) "\$@"
EOF
  chmod +x "$standin/bin/dpkg-query"
}

# make_checker FOLDER: the array checker, the start of every command that
# runs verify-release, which refuses root: as an ordinary user, the user
# alone; as root, a bare numeric uid that no process has and /etc/passwd
# does not name (setpriv, no useradd), its HOME and TMPDIR FOLDER, made
# for it with mode 0700; checker_uid is that uid, from the test's own
# process id, so that release tests running at once each have their own.
# The git calls of the test itself then trust the repositories the checker
# owns. The array ends in a shell that runs its arguments, so that a path
# holding "=" is never taken for an assignment.
make_checker() {
  # The verifier's own git settings alone, none of the environment's.
  local plain_git=(-u GIT_CONFIG_PARAMETERS -u GIT_CONFIG_NOSYSTEM -u GIT_CONFIG_GLOBAL -u GIT_ATTR_NOSYSTEM
    -u GIT_NO_REPLACE_OBJECTS)
  local run=(/bin/sh -c 'exec "$@"' sh)
  checker=(env "${plain_git[@]}" "${run[@]}")
  checker_uid=$(id -u)
  [ "$checker_uid" -eq 0 ] || return 0
  checker_uid=$((3000000 + $$))
  while getent passwd "$checker_uid" >/dev/null || ps -e -o uid= | grep -qx " *$checker_uid"; do
    checker_uid=$((checker_uid + 1))
  done
  mkdir -p -m 0700 "$1" && chown "$checker_uid:$checker_uid" "$1" || return 1
  checker=(setpriv "--reuid=$checker_uid" "--regid=$checker_uid" --clear-groups -- env "${plain_git[@]}"
    HOME="$1" TMPDIR="$1" "${run[@]}")
  # The build tree must be reachable by that uid: a checkout inside a folder
  # of root's alone (mode 0700, as mktemp -d makes) is not.
  "${checker[@]}" test -x "$1" ||
    skip "the build tree is in a folder that a uid other than root cannot enter, which the check must run as"
  export GIT_CONFIG_PARAMETERS="'safe.directory=*'"
}
