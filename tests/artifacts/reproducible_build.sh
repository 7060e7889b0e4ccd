#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Builds the program twice more from copies of the sources in two other
# folders and checks that both builds match the build's own executable byte
# for byte.
# Usage: reproducible_build.sh ENVIRONMENT_FILE
#   (source: the checkout, target: i686 or x86_64, exe: the build's own
#   executable, work: a folder for the rebuilds)
set -u
. "$1"
rm -rf "$work"
status=0
for copy in first "second/a folder of another depth"; do
  rebuilt=$("$(dirname "$0")/rebuild-program" "$source" "$target" "$work/$copy") ||
    { echo "FAIL: the build in $work/$copy failed"; exit 1; }
  if cmp "$exe" "$rebuilt"; then
    echo "ok: the build in '$copy' is byte-identical"
  else
    echo "FAIL: the build in '$copy' differs"
    status=1
  fi
done
[ "$status" -eq 0 ] && rm -rf "$work"
exit $status
