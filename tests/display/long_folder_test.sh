#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The no-logon-SID copy in a folder whose path is 300 units long, as the copy
# names it: it shows its box, which a person dismisses, and exits 1 with
# nothing written. Started by Wine's own loader, since Wine's CreateProcessW
# finds no program by so long a path. This measures Wine only: on Windows a
# path that long needs the \\?\ prefix or the long-path opt-in.
# Usage: long_folder_test.sh ENVIRONMENT_FILE
#   (wine_run, prefix, copy: the no-logon-SID copy, press_ok: the person, work: a folder to use)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"

rm -rf "$work"
trap 'rm -rf "$work"' EXIT
# The Windows path is Z: and the host's path: 300 units in all.
folder=$work
while [ $((${#folder} + 2)) -lt 300 ]; do
  left=$((300 - 2 - ${#folder} - 1))
  [ "$left" -gt 100 ] && left=100
  folder=$folder/$(printf '%*s' "$left" '' | tr ' ' x)
done
mkdir -p "$folder" && cp "$copy" "$folder/logonsid.exe" || { echo "cannot make $folder"; exit 1; }
length=$(windows_path "$folder" | wc -c)
[ "$length" -eq 300 ] && pass "a folder of 300 units" || fail "the folder is $length units long"

"$wine_run" "$prefix" "$folder/logonsid.exe" >"$work/output" &
program=$!
check "a box with the cause, OK pressed" "$wine_run" "$prefix" "$press_ok" 0
# A box no one pressed would be waited on forever: the prefix's processes,
# which are this test's alone, are ended instead.
[ "$failures" -eq 0 ] || WINEPREFIX="$prefix" wineserver --kill
wait "$program"
status=$?
[ "$status" -eq 1 ] && pass "exit 1" || fail "exit $status"
[ ! -s "$work/output" ] && pass "nothing written" || fail "wrote: $(od -c "$work/output" | head -2)"

finish "the box in a long folder"
