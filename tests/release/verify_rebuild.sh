#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# verify-release comparing every byte of the download with the commit's
# own make release, run in the sandbox: a changed file with or without
# SHA256SUMS redone, SHA256SUMS alone, an unlisted, an added or a missing
# file, an extra empty folder, and the genuine files zipped again another
# way are each refused, naming what differs. One row a claim.
# Usage: verify_rebuild.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/checking.sh"
make_trusted

t=$(tampered sums-alone)
sed -i '1d' "$t/SHA256SUMS"
verify_fails "a folder whose only change is SHA256SUMS" "$t" "FAIL: SHA256SUMS differs from the reconstruction"
(cd "$downloads/unsigned" && rm -f "$work/rezipped.zip" && zip -q -r -X "$work/rezipped.zip" "$name")
verify_fails "the genuine files zipped again another way" "$work/rezipped.zip" "FAIL: the zip itself differs from the reconstruction"
t=$(tampered empty-folder)
mkdir "$t/x86/logonsid.exe.local"
verify_fails "an extra empty folder" "$t" "FAIL: not in the reconstruction: x86/logonsid.exe.local/"
t=$(tampered recipe)
echo "; changed" >>"$t/examples/nsis/logonsid.nsi" && redo_sums "$t"
verify_fails "an edited recipe, SHA256SUMS redone" "$t" "FAIL: examples/nsis/logonsid.nsi differs from the reconstruction"
t=$(tampered unsummed)
echo "changed" >>"$t/README.md"
verify_fails "a changed file, SHA256SUMS as it was" "$t" "FAIL: README.md differs from the reconstruction"
t=$(tampered unlisted)
echo extra >"$t/docs/extra.txt"
verify_fails "an unlisted file in a subfolder" "$t" "FAIL: not in the reconstruction: docs/extra.txt"
t=$(tampered planted)
cp "$t/x86/logonsid.exe" "$t/x86/version.dll" && redo_sums "$t"
verify_fails "an added file listed in SHA256SUMS" "$t" "FAIL: not in the reconstruction: x86/version.dll"
t=$(tampered missing)
rm "$t/docs/error-box.png" && redo_sums "$t"
verify_fails "a file missing, SHA256SUMS redone" "$t" "FAIL: missing, though the commit's release has it: docs/error-box.png"

finish "the rebuild's comparison"
rm -rf "$work"
