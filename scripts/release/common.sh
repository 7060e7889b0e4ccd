# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# What the release scripts share; each sources this file.
# shellcheck shell=bash

# The steps' Python modules write no __pycache__ into the checkout, which
# would then not be clean for the next release.
export PYTHONDONTWRITEBYTECODE=1

# say and die: a line of the release's own, on standard output or, ending
# the step, on standard error
say() { printf 'release: %s\n' "$*"; }
die() {
  printf 'release: %s\n' "$*" >&2
  exit 1
}

# The release's folder for each target's executable, x86 being the one to ship.
release_arches="x86 x64"

# target_of ARCH: the build's name for a release folder (x86 i686, x64 x86_64)
target_of() {
  case $1 in
    x86) echo i686 ;;
    x64) echo x86_64 ;;
    *) return 1 ;;
  esac
}

# release_version TOP: the version in TOP/VERSION, which must be four numbers
release_version() {
  local version
  version=$(tr -d ' \r\n' <"$1/VERSION") || return 1
  [[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || { say "VERSION holds '$version', not four numbers" >&2; return 1; }
  echo "$version"
}

# write_timestamp_roots CA OUT: the roots a time stamp's chain may lead to,
# those of CA and those of the system's store
write_timestamp_roots() {
  cat "$1" >"$2"
  [ ! -f /etc/ssl/certs/ca-certificates.crt ] || cat /etc/ssl/certs/ca-certificates.crt >>"$2"
}

# signer_fingerprint CERT_PEM: the SHA-256 fingerprint, lower-case hex without colons
signer_fingerprint() {
  openssl x509 -in "$1" -noout -fingerprint -sha256 | sed 's/^.*=//; s/://g' | tr 'A-F' 'a-f'
}
