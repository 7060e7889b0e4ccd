# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# What the release scripts share; each sources this file.
# shellcheck shell=bash

# The steps' Python modules write no __pycache__ into the checkout, which
# would then not be clean for the next release.
export PYTHONDONTWRITEBYTECODE=1

# No git configuration or attributes but the commit's own: neither the
# system's nor the user's files (whose filters or export-subst would change
# what git archive writes), and no replacement objects.
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null GIT_ATTR_NOSYSTEM=1 GIT_NO_REPLACE_OBJECTS=1
git() { command git -c core.attributesFile=/dev/null "$@"; }

# say and die: a line of the release's own, on standard output or, ending
# the step, on standard error
say() { printf 'release: %s\n' "$*"; }
die() {
  printf 'release: %s\n' "$*" >&2
  exit 1
}

# targets_column COLUMN: that column of scripts/targets.txt, the one list of
# the targets, one a line (folder, target, triple, manifest, machine, package)
targets_column() {
  awk -v column="$1" '
    BEGIN { split("folder target triple manifest machine package crt", names); for (n in names) if (names[n] == column) c = n }
    !c { exit 1 }
    /^[^#]/ && NF != 7 { exit 1 }
    /^[^#]/ { print $c }' "$(dirname "${BASH_SOURCE[0]}")/../targets.txt"
}

# The release's folder for each target's executable, the first being the one to ship.
release_arches=$(targets_column folder | tr '\n' ' ') || die "cannot read scripts/targets.txt"
release_arches=${release_arches% }

# target_of ARCH: the build's name for a release folder (x86 i686, x64 x86_64)
target_of() {
  awk -v folder="$1" '/^[^#]/ && $1 == folder { print $2; found = 1 } END { exit !found }' \
    "$(dirname "${BASH_SOURCE[0]}")/../targets.txt"
}

# release_version TOP: the version in TOP/VERSION, read as CMake reads it
# (cmake/read_version.cmake, the one reading)
release_version() {
  local version
  version=$(cmake -D VERSION_FILE="$1/VERSION" -P "$(dirname "${BASH_SOURCE[0]}")/../../cmake/read_version.cmake" \
    2>/dev/null) || { say "${version:-cmake cannot read VERSION}" >&2; return 1; }
  echo "$version"
}

# signer_fingerprint CERT_PEM: the SHA-256 fingerprint, lower-case hex without colons
signer_fingerprint() {
  openssl x509 -in "$1" -noout -fingerprint -sha256 | sed 's/^.*=//; s/://g' | tr 'A-F' 'a-f'
}
