#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# verify-release on what the build writes: the notices and the bill of
# materials, which the rebuild writes again from its own link, BUILDINFO
# and the executables, each changed and refused; and BUILDINFO naming tools
# that differ from the machine's: "not verified" (status 3), the packages
# named, the executables alone compared, and a changed file that no
# differing tool may shape still refused; the install line only for
# versions the signer's own BUILDINFO names.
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
  grep -q "note: BUILDINFO says the release was built with g++-mingw-w64-i686-win32 1:0.1-changed; here g++-mingw-w64-i686-win32 is $(dpkg-query -W -f '${Version}' g++-mingw-w64-i686-win32)" "$work/verify.log" &&
  grep -q "BUILDINFO.* differ as those versions explain. The release is unsigned, so those versions are its own word alone: no install line" "$work/verify.log" &&
  ! grep -q "apt-get" "$work/verify.log" && ! grep -q "^verified" "$work/verify.log" &&
  pass "other tools and a changed executable: not verified (status 3), the package, the executable and the files the versions explain named, no install line for an unsigned release's versions" ||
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

# A signed release whose BUILDINFO names older OpenSSL packages: written by
# someone without the key (SHA256SUMS redone, or not), refused, since
# BUILDINFO is then not the signer's, with no install line for versions the
# download alone names; written by the listed signer (SHA256SUMS signed
# again), "not verified" (status 3), with the line that installs them.
older=3.0.0-1~deb12u0
while IFS='|' read -r what sums message; do
  t=$(tampered "older-openssl-$sums" "$signed_download")
  sed -i "s/^ \(libssl3\|openssl\) (= [^)]*)/ \1 (= $older)/" "$t/BUILDINFO"
  case $sums in redone) redo_sums "$t" ;; signed) resign_sums "$t" signer ;; esac
  if [ "$sums" = signed ]; then
    "${checker[@]}" "$b/scripts/release/verify-release" "$t" "$ca" >"$work/verify.log" 2>&1
    status=$?
    [ "$status" -eq 3 ] && grep -q "^not verified: the tools differ (libssl3, openssl).*$message" "$work/verify.log" &&
      pass "$what: not verified (status 3), $message" || { fail "$what: status $status"; cat "$work/verify.log"; }
  else
    verify_fails "$what" "$t" "$message" "$ca"
    ! grep -q "apt-get" "$work/verify.log" || fail "$what: an install line for the download's versions"
  fi
done <<EOF
older OpenSSL packages in a signed release's BUILDINFO, by someone without the key|kept|FAIL: BUILDINFO is not the file SHA256SUMS lists
older OpenSSL packages in a signed release's BUILDINFO, SHA256SUMS redone without the key|redone|FAIL: SHA256SUMS.p7s does not verify over the release's SHA256SUMS against $ca
older OpenSSL packages in BUILDINFO, signed by the listed signer|signed|To match them, as root: apt-get install -y --no-install-recommends libssl3=$older openssl=$older
EOF

finish "what the build writes"
rm -rf "$work"
