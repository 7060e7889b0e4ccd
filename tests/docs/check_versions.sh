#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The version is written once, in VERSION; the documents write it out for
# their readers (the zip's name, the version resource's fields, the
# manifest's identity). Every version a document names, in the dotted form
# or in the resource strings' form quoted ("1, 0, 0, 0"), must be VERSION's, but for
# the other assemblies' versions listed below; and the README and the table
# of what Windows matches must name it.
# Usage: check_versions.sh ENVIRONMENT-FILE   (source)
set -eu
. "$1"
. "$(dirname "$0")/../support/checks.sh"
cd "$source"
version=$(cmake -D VERSION_FILE=VERSION -P cmake/read_version.cmake) || { echo "VERSION is not a version: $version"; exit 1; }
strings_form=$(printf '%s' "$version" | sed 's/\./, /g')
# Versions that are not the program's, one a line: the version, then whose.
others='6.0.0.0 Microsoft.Windows.Common-Controls, which the manifest depends on'

for document in $(find README.md docs examples -type f | sort); do
  found=$(grep -InoE '[0-9]+(\.[0-9]+){3}|[`"][0-9]+(, [0-9]+){3}[`"]' "$document" | tr -d '`"' || true)
  wrong=$(printf '%s\n' "$found" | while IFS=: read -r line text; do
    [ -n "$text" ] || continue
    if [ "$text" = "$version" ] || [ "$text" = "$strings_form" ]; then continue; fi
    printf '%s\n' "$others" | cut -d' ' -f1 | grep -qxF "$text" && continue
    printf '%s:%s: %s\n' "$document" "$line" "$text"
  done)
  if [ -n "$wrong" ]; then
    fail "$document names a version other than VERSION's $version:"
    printf '%s\n' "$wrong" | sed 's/^/  /'
  fi
done
[ "$failures" -eq 0 ] && pass "every version the documents name is VERSION's $version"

check "README.md names the version $version" grep -qF "$version" README.md
check "docs/integration.md names the version $version" grep -qF "$version" docs/integration.md
check "docs/integration.md names the resource strings' \"$strings_form\"" grep -qF "$strings_form" docs/integration.md
finish "the documents' versions"
