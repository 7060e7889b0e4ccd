#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# What release_made's releases hold: the layout, SHA256SUMS, the zip and
# BUILDINFO against the platform (the commit, and every package that owns a
# file shaping the bytes, at its installed version), unsigned and signed;
# reuse lint passing in each, unpacked; the signed release's bill of
# materials with the digests of the files it ships;
# the signatures against the CA and the unrelated one, removable to give
# back the unsigned builds; WinVerifyTrust's answer on the signed, the
# unsigned and a changed executable, and the signed programs run under Wine.
# Usage: release_contents.sh ENVIRONMENT_FILE
#   (wine_run, prefix; verify_trust: the WinVerifyTrust probe; probe: the
#   logon SID's second route; no_logon_sid: the program's copy that finds
#   none)
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
release_commit=$(git -C "$made_copy" rev-parse HEAD)

# The release's layout, beside BUILDINFO, SHA256SUMS and the executables: the
# documents it ships, every file they link to, and the licences those state;
# each file the steps make with its licence's statement, and the texts of the
# licences the executables' statements name (LICENSES/ but logonsid's own
# two: reuse lint checks that they are those named, neither more nor less).
# Update it when README.md's, docs/integration.md's or docs/parents.md's links change.
documents="LICENSE LICENSES/0BSD.txt LICENSES/Zlib.txt README.md docs/error-box.png docs/error-box.png.license
  docs/integration.md docs/parents.md examples/bootstrap_parent.cpp examples/inno/LogonSid.isi examples/inno/logonsid.iss
  examples/learn_logon_sid.cpp examples/learn_logon_sid.h examples/nsis/LogonSid.nsh examples/nsis/logonsid.nsi"
made="BUILDINFO NOTICES SHA256SUMS logonsid.cdx.json x64/logonsid.exe x86/logonsid.exe"
unsigned_layout=$(printf '%s\n' $made $(printf '%s.license ' $made) .reuse/dep5 $documents | LC_ALL=C sort)
# layout_of FOLDER: its layout, the texts of the executables' licences left out
layout_of() {
  layout "$1" | awk '!/^LICENSES\// || $0 == "LICENSES/0BSD.txt" || $0 == "LICENSES/Zlib.txt"'
}
signed_layout=$(printf '%s\n' $unsigned_layout SHA256SUMS.p7s signatures/x64/logonsid.exe.p7s \
  signatures/x86/logonsid.exe.p7s | LC_ALL=C sort)

# --- Unsigned ----------------------------------------------------------------
grep -q "unsigned: neither LOGONSID_SIGN_PKCS12 nor LOGONSID_SIGN_PKCS11_MODULE" "$fixtures/release_made/unsigned.log" &&
  pass "the unsigned release says so" || fail "the unsigned release does not say it is unsigned"
folder=$unsigned
[ "$(layout_of "$folder")" = "$unsigned_layout" ] && pass "the layout: $(layout "$folder" | tr '\n' ' ')" ||
  fail "the layout: $(layout "$folder" | tr '\n' ' ')"
check "x86 is the 32-bit build, x64 the 64-bit one" sh -c \
  "objdump -f '$folder/x86/logonsid.exe' | grep -q 'file format pei-i386' &&
   objdump -f '$folder/x64/logonsid.exe' | grep -q 'file format pei-x86-64'"
check "SHA256SUMS covers every other file and sha256sum -c reads it" sh -c \
  "cd '$folder' && sha256sum --strict -c SHA256SUMS && [ \$(wc -l <SHA256SUMS) -eq $(($(layout "$folder" | wc -l) - 1)) ]"
zip_listing=$(unzip -Z1 "$unsigned_zip")
[ "$zip_listing" = "$(layout "$folder" | sed "s|^|$name/|")" ] &&
  pass "the zip holds the folder, sorted" || fail "the zip holds: $(echo $zip_listing)"
check "the zip's files are the folder's" sh -c "mkdir -p '$work/unzipped' && cd '$work/unzipped' &&
  unzip -q '$unsigned_zip' && diff -r '$folder' '$work/unzipped/$name'"
# reuse_lint ZIP [FILE]: reuse lint in the release ZIP unpacked (FILE taken
# out), every file stating its licence and LICENSES/ holding the text of
# every licence named, no more; the checkout around the build tree is not
# its project, nor is its bytecode written.
reuse_lint() {
  rm -rf "$work/linted" && mkdir "$work/linted" && (cd "$work/linted" && unzip -q "$1") &&
    { [ -z "${2:-}" ] || rm "$work/linted/$name/$2"; } &&
    (cd "$work/linted/$name" && GIT_CEILING_DIRECTORIES=$work/linted PYTHONDONTWRITEBYTECODE=1 reuse lint)
}
check "reuse lint passes in the unpacked release" reuse_lint "$unsigned_zip"
for taken_out in x86/logonsid.exe.license NOTICES.license LICENSES/ZPL-2.1.txt; do
  if reuse_lint "$unsigned_zip" "$taken_out" >/dev/null 2>&1; then
    fail "reuse lint passes in the unpacked release without $taken_out"
  else
    pass "reuse lint fails in the unpacked release without $taken_out"
  fi
done

# BUILDINFO against the platform: the commit, and every package that owns a
# file shaping the bytes, at its installed version.
buildinfo="$folder/BUILDINFO"
field() { sed -n "s/^$1: //p" "$buildinfo"; }
[ "$(field Git-Commit)" = "$release_commit" ] && pass "BUILDINFO: Git-Commit is HEAD, $release_commit" ||
  fail "BUILDINFO: Git-Commit is '$(field Git-Commit)', not HEAD ($release_commit)"
[ "$(field Source-Date-Epoch)" = "$commit_time" ] && [ "$(field Version)" = "$version" ] &&
  [ "$(field Build-Architecture)" = "$(dpkg --print-architecture)" ] &&
  pass "BUILDINFO: the version, the commit's time and the architecture" ||
  { fail "BUILDINFO's fields:"; cat "$buildinfo"; }
for arch in $release_arches; do
  grep -qx " $(sha256sum <"$folder/$arch/logonsid.exe" | cut -d' ' -f1) $(stat -c %s "$folder/$arch/logonsid.exe") $arch/logonsid.exe" \
    "$buildinfo" && pass "BUILDINFO: the digest of $arch/logonsid.exe as built" ||
    fail "BUILDINFO lacks the digest of $arch/logonsid.exe"
done
# owners FILE...: the packages that own the files
owners() {
  for file in "$@"; do dpkg -S "$(realpath "$file")" | head -1 | cut -d: -f1 | cut -d, -f1; done
}
shaping_packages() {
  for target in $(targets_column triple); do
    owners /usr/bin/$target-g++-win32 /usr/bin/$target-gcc-win32 /usr/bin/$target-ld /usr/bin/$target-windres \
      /usr/$target/include/windows.h /usr/$target/lib/libkernel32.a /usr/$target/lib/libmsvcrt.a \
      /usr/lib/gcc/$target/*-win32/libstdc++.a /usr/lib/gcc/$target/*-win32/libgcc.a
  done
  owners "$(command -v cmake)" "$(command -v make)" "$(command -v zip)" /usr/lib/python3/dist-packages/debian/copyright.py
  [ "${1:-}" != signed ] || owners "$(command -v osslsigncode)" "$(command -v openssl)" \
    "$(ldd "$(command -v openssl)" | awk '/libssl\.so/ { print $3 }')"
}
# check_tools BUILDINFO [signed]: each package, at the version dpkg-query gives
check_tools() {
  missing=""
  for package in $(shaping_packages "${2:-}" | sort -u); do
    installed=$(dpkg-query -W -f '${Version}\n' "$package" | head -1)
    grep -qx " $package (= $installed),\{0,1\}" "$1" || missing="$missing $package=$installed"
  done
  [ -z "$missing" ] && pass "BUILDINFO${2:+ (signed)}: every package that shapes the bytes, at its installed version" ||
    fail "BUILDINFO${2:+ (signed)} lacks:$missing"
}
check_tools "$buildinfo"
make_standin
# installs_of USE...: the packages install-build-deps installs for USE, as it
# names them with every package of the list reported missing
installs_of() {
  sed -n 's/^\([a-z0-9][^ ]*\) .*/\1/p' "$source/scripts/build-packages.txt" >"$standin/absent"
  PATH="$standin/bin:$PATH" "$source/scripts/dev/install-build-deps" --check "$@" 2>&1 | sed -n 's/^Missing: //p' |
    tr ' ' '\n'
  rm -f "$standin/absent"
}
recorded=$(sed -n '/^Installed-Build-Depends:/,/^[^ ]/{s/^ \([^ ]*\) (= .*/\1/p}' "$buildinfo" | LC_ALL=C sort)
not_installed=$(installs_of build | LC_ALL=C sort | comm -13 - <(echo "$recorded"))
[ -n "$recorded" ] && [ -z "$not_installed" ] &&
  pass "BUILDINFO: each of its $(wc -l <<<"$recorded") packages is one the set-up installs for the build" ||
  fail "BUILDINFO records packages the set-up does not install for the build:$(echo $not_installed)"

# --- Signed with a PKCS#12 file -----------------------------------------------
[ "$(layout_of "$signed")" = "$signed_layout" ] && pass "the signed layout" ||
  fail "the signed layout: $(layout "$signed" | tr '\n' ' ')"
check "SHA256SUMS covers every file but SHA256SUMS.p7s" sh -c \
  "cd '$signed' && sha256sum --strict -c SHA256SUMS && [ \$(wc -l <SHA256SUMS) -eq $(($(layout "$signed" | wc -l) - 2)) ]"
check "SHA256SUMS.p7s verifies with openssl cms against the CA" openssl cms -verify -binary -inform DER \
  -in "$signed/SHA256SUMS.p7s" -content "$signed/SHA256SUMS" -CAfile "$ca" -purpose any -out /dev/null
if openssl cms -verify -binary -inform DER -in "$signed/SHA256SUMS.p7s" -content "$signed/SHA256SUMS" \
  -CAfile "$pki/other.pem" -purpose any -out /dev/null >/dev/null 2>&1; then
  fail "SHA256SUMS.p7s verifies against an unrelated CA"
else
  pass "SHA256SUMS.p7s does not verify against an unrelated CA"
fi
check "reuse lint passes in the unpacked signed release" reuse_lint "$signed_zip"
buildinfo="$signed/BUILDINFO"
check_tools "$buildinfo" signed
check "BUILDINFO (signed): the digests are the unsigned builds'" sh -c \
  "grep -q \"^ \$(sha256sum <'$unsigned/x86/logonsid.exe' | cut -d' ' -f1) \" '$buildinfo' &&
   grep -q \"^ \$(sha256sum <'$unsigned/x64/logonsid.exe' | cut -d' ' -f1) \" '$buildinfo'"
# bill_digests FOLDER SIGNED UNSIGNED: the bill's SHA-256 of each executable
# is that of SIGNED/ARCH/logonsid.exe, the one as built, named as such, that
# of UNSIGNED's
bill_digests() {
  /usr/bin/python3 -B -c '
import hashlib, json, sys
folder, signed, unsigned = sys.argv[1:]
digest = lambda top, name: hashlib.sha256(open("%s/%s" % (top, name), "rb").read()).hexdigest()
bom = json.load(open(folder + "/logonsid.cdx.json"))
executables = [c for c in bom["components"] if c["type"] == "application"]
sys.exit(len(executables) != 2 or any(
    e["hashes"] != [{"alg": "SHA-256", "content": digest(signed, e["name"])}] or
    e.get("properties") != [{"name": "logonsid:unsigned-sha256", "value": digest(unsigned, e["name"])}]
    for e in executables))
' "$@"
}
check "the signed bill of materials has the digests of the signed executables, and names the unsigned ones as such" \
  bill_digests "$signed" "$signed" "$unsigned"
if bill_digests "$unsigned" "$signed" "$unsigned" 2>/dev/null; then
  fail "the unsigned bill of materials passes for the signed release's"
else
  pass "the unsigned bill of materials does not pass for the signed release's"
fi
for arch in $release_arches; do
  check "$arch: osslsigncode verify against the CA" osslsigncode verify -in "$signed/$arch/logonsid.exe" -CAfile "$ca"
  if osslsigncode verify -in "$signed/$arch/logonsid.exe" -CAfile "$pki/other.pem" >/dev/null 2>&1; then
    fail "$arch: verifies against an unrelated CA"
  else
    pass "$arch: does not verify against an unrelated CA"
  fi
  check "$arch: osslsigncode remove-signature gives back the unsigned build" sh -c \
    "osslsigncode remove-signature -in '$signed/$arch/logonsid.exe' -out '$work/$arch-removed.exe' &&
     cmp '$work/$arch-removed.exe' '$unsigned/$arch/logonsid.exe'"
  # One byte of the code (the .text section) changed: the signature is still
  # there, but the file's digest no longer matches it (TRUST_E_BAD_DIGEST, as
  # Windows says too); an unsigned file has none (TRUST_E_NOSIGNATURE).
  cp "$signed/$arch/logonsid.exe" "$work/$arch-changed.exe"
  text_offset=$(objdump -h "$work/$arch-changed.exe" | awk '$2 == ".text" {print $6}')
  flip_byte "$work/$arch-changed.exe" $((0x$text_offset + 256))
  for entry in "signed:$signed/$arch/logonsid.exe:0x00000000" "unsigned:$unsigned/$arch/logonsid.exe:0x800B0100" \
    "one byte of its code changed:$work/$arch-changed.exe:0x80096010"; do
    what=${entry%%:*}
    rest=${entry#*:}
    file=${rest%:*}
    expected=${rest##*:}
    result=$("$wine_run" "$prefix" "$verify_trust" "$(windows_path "$file")" | tr -d '\r')
    [ "$result" = "$expected" ] && pass "$arch, $what: WinVerifyTrust gives $result" ||
      fail "$arch, $what: WinVerifyTrust gives $result, not $expected"
  done
done
sid=$(expected_sid) || fail "no logon SID from the probe"
"$wine_run" "$prefix" "$signed/x86/logonsid.exe" >"$work/report" </dev/null
status=$?
[ "$status" -eq 0 ] && printf '%s\0' "$sid" | cmp -s - "$work/report" &&
  pass "the signed x86 program reports exactly $sid and a NUL" ||
  fail "the signed x86 program: status $status, report $(bytes "$work/report")"
if osslsigncode sign -pkcs12 "$pki/signer.p12" -readpass "$pki/password.txt" -h sha256 -n "Logon SID reporter" \
  -in "$no_logon_sid" -out "$work/no-logon-sid-signed.exe" >/dev/null 2>&1; then
  # With no display to show its box on, it exits at once.
  env -u DISPLAY -u WAYLAND_DISPLAY "$wine_run" "$prefix" "$work/no-logon-sid-signed.exe" >"$work/no-report" </dev/null
  status=$?
  [ "$status" -eq 1 ] && [ ! -s "$work/no-report" ] && pass "the signed no-logon-SID copy exits 1, writing nothing" ||
    fail "the signed no-logon-SID copy: status $status"
else
  fail "cannot sign the no-logon-SID copy"
fi

finish "the releases' contents"
rm -rf "$work"
