#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# verify-release on what the build writes: the notices and the bill of
# materials, which the rebuild writes again from its own link, BUILDINFO
# and the executables, each changed and refused; and BUILDINFO naming tools
# that differ from the machine's: "not verified" (status 3), the packages
# and their install lines named, the executables alone compared, and a
# changed file that no differing tool may shape still refused.
# Usage: verify_generated.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/checking.sh"
make_trusted

# The notices and the bill of materials, which the rebuild writes again from
# its own link.
while IFS='|' read -r what file expression; do
  t=$(tampered "$file")
  sed -i "$expression" "$t/$file" && redo_sums "$t"
  # An edit that no longer matches the file would check nothing.
  ! cmp -s "$t/$file" "$downloads/unsigned/$name/$file" || fail "$what: the edit changed nothing in $file"
  verify_fails "$what, SHA256SUMS redone" "$t" "FAIL: $file differs from the reconstruction"
done <<'EOF'
notices lacking a component the map shows|NOTICES|/^mingw-w64-i686-dev /,/^$/d
a changed notice|NOTICES|s/Lucent Technologies/Lucent Technologies, Inc./
a bill of materials with a licence left out|logonsid.cdx.json|s/GPL-2.0-or-later WITH GCC-exception-2.0 AND //
EOF
t=$(tampered epoch)
set_field "$t" Source-Date-Epoch $((commit_time + 1))
verify_fails "BUILDINFO's time changed, SHA256SUMS redone" "$t" "FAIL: BUILDINFO differs from the reconstruction"
t=$(tampered executable)
flip_byte "$t/x64/logonsid.exe" 4096 && redo_sums "$t"
verify_fails "one byte of an executable changed, SHA256SUMS redone" "$t" "FAIL: x64/logonsid.exe differs from the reconstruction"
# The same with BUILDINFO's compiler changed: not verified, the tools
# differing, and the executables named as differing too.
sed -i 's/^ \(g++-mingw-w64-i686-win32\) (= [^)]*)/ \1 (= 1:0.1-changed)/' "$t/BUILDINFO" && redo_sums "$t"
"${checker[@]}" "$b/scripts/release/verify-release" "$t" >"$work/verify.log" 2>&1
status=$?
[ "$status" -eq 3 ] && grep -q "^not verified: the tools differ (g++-mingw-w64-i686-win32)" "$work/verify.log" &&
  grep -q "the executables differ from the rebuild too (x64/logonsid.exe)" "$work/verify.log" &&
  grep -q "note: the release was built with g++-mingw-w64-i686-win32 1:0.1-changed; here g++-mingw-w64-i686-win32 $(dpkg-query -W -f '${Version}' g++-mingw-w64-i686-win32)" "$work/verify.log" &&
  grep -q "apt-get install -y --no-install-recommends g++-mingw-w64-i686-win32=1:0.1-changed" "$work/verify.log" &&
  ! grep -q "^verified" "$work/verify.log" &&
  pass "other tools and a changed executable: not verified (status 3), the package, its line and the executable named" ||
  { fail "other tools and a changed executable: status $status"; cat "$work/verify.log"; }
t=$(tampered tools-recipe)
sed -i 's/^ \(zip\) (= [^)]*)/ \1 (= 2.0-changed)/' "$t/BUILDINFO" && echo "; changed" >>"$t/examples/nsis/logonsid.nsi" &&
  redo_sums "$t"
verify_fails "a changed tool version with an edited recipe" "$t" \
  "FAIL: examples/nsis/logonsid.nsi differs from the reconstruction, and no package that differs here may shape it"
t=$(tampered tools)
sed -i 's/^ \(zip\) (= [^)]*)/ \1 (= 2.0-changed)/' "$t/BUILDINFO" && redo_sums "$t"
"${checker[@]}" "$b/scripts/release/verify-release" "$t" >"$work/verify.log" 2>&1
status=$?
[ "$status" -eq 3 ] && grep -q "^not verified: the tools differ (zip).*the executables alone are the rebuild's" "$work/verify.log" &&
  pass "other tools alone: not verified (status 3), the executables alone the rebuild's" ||
  { fail "other tools alone: status $status"; cat "$work/verify.log"; }


finish "what the build writes"
rm -rf "$work"
