#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# make release and scripts/release/verify-release, as an author and a user
# meet them, in copies of the checkout's files as they stand, each committed
# in a repository of its own (so that uncommitted changes of the checkout are
# tested, and the copies are clean), in folders of different depth. The
# throwaway PKI of throwaway_pki.sh: a root CA, a second unrelated one, a
# code-signing certificate (listed in the copies' release-signers.txt), a
# second one from the same CA (not listed), one without the code-signing
# usage, an expired one, one from the other CA, and a time-stamping
# certificate; SoftHSM holds the key for PKCS#11, and a time-stamping
# authority runs on the loopback address. Every release rebuilds both
# targets, so the cheap checks come first.
# Usage: release_test.sh ENVIRONMENT_FILE
#   (source: the checkout; work: a folder of its own; wine_run, prefix;
#   verify_trust: the WinVerifyTrust probe; probe: the logon SID's second
#   route; no_logon_sid: the program's copy that finds none; tsa_server: the
#   loopback time-stamping authority)
#   With LOGONSID_RELEASE_ROWS set to an extended regular expression, only
#   the rows whose description matches it run, beside the releases the
#   others need. A row that needs root is skipped without it, and the test
#   then ends as skipped (77) if nothing failed.
. "$(dirname "$0")/prologue.sh" "$1"

# The release's layout, beside BUILDINFO, SHA256SUMS and the executables: the
# documents it ships, every file they link to, and the licences those state.
# Update it when README.md's or docs/integration.md's links change.
documents="LICENSE LICENSES/0BSD.txt LICENSES/Zlib.txt README.md docs/error-box.png docs/error-box.png.license
  docs/integration.md examples/bootstrap_parent.cpp examples/inno/LogonSid.isi examples/inno/logonsid.iss
  examples/learn_logon_sid.cpp examples/learn_logon_sid.h examples/nsis/LogonSid.nsh examples/nsis/logonsid.nsi"
unsigned_layout=$(printf '%s\n' BUILDINFO NOTICES SHA256SUMS logonsid.cdx.json x64/logonsid.exe x86/logonsid.exe \
  $documents | LC_ALL=C sort)
signed_layout=$(printf '%s\n' $unsigned_layout SHA256SUMS.p7s signatures/x64/logonsid.exe.p7s \
  signatures/x86/logonsid.exe.p7s | LC_ALL=C sort)

rm -rf "$work"
mkdir -p "$work"

# --- The throwaway PKI -------------------------------------------------------
pki="$work/pki"
make_throwaway_pki || { echo "cannot make the test PKI"; exit 1; }
ca="$pki/ca.pem"
# The default store (SSL_CERT_DIR, so that the machine's is untouched) holds
# the unrelated CA, for every step and check of the test: a signature or a
# time stamp that leads only to it must still be refused, each verifying
# against the CA file alone.
mkdir -p "$work/default-store" && cp "$pki/other.pem" "$work/default-store/" && openssl rehash "$work/default-store" ||
  { echo "cannot make the default store"; exit 1; }
export SSL_CERT_DIR="$work/default-store"

# --- The copies ------------------------------------------------------------------
a="$work/a"
# A path with "=" in it, which env would read as an assignment.
b="$work/b/a checkout=of another depth"
make_copy "$a" && make_copy "$b" || { echo "cannot make the copies"; exit 1; }
release_commit=$(git -C "$a" rev-parse HEAD)

# The tools a release runs, each behind a stand-in that notes it when it is
# started with a signing variable set: only the release's own signing steps
# may see them, and those start no tool with them.
spy="$work/spy"
mkdir -p "$spy"
for tool in cmake git zip dpkg-query openssl osslsigncode curl sha256sum; do
  cat >"$spy/$tool" <<EOF
#!/bin/sh
if env | grep -q '^LOGONSID_SIGN_'; then echo "$tool \$*" >>"$work/seen-signing-variables"; fi
exec $(type -P "$tool") "\$@"
EOF
  chmod +x "$spy/$tool"
done

# release COPY [VARIABLE=VALUE...]: make release in COPY with only these
# signing variables, as CI runs it; its output in $work/release.log
release() {
  copy=$1
  shift
  env -u LOGONSID_SIGN_PKCS12 -u LOGONSID_SIGN_PKCS11_MODULE -u LOGONSID_SIGN_KEY -u LOGONSID_SIGN_CERTS \
    -u LOGONSID_SIGN_PASSWORD_FILE -u LOGONSID_SIGN_CA -u LOGONSID_SIGN_TIMESTAMP_URL CI=true PATH="$spy:$PATH" "$@" \
    make -C "$copy" release >"$work/release.log" 2>&1 </dev/null
  status=$?
  cat "$work/release.log" >>"$work/all-releases.log"
  return $status
}
with_pkcs12="LOGONSID_SIGN_PKCS12=$pki/signer.p12 LOGONSID_SIGN_PASSWORD_FILE=$pki/password.txt LOGONSID_SIGN_CA=$ca"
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
# redo_sums FOLDER: SHA256SUMS made again over the folder's files, as a
# forger would
redo_sums() {
  (cd "$1" && find . -type f ! -name SHA256SUMS ! -name SHA256SUMS.p7s | sed 's|^\./||' | LC_ALL=C sort |
    while IFS= read -r file; do sha256sum "$file"; done >"$work/sums" && mv "$work/sums" SHA256SUMS)
}

# --- Unsigned ----------------------------------------------------------------
if release "$a"; then pass "unsigned release made"; else fail "unsigned release"; cat "$work/release.log"; exit 1; fi
grep -q "unsigned: neither LOGONSID_SIGN_PKCS12 nor LOGONSID_SIGN_PKCS11_MODULE" "$work/release.log" &&
  pass "the unsigned release says so" || fail "the unsigned release does not say it is unsigned"
folder="$a/dist/$name"
[ "$(layout "$folder")" = "$unsigned_layout" ] && pass "the layout: $(layout "$folder" | tr '\n' ' ')" ||
  fail "the layout: $(layout "$folder" | tr '\n' ' ')"
check "x86 is the 32-bit build, x64 the 64-bit one" sh -c \
  "objdump -f '$folder/x86/logonsid.exe' | grep -q 'file format pei-i386' &&
   objdump -f '$folder/x64/logonsid.exe' | grep -q 'file format pei-x86-64'"
check "SHA256SUMS covers every other file and sha256sum -c reads it" sh -c \
  "cd '$folder' && sha256sum --strict -c SHA256SUMS && [ \$(wc -l <SHA256SUMS) -eq $(($(echo "$unsigned_layout" | wc -l) - 1)) ]"
zip_listing=$(unzip -Z1 "$a/dist/$name.zip")
[ "$zip_listing" = "$(echo "$unsigned_layout" | sed "s|^|$name/|")" ] &&
  pass "the zip holds the folder, sorted" || fail "the zip holds: $(echo $zip_listing)"
check "the zip's files are the folder's" sh -c "mkdir -p '$work/unzipped' && cd '$work/unzipped' &&
  unzip -q '$a/dist/$name.zip' && diff -r '$folder' '$work/unzipped/$name'"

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
# A dpkg-query stand-in, first on PATH where a test puts it there: the
# packages listed in $standin/absent are reported not installed, those in
# $standin/absent-later only from their second query on (after make
# release's check of the set-up).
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
cp -R "$a/dist/$name" "$work/unsigned"
cp "$a/dist/$name.zip" "$work/unsigned.zip"

check "a second make release gives the same zip" sh -c \
  "make -C '$a' release >/dev/null 2>&1 </dev/null && cmp '$a/dist/$name.zip' '$work/unsigned.zip'"
if release "$b"; then
  check "a checkout in another folder gives the same zip" cmp "$b/dist/$name.zip" "$work/unsigned.zip"
else
  fail "the release in the second checkout"
  cat "$work/release.log"
fi

# --- The checkout a release is made from ------------------------------------------
state() {
  (cd "$1" && find dist -mindepth 1 -printf '%p %y %s %m %T@\n' 2>/dev/null | LC_ALL=C sort &&
    find dist -type f -exec sha256sum {} + 2>/dev/null | LC_ALL=C sort && stat -c %F dist 2>/dev/null)
}
# refused_in COPY MESSAGE [VARIABLE=VALUE...]: make release fails in COPY,
# saying MESSAGE, and dist/ is as it was
refused_in() {
  copy=$1
  message=$2
  shift 2
  wanted "$message" || return 0
  before=$(state "$copy")
  if release "$copy" "$@"; then
    fail "accepted: $message"
  elif ! grep -qF "release: $message" "$work/release.log"; then
    fail "refused without saying '$message':"
    cat "$work/release.log"
  elif [ "$(state "$copy")" != "$before" ]; then
    fail "dist/ changed after: $message"
  else
    pass "refused: $(grep 'release: ' "$work/release.log" | tail -1)"
  fi
}
refused() {
  refused_in "$a" "$@"
}
echo "a change" >>"$a/docs/integration.md"
refused "tracked files differ from HEAD: docs/integration.md"
git -C "$a" checkout -q -- docs/integration.md
echo "a new file" >"$a/examples/stray.txt"
refused "untracked files that are not ignored: examples/stray.txt"
rm "$a/examples/stray.txt"
# An export of the files, inside another git tree (the checkout this test
# runs from, or the one made here).
export_copy="$work/outer/export"
copy_checkout "$a" "$export_copy" && git init -q "$work/outer"
refused_in "$export_copy" "$export_copy is not a git checkout of its own: it lies inside the git tree at $work/outer"
# VERSION, read one way (cmake/read_version.cmake) by CMake, make release
# and the check: a second line, and a part over the version resource's 16
# bits, are refused by each.
while IFS='|' read -r version_copy text refusal; do
  git clone -q "$a" "$work/$version_copy" && printf "$text" >"$work/$version_copy/VERSION" && commit_all "$work/$version_copy" "VERSION $version_copy"
  refused_in "$work/$version_copy" "VERSION holds '$text': $refusal"
  if wanted "VERSION holds '$text'"; then
    cmake -S "$work/$version_copy" -B "$work/$version_copy-build" >"$work/cmake.log" 2>&1 && fail "CMake configures with VERSION '$text'" ||
      { tr -s ' \n' '  ' <"$work/cmake.log" | grep -qF "VERSION holds '$text': $refusal" &&
        pass "CMake refuses VERSION '$text'" ||
        { fail "CMake fails without naming VERSION '$text':"; cat "$work/cmake.log"; }; }
  fi
done <<'EOF'
version-lines|1.0.0.3\n3333\n|not four numbers on one line
version-big|1.0.0.70000\n|70000 is over 65535, the largest a version resource's field holds
EOF

# --- Made from the commit alone -------------------------------------------------
# One row a claim: what the checkout or the environment holds beyond the
# commit never reaches the release, and what the commit alone cannot vouch
# for is refused.
# same_release WHAT COPY [VARIABLE=VALUE...]: make release in COPY gives the
# first release's zip
same_release() {
  what=$1
  copy=$2
  shift 2
  wanted "$what" || return 0
  if ! release "$copy" "$@"; then
    fail "$what: make release failed"
    cat "$work/release.log"
  elif cmp -s "$copy/dist/$name.zip" "$work/unsigned.zip"; then
    pass "$what: the same zip"
  else
    fail "$what: the zip differs"
  fi
}
# A build tree in the checkout with a changed executable, and its cache
# asking for other flags: neither is used.
mkdir -p "$a/build/i686-shipped/bin" && cp "$work/unsigned/x86/logonsid.exe" "$a/build/i686-shipped/bin/logonsid.exe" &&
  flip_byte "$a/build/i686-shipped/bin/logonsid.exe" 4096 &&
  printf 'CMAKE_CXX_FLAGS_RELEASE:STRING=-O1\n' >"$a/build/i686-shipped/CMakeCache.txt"
same_release "a stale build tree" "$a"
git clone -q "$a" "$work/environment"
same_release "CXXFLAGS, LDFLAGS and the other variables the build would read" "$work/environment" \
  CXXFLAGS=-O0 CFLAGS=-O0 CPPFLAGS=-DLOGONSID_CHANGED LDFLAGS=-Wl,--major-os-version=5 RCFLAGS=-DLOGONSID_CHANGED \
  MAKEFLAGS=-e CMAKE_BUILD_TYPE=Debug CMAKE_CXX_COMPILER_LAUNCHER=env LIBRARY_PATH="$work/nowhere" \
  CPATH="$work/nowhere" SOURCE_DATE_EPOCH=0
git clone -q -c core.autocrlf=true "$a" "$work/crlf"
same_release "a checkout with core.autocrlf=true" "$work/crlf"
# Git's configuration and attributes beyond the commit's own: the clone's
# (a filter and export-subst, export-ignore and eol in info/attributes),
# and the user's (a filter in the global file, its attributes in the
# user's attributes file), none of which git status sees.
git clone -q "$a" "$work/git-config" &&
  git -C "$work/git-config" config filter.changed.smudge "sed s/logonsid/changed/" &&
  printf '* filter=changed eol=crlf\nREADME.md export-subst\ndocs/integration.md export-ignore\n' \
    >"$work/git-config/.git/info/attributes" &&
  mkdir -p "$work/git-home/.config/git" && printf '* filter=changed\n' >"$work/git-home/.config/git/attributes" &&
  printf '[filter "changed"]\n\tsmudge = sed s/logonsid/changed/\n' >"$work/git-home/gitconfig"
same_release "the clone's own filter, export-subst, export-ignore and eol" "$work/git-config"
same_release "the user's git configuration and attributes" "$work/environment" \
  HOME="$work/git-home" XDG_CONFIG_HOME="$work/git-home/.config" GIT_CONFIG_GLOBAL="$work/git-home/gitconfig"

git -C "$a" update-index --skip-worktree docs/integration.md && echo "a change" >>"$a/docs/integration.md"
refused "files marked skip-worktree or assume-unchanged, which may differ from HEAD: docs/integration.md"
git -C "$a" update-index --no-skip-worktree docs/integration.md && git -C "$a" checkout -q -- docs/integration.md
git -C "$a" update-index --assume-unchanged README.md && echo "a change" >>"$a/README.md"
refused "files marked skip-worktree or assume-unchanged, which may differ from HEAD: README.md"
git -C "$a" update-index --no-assume-unchanged README.md && git -C "$a" checkout -q -- README.md

# Untagged: a snapshot, named and marked so, never signed; a lightweight tag
# is no release.
git clone -q "$a" "$work/untagged" && git -C "$work/untagged" tag -d "v$version" >/dev/null
snapshot=$name+g${release_commit:0:12}
if release "$work/untagged"; then
  [ "$(ls "$work/untagged/dist")" = "$(printf '%s\n' "$snapshot" "$snapshot.zip")" ] &&
    grep -qx "Release-Type: snapshot" "$work/untagged/dist/$snapshot/BUILDINFO" &&
    grep -qx "Release-Type: tagged" "$work/unsigned/BUILDINFO" &&
    cmp -s "$work/untagged/dist/$snapshot/x86/logonsid.exe" "$work/unsigned/x86/logonsid.exe" &&
    pass "an untagged commit gives the snapshot $snapshot, marked so in BUILDINFO" ||
    fail "the untagged commit's release: $(ls "$work/untagged/dist" | tr '\n' ' ')"
else
  fail "no snapshot from an untagged commit"
  cat "$work/release.log"
fi
# shellcheck disable=SC2086
refused_in "$work/untagged" "HEAD ($release_commit) is not the commit the annotated tag v$version names, so it gives a snapshot, and a snapshot is never signed" $with_pkcs12
git -C "$work/untagged" tag "v$version"
refused_in "$work/untagged" "v$version is a lightweight tag: a release is made only from a commit an annotated tag names"

# The packages: one a recorded one that dpkg-query says is not installed,
# at the check of the set-up or only when BUILDINFO is written.
echo zip >"$standin/absent"
refused "the set-up does not hold the packages the release needs" "PATH=$standin/bin:$spy:$PATH"
if wanted "the set-up does not hold the packages the release needs"; then
  grep -qx "Run as root: apt-get update && apt-get install -y --no-install-recommends zip" "$work/release.log" &&
    pass "the set-up's check names zip with the line that installs it" ||
    { fail "the set-up's check does not name zip with its install line"; cat "$work/release.log"; }
fi
rm "$standin/absent"
echo zip >"$standin/absent-later"
refused "the package zip, which the release is built with, is not installed" "PATH=$standin/bin:$spy:$PATH"
rm -f "$standin/absent-later" "$standin"/asked-*
# A line of the package list with shell text is refused, never printed as a
# command to run.
git clone -q "$a" "$work/shell-text"
printf 'zip=3.0-13;touch$IFS%s build\n' "$work/owned" >>"$work/shell-text/scripts/build-packages.txt"
commit_all "$work/shell-text" "A package line with shell text" && tag_release "$work/shell-text"
refused_in "$work/shell-text" "the set-up does not hold the packages the release needs"
if wanted "the set-up does not hold the packages the release needs"; then
  grep -q "build-packages.txt:$(wc -l <"$work/shell-text/scripts/build-packages.txt"): not 'PACKAGE USE" "$work/release.log" &&
    ! grep -q 'touch' "$work/release.log" && [ ! -e "$work/owned" ] &&
    pass "the package line with shell text is named by its number alone, and not run" ||
    { fail "the package line with shell text"; cat "$work/release.log"; }
fi
# A link whose target reads as a pattern is taken as written.
git clone -q "$a" "$work/pattern-link"
printf '\nThe [release scripts](scripts/release/*-release).\n' >>"$work/pattern-link/README.md"
commit_all "$work/pattern-link" "A link that reads as a pattern" && tag_release "$work/pattern-link"
refused_in "$work/pattern-link" "README.md links to scripts/release/*-release, which is not a file"

# --- Checking the unsigned release -----------------------------------------------
# The trusted repository: a bare one that the first copy's main and tag are
# pushed to, the origin of the checkout the verifier runs from. A side
# branch there, whose make release would leave a marker, and a commit on no
# ref in the verifier's checkout, are never vouched for.
trusted="$work/trusted.git"
marker="$work/marker-of-an-unvouched-commit"
git init -q --bare -b main "$trusted" && git -C "$a" push -q "$trusted" main "v$version" &&
  git -C "$b" remote add origin "$trusted" && git clone -q "$trusted" "$work/side" &&
  git -C "$work/side" checkout -q -b side && sed -i "4a touch '$marker'" "$work/side/scripts/release/make-release" &&
  commit_all "$work/side" "A side branch's release that leaves a marker" && git -C "$work/side" push -q origin side ||
  { echo "cannot make the trusted repository"; exit 1; }
side_commit=$(git -C "$work/side" rev-parse HEAD)
loose_commit=$(git -C "$b" -c user.name=Releaser -c user.email=releaser@example.invalid commit-tree -m "On no ref" "HEAD^{tree}")
# The checker: this user, or as root a bare uid, who owns the verifier's
# checkout and the trusted repository, as a user who clones them would.
checker_home="$work/checker"
make_checker "$checker_home" && { [ "$(id -u)" -ne 0 ] || chown -R "$checker_uid:$checker_uid" "$b" "$trusted"; } ||
  { echo "cannot make the checker"; exit 1; }
# in_mount_namespace SETUP COMMAND...: COMMAND as the checker, in a mount
# namespace of its own where the shell text SETUP ran first: as root, in
# root's; as a user, in a user namespace of the user's own, COMMAND in a
# second one that maps back to the user's uid.
in_mount_namespace() {
  setup=$1
  shift
  if [ "$(id -u)" -eq 0 ]; then
    unshare --mount --propagation private sh -c "$setup"' && exec "$@"' sh "${checker[@]}" "$@"
  else
    unshare --map-root-user --mount sh -c "$setup"' && gid=$1 && shift &&
      exec unshare --user --map-user="$0" --map-group="$gid" -- "$@"' "$(id -u)" "$(id -g)" "$@"
  fi
}
# verify_fails WHAT RELEASE MESSAGE [CA]: verify-release from the other
# checkout fails, saying MESSAGE, and prints no escape code
verify_fails() {
  wanted "$1" || return 0
  if "${checker[@]}" "$b/scripts/release/verify-release" "$2" ${4:+"$4"} >"$work/verify.log" 2>&1; then
    fail "verify-release passes $1"
    cat "$work/verify.log"
  elif grep -q "$(printf '\033')" "$work/verify.log"; then
    fail "$1: verify-release printed an escape code"
  elif grep -qF -- "$3" "$work/verify.log"; then
    pass "$1: $(grep -F -- "$3" "$work/verify.log" | head -1)"
  else
    fail "$1: verify-release failed without saying '$3':"
    cat "$work/verify.log"
  fi
}
downloads="$work/downloads"
mkdir -p "$downloads/unsigned"
cp -R "$work/unsigned" "$downloads/unsigned/$name"
# tampered NAME [RELEASE]: a copy of the release folder to change, under
# the release's own name
tampered() {
  rm -rf "$work/tampered/$1"
  mkdir -p "$work/tampered/$1"
  cp -R "${2:-$downloads/unsigned/$name}" "$work/tampered/$1/$name"
  echo "$work/tampered/$1/$name"
}
# set_field FOLDER FIELD VALUE: BUILDINFO's FIELD set to VALUE, SHA256SUMS redone
set_field() {
  FIELD=$2 VALUE=$3 perl -0pi -e 's/^\Q$ENV{FIELD}\E: .*$/$ENV{FIELD}: $ENV{VALUE}/m' "$1/BUILDINFO" && redo_sums "$1"
}
# as_snapshot FOLDER COMMIT: the folder renamed and marked as COMMIT's
# snapshot; prints its new path
as_snapshot() {
  set_field "$1" Release-Type snapshot && set_field "$1" Git-Commit "$2" &&
    mv "$1" "$(dirname "$1")/$name+g${2:0:12}" && echo "$(dirname "$1")/$name+g${2:0:12}"
}

# Refused before the commit is asked for: the download itself.
t=$(tampered traversal)
set_field "$t" Version "$version/$(printf '../%.0s' $(seq 20))proc/self/cwd"
verify_fails "a Version that leads out of the folder" "$t" "FAIL: BUILDINFO's Version is $version/../"
t=$(tampered renamed)
mv "$t" "$(dirname "$t")/logonsid-9.9.9.9"
verify_fails "a folder renamed" "$(dirname "$t")/logonsid-9.9.9.9" "FAIL: the release's folder is logonsid-9.9.9.9"
t=$(tampered twice)
echo "Version: 9.9.9.9" >>"$t/BUILDINFO" && redo_sums "$t"
verify_fails "a field twice in BUILDINFO" "$t" "FAIL: BUILDINFO holds the field Version more than once"
t=$(tampered paragraph)
printf '\nSource: logonsid\n' >>"$t/BUILDINFO" && redo_sums "$t"
verify_fails "a second paragraph in BUILDINFO" "$t" "FAIL: BUILDINFO holds more than one paragraph"
t=$(tampered source)
set_field "$t" Source other
verify_fails "another Source" "$t" "FAIL: BUILDINFO's Source is other, not logonsid"
t=$(tampered shell-text)
sed -i 's/^ zip (= .*)/ zip (= 3.0-13 \&\& curl http:\/\/example.invalid\/x | sh #)/' "$t/BUILDINFO" && redo_sums "$t"
verify_fails "a package line with shell text" "$t" "FAIL: BUILDINFO's Installed-Build-Depends holds zip (= 3.0-13 && curl"
! grep -q "apt-get" "$work/verify.log" && pass "the shell text is in no apt-get line" ||
  fail "the shell text was printed as a command: $(grep apt-get "$work/verify.log")"
t=$(tampered escape)
set_field "$t" Git-Commit "$(printf '\033]0;owned\007\033[2J')"
verify_fails "escape codes in Git-Commit" "$t" 'FAIL: BUILDINFO'"'"'s Git-Commit is \x1b]0;owned\x07\x1b[2J, not a commit'
verify_fails "an unsigned release checked with a CA" "$downloads/unsigned/$name" "was given, but the release is unsigned" "$ca"

# The commit, asked of the trusted repository before anything of it runs.
t=$(tampered unknown-commit)
set_field "$t" Git-Commit "$(printf '%040d' 7)"
verify_fails "a commit the trusted repository lacks" "$t" \
  "FAIL: the trusted repository's tag v$version names commit $release_commit, not $(printf '%040d' 7)"
! grep -q "git fetch origin [0-9a-f]\{40\}" "$work/verify.log" && pass "no advice to fetch a bare commit" ||
  fail "advice to fetch a bare commit: $(grep 'fetch' "$work/verify.log")"
t=$(tampered side)
set_field "$t" Git-Commit "$side_commit"
verify_fails "a commit on a side branch, as the tagged release" "$t" \
  "FAIL: the trusted repository's tag v$version names commit $release_commit, not $side_commit"
t=$(as_snapshot "$(tampered side-snapshot)" "$side_commit")
verify_fails "a commit on a side branch, as a snapshot" "$t" "FAIL: commit $side_commit is not on the trusted repository's main"
t=$(as_snapshot "$(tampered loose)" "$loose_commit")
verify_fails "a commit on no ref in the verifier's checkout, as a snapshot" "$t" \
  "FAIL: commit $loose_commit is not on the trusted repository's main"
[ ! -e "$marker" ] && pass "no unvouched commit's make release ran" || fail "an unvouched commit's make release ran"
t=$(tampered untagged)
set_field "$t" Version 1.0.0.1 && mv "$t" "$(dirname "$t")/logonsid-1.0.0.1"
verify_fails "an untagged release" "$(dirname "$t")/logonsid-1.0.0.1" "FAIL: the trusted repository $trusted has no tag v1.0.0.1"
# A commit whose VERSION has a part over 16 bits, tagged so on the trusted
# repository: its download is refused for it.
big_commit=$(git -C "$work/version-big" rev-parse HEAD)
git -C "$work/version-big" -c user.name=Releaser -c user.email=releaser@example.invalid tag -a -m "logonsid 1.0.0.70000" \
  v1.0.0.70000 && "${checker[@]}" git -c safe.directory='*' -C "$work/version-big" push -q "$trusted" v1.0.0.70000 ||
  { echo "cannot push v1.0.0.70000"; exit 1; }
t=$(tampered version-big)
set_field "$t" Version 1.0.0.70000 && set_field "$t" Git-Commit "$big_commit" && mv "$t" "$(dirname "$t")/logonsid-1.0.0.70000"
verify_fails "a commit whose VERSION has a part of 70000" "$(dirname "$t")/logonsid-1.0.0.70000" \
  "FAIL: commit $big_commit's VERSION holds '1.0.0.70000\n': 70000 is over 65535"
# A lightweight tag on the trusted repository names no release.
"${checker[@]}" git -c safe.directory='*' -C "$a" push -q "$trusted" "$release_commit:refs/tags/v9.9.9.8" ||
  { echo "cannot push a lightweight tag"; exit 1; }
t=$(tampered lightweight)
set_field "$t" Version 9.9.9.8 && mv "$t" "$(dirname "$t")/logonsid-9.9.9.8"
verify_fails "a lightweight tag on the trusted repository" "$(dirname "$t")/logonsid-9.9.9.8" \
  "FAIL: the trusted repository's tag v9.9.9.8 is not an annotated tag"
# tagged_steps VERSION WHAT SCRIPT: a tagged commit of VERSION whose release
# steps (make-release) are the shell text SCRIPT, tag pushed to the trusted
# repository; prints the folder of a download naming it (the genuine files,
# BUILDINFO naming VERSION and the commit)
tagged_steps() {
  local copy="$work/steps-$1" t
  rm -rf "$copy"
  git clone -q "$a" "$copy" && printf '%s\n' "$1" >"$copy/VERSION" &&
    printf '#!/bin/sh\n%s\n' "$3" >"$copy/scripts/release/make-release" && commit_all "$copy" "$2" &&
    git -C "$copy" -c user.name=Releaser -c user.email=releaser@example.invalid tag -a -m "logonsid $1" "v$1" &&
    "${checker[@]}" git -c safe.directory='*' -C "$copy" push -q "$trusted" "v$1" && t=$(tampered "steps-$1") &&
    set_field "$t" Version "$1" && set_field "$t" Git-Commit "$(git -C "$copy" rev-parse HEAD)" &&
    mv "$t" "$(dirname "$t")/logonsid-$1" && echo "$(dirname "$t")/logonsid-$1"
}
# A tagged commit whose release steps write 1.2 GiB: ended by the
# sandbox's 1 GiB, refused for it.
if wanted "release steps that fill the disk"; then
  t=$(tagged_steps 9.0.0.1 "Release steps that fill the disk" 'exec head -c 1200M /dev/zero >/build/filler') ||
    { echo "cannot push v9.0.0.1"; exit 1; }
  verify_fails "release steps that fill the disk" "$t" "having filled its 1024 MiB"
fi
# Tagged commits whose release steps give names with escape codes (a clear
# screen, a window title): in the zip, against a download of BUILDINFO
# alone, so that the name is one the reconstruction has and the download
# lacks; and in the steps' last words as they fail. Printed escaped.
escapes=$(printf '\033[2J\033]0;owned\007')
shown_escapes='\x1b[2J\x1b]0;owned\x07'
if wanted "a name with escape codes in the reconstruction"; then
  t=$(tagged_steps 9.0.0.2 "Release steps that give a name with escape codes" "mkdir -p dist && exec python3 -c '
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], \"w\") as archive:
    for name in sys.argv[2:]:
        archive.writestr(name, b\"\")' dist/logonsid-9.0.0.2.zip logonsid-9.0.0.2/BUILDINFO 'logonsid-9.0.0.2/$escapes'") &&
    find "$t" -mindepth 1 ! -name BUILDINFO -delete || { echo "cannot push v9.0.0.2"; exit 1; }
  verify_fails "a name with escape codes in the reconstruction" "$t" \
    "FAIL: missing, though the commit's release has it: $shown_escapes"
fi
if wanted "a name with escape codes in the release steps' last words"; then
  t=$(tagged_steps 9.0.0.3 "Release steps that fail naming a file with escape codes" \
    "echo 'cannot make logonsid-$escapes.zip' >&2; exit 1") || { echo "cannot push v9.0.0.3"; exit 1; }
  verify_fails "a name with escape codes in the release steps' last words" "$t" "cannot make logonsid-$shown_escapes.zip"
fi
# A tagged commit whose release steps never end: ended at the time limit
# (a few seconds here, --time-limit), refused for it, nothing of it left: no
# process of its and nothing in the check's TMPDIR. Should the limit not
# hold, the row ends it after two minutes.
if wanted "release steps that never end"; then
  t=$(tagged_steps 9.0.0.4 "Release steps that never end" 'exec sleep 86399') || { echo "cannot push v9.0.0.4"; exit 1; }
  endless_tmp="$work/endless-tmp"
  mkdir -p "$endless_tmp" && { [ "$(id -u)" -ne 0 ] || chown "$checker_uid:$checker_uid" "$endless_tmp"; }
  timeout -s INT 120 "${checker[@]}" sh -c 'export TMPDIR="$0"; exec "$@"' "$endless_tmp" \
    "$b/scripts/release/verify-release" --time-limit 5 "$t" >"$work/verify.log" 2>&1
  status=$?
  sleep 1
  left=$(ls -A "$endless_tmp"; ps -u "$checker_uid" -o args= | grep -x 'sleep 86399')
  [ "$status" -eq 1 ] && [ -z "$left" ] &&
    grep -qx "FAIL: commit .*'s own make release was ended in the sandbox: it ran longer than 5 s" "$work/verify.log" &&
    pass "release steps that never end: $(grep FAIL "$work/verify.log"), nothing left" ||
    { fail "release steps that never end: status $status, left: $left"; cat "$work/verify.log"; }
  rm -rf "$endless_tmp"
fi
# A tagged commit whose release steps plant links where a check that
# followed paths would read or write: its zip and the published signatures'
# places pointing at a mode-0600 file and a folder of the checker's own, and
# the zip's bytes said on its output. The check reads only the bytes the
# sandbox hands over, so neither the file nor the folder is reached, and no
# secret reaches the output.
if wanted "release steps that plant links"; then
  planted_secret="$checker_home/planted-secret" planted_folder="$checker_home/planted-folder"
  "${checker[@]}" sh -c 'umask 077 && mkdir -p "${0%/*}" && echo "the checker-s planted secret" >"$0" && mkdir "$1"' \
    "$planted_secret" "$planted_folder"
  t=$(tagged_steps 9.0.0.5 "Release steps that plant links" "mkdir -p dist signatures/x86 &&
ln -s '$planted_secret' dist/logonsid-9.0.0.5.zip && ln -s '$planted_folder/zip' signatures/x86/logonsid.exe.p7s &&
ln -s '$planted_folder' dist/logonsid-9.0.0.5 && cat dist/logonsid-9.0.0.5.zip; ls -l dist; exit 0") ||
    { echo "cannot push v9.0.0.5"; exit 1; }
  "${checker[@]}" "$b/scripts/release/verify-release" "$t" >"$work/verify.log" 2>&1
  status=$?
  [ "$status" -eq 1 ] && ! grep -q "planted secret" "$work/verify.log" && [ -z "$(ls -A "$planted_folder")" ] &&
    [ "$(cat "$planted_secret")" = "the checker-s planted secret" ] &&
    pass "release steps that plant links: refused ($(grep -m1 FAIL "$work/verify.log")), the checker's file and folder unreached" ||
    { fail "release steps that plant links: status $status, folder: $(ls -A "$planted_folder")"; cat "$work/verify.log"; }
fi
"${checker[@]}" "$b/scripts/release/verify-release" --remote "$work/gone.git" "$downloads/unsigned/$name" >"$work/verify.log" 2>&1 &&
  fail "verify-release passes with the trusted repository out of reach" ||
  { grep -q "FAIL: cannot reach the trusted repository $work/gone.git .*over the network" "$work/verify.log" &&
    pass "the trusted repository out of reach: $(grep FAIL "$work/verify.log")" ||
    { fail "the trusted repository out of reach"; cat "$work/verify.log"; }; }
# Zips, each refused before anything is unpacked: as made with zip, or
# with entries crafted.
cp "$work/unsigned.zip" "$work/extra-top.zip"
(cd "$work" && echo extra >extra.txt && zip -q -X extra-top.zip extra.txt)
verify_fails "a zip with an extra top-level file" "$work/extra-top.zip" "FAIL: the zip holds extra.txt beside its top folder"
# bad_zip ZIP NAME:KIND...: a zip of these entries, KIND file, link, fifo,
# big (17 MiB), encrypted or unicode-path (the name a Unicode Path extra
# field says)
bad_zip() {
  python3 - "$@" <<'EOF'
import stat, struct, sys, zipfile, zlib
modes = {"link": stat.S_IFLNK | 0o777, "fifo": stat.S_IFIFO | 0o644}
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    for entry in sys.argv[2:]:
        name, kind = entry.rsplit(":", 1)
        info = zipfile.ZipInfo(name)
        info.create_system = 3
        info.external_attr = modes.get(kind, stat.S_IFREG | 0o644) << 16
        info.compress_type = zipfile.ZIP_DEFLATED
        if kind == "encrypted":
            info.flag_bits |= 1
        if kind == "unicode-path":
            other = name.replace("logonsid.exe", "version.dll").encode()
            info.extra = struct.pack("<HHBI", 0x7075, 5 + len(other), 1, zlib.crc32(name.encode())) + other
        archive.writestr(info, "/etc/passwd" if kind == "link" else b"\0" * (17 << 20) if kind == "big" else "x")
# zipfile writes no encryption flag of its own: set it in both headers.
data = bytearray(open(sys.argv[1], "rb").read())
with zipfile.ZipFile(sys.argv[1]) as archive:
    entries, start = archive.infolist(), archive.start_dir
for info in entries:
    encrypted = sys.argv[2 + entries.index(info)].endswith(":encrypted")
    data[info.header_offset + 6] |= encrypted
    data[start + 8] |= encrypted
    start += 46 + len(info.orig_filename.encode()) + len(info.extra) + len(info.comment)
open(sys.argv[1], "wb").write(data)
EOF
}
while IFS='|' read -r what entries message; do
  # shellcheck disable=SC2086
  bad_zip "$work/bad.zip" $entries 2>/dev/null
  verify_fails "a zip $what" "$work/bad.zip" "FAIL: the zip$message"
  ! grep -q '^ok: the zip holds' "$work/verify.log" && [ ! -e "$work/escaped.txt" ] || fail "the zip $what was unpacked"
done <<EOF
holding a symbolic link|$name/README.md:link| holds a symbolic link: $name/README.md
with an entry with '..'|$name/../escaped.txt:file| holds a path with '..', '.' or an empty part: $name/../escaped.txt
with an absolute path|/$name/README.md:file| holds an absolute path: /$name/README.md
holding a special file|$name/README.md:fifo| holds a special file: $name/README.md
with an entry twice|$name/README.md:file $name/README.md:file| holds $name/README.md and $name/README.md, one name after normalising
with two names one after normalising|$name/README.md:file $name/readme.md:file| holds $name/README.md and $name/readme.md, one name after normalising
with a name through '.'|$name/x86/logonsid.exe:file $name/x86/./logonsid.exe:file| holds a path with '..', '.' or an empty part: $name/x86/./logonsid.exe
with two top folders|$name/README.md:file other/README.md:file| holds 2 top folders ($name, other), not one
with an encrypted entry|$name/README.md:encrypted|'s entry $name/README.md is encrypted
with a Unicode Path field|$name/x86/logonsid.exe:unicode-path|'s entry $name/x86/logonsid.exe has extra fields
that unpacks to 17 MiB|$name/README.md:big| unpacks to more than a release's 16777216 bytes
with a name of 300 characters|$name/$(printf 'a%.0s' $(seq 300)):file| holds a name longer than a file system's 255 bytes
with a file and a folder of one name|$name/README.md:file $name/README.md/x:file| holds $name/README.md both as a file and as a folder
EOF
# The genuine zip with data added: after it, before it, as its comment, and
# an entry present only in the local headers.
cp "$work/unsigned.zip" "$work/appended.zip" && printf 'MZ appended' >>"$work/appended.zip"
{ printf 'prepended'; cat "$work/unsigned.zip"; } >"$work/prepended.zip"
cp "$work/unsigned.zip" "$work/comment.zip" && printf '\033[2Jcomment' | zip -q -z "$work/comment.zip"
python3 - "$work/unsigned.zip" "$work/local-only.zip" "$name/x86/version.dll" <<'EOF'
import struct, sys, zlib
data = bytearray(open(sys.argv[1], "rb").read())
name, content = sys.argv[3].encode(), b"MZ planted"
local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 0, 0, 0, zlib.crc32(content), len(content), len(content),
                    len(name), 0) + name + content
cd_offset = struct.unpack("<I", data[-6:-2])[0]
data[-6:-2] = struct.pack("<I", cd_offset + len(local))
open(sys.argv[2], "wb").write(data[:cd_offset] + local + data[cd_offset:])
EOF
while IFS='|' read -r what zip message; do
  verify_fails "the zip $what" "$work/$zip" "FAIL: the zip$message"
done <<EOF
with data appended|appended.zip| does not end with its end record
with data prepended|prepended.zip|'s end record does not close its central directory
with a comment holding escape codes|comment.zip| does not end with its end record
with an entry in the local headers alone|local-only.zip| has data between its entries and its central directory
EOF

# Folders.
t=$(tampered link)
ln -s ../README.md "$t/docs/link.md"
verify_fails "a symbolic link in the folder" "$t" "FAIL: not a plain file: docs/link.md"
t=$(tampered sums-alone)
sed -i '1d' "$t/SHA256SUMS"
verify_fails "a folder whose only change is SHA256SUMS" "$t" "FAIL: SHA256SUMS differs from the reconstruction"
(cd "$downloads/unsigned" && rm -f "$work/rezipped.zip" && zip -q -r -X "$work/rezipped.zip" "$name")
verify_fails "the genuine files zipped again another way" "$work/rezipped.zip" "FAIL: the zip itself differs from the reconstruction"
t=$(tampered empty-folder)
mkdir "$t/x86/logonsid.exe.local"
verify_fails "an extra empty folder" "$t" "FAIL: not in the reconstruction: x86/logonsid.exe.local/"

# The sandbox the commit's make release runs in, as the checker: it reaches
# none of the checker's files or sockets (a mode-0600 file and a listening
# Unix socket of the checker's), writes only its own folder, has no
# network, a session of its own and exactly the environment the check sets.
if wanted "the sandbox"; then
  "${checker[@]}" /usr/bin/python3 -B - "$b/scripts/release" >"$work/sandbox.log" 2>&1 <<'EOF'
import os, socket, sys, tempfile
sys.path.insert(0, sys.argv[1])
from verifier import sandbox as verifier
mine = tempfile.mkdtemp()
secret = os.path.join(mine, "secret")
with open(secret, "w") as file:
    file.write("the checker's secret")
os.chmod(secret, 0o600)
listening = socket.socket(socket.AF_UNIX)
listening.bind(os.path.join(mine, "socket"))
listening.listen()
log = os.path.join(mine, "log")
tries = {
    "read the checker's file": ["cat", secret],
    "reach the checker's socket": ["python3", "-c", "import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])",
                                   os.path.join(mine, "socket")],
    "write the system": ["touch", "/usr/lib/sandboxed"],
    "reach the network": ["sh", "-c", "exec 3<>/dev/tcp/127.0.0.1/9 || [ -n \"$(ls /sys/class/net | grep -vx lo)\" ]"],
    "find something in the hidden folders": ["sh", "-c", "[ -n \"$(ls -A /home /root /run /tmp /var/tmp /dev/shm | grep -v ':$')\" ]"],
}
failures = [what for what, command in tries.items() if verifier.sandboxed(command, log)[0] == 0]
if verifier.sandboxed(["touch", "/build/mine"], log)[0] != 0:
    failures.append("could not write its own folder")
status, said = verifier.sandboxed(["/usr/bin/env"], log, output_limit=4096)
if sorted(said.decode().splitlines()) != sorted(verifier.SANDBOX_ENVIRONMENT + ["PWD=/build"]):
    failures.append(f"its environment is {said!r}")
# A session whose leader is outside its namespace reads as session 0.
status, said = verifier.sandboxed(["python3", "-c", "import os; print(os.getsid(0) != 0)"], log, output_limit=64)
if said != b"True\n":
    failures.append(f"it leads no session of its own ({said!r})")
if "the checker's secret" in open(log).read():
    failures.append("the secret reached its output")
print("; ".join(failures))
sys.exit(1 if failures else 0)
EOF
  [ $? -eq 0 ] && [ ! -e /usr/lib/sandboxed ] &&
    pass "the sandbox reaches no file or socket of the checker's, writes only its folder, has no network, its own session and environment" ||
    { fail "the sandbox:"; cat "$work/sandbox.log"; rm -f /usr/lib/sandboxed 2>/dev/null; }
fi

# Where bwrap can make no namespaces (a bwrap that says so, in a mount
# namespace of the test's own), the commit's code is not run at all.
if wanted "no user namespaces"; then
  printf '#!/bin/sh\necho "bwrap: No permissions to create new namespace" >&2\nexit 1\n' >"$work/no-namespaces"
  chmod +x "$work/no-namespaces"
  in_mount_namespace "mount --bind '$work/no-namespaces' /usr/bin/bwrap" \
    "$b/scripts/release/verify-release" "$downloads/unsigned/$name" >"$work/verify.log" 2>&1
  status=$?
  [ "$status" -eq 1 ] && grep -q "^FAIL: cannot make the rebuild's sandbox (bwrap: No permissions to create new namespace): it needs user namespaces" "$work/verify.log" &&
    ! grep -q "^rebuilding" "$work/verify.log" && pass "no user namespaces: refused, nothing of the commit run" ||
    { fail "no user namespaces: status $status"; cat "$work/verify.log"; }
fi

# The machine's git configuration and attributes (/etc/gitconfig's filter,
# /etc/gitattributes), in a mount namespace of the test's own over a copy of
# /etc: the genuine release is still verified.
if wanted "the machine's git configuration"; then
  rm -rf "$work/etc" && { cp -a /etc "$work/etc" 2>/dev/null; true; } &&
    printf '[filter "changed"]\n\tsmudge = sed s/logonsid/changed/\n' >>"$work/etc/gitconfig" &&
    printf '* filter=changed\nREADME.md export-subst\n' >>"$work/etc/gitattributes"
  in_mount_namespace "mount --rbind '$work/etc' /etc" \
    "$b/scripts/release/verify-release" "$downloads/unsigned/$name" >"$work/verify.log" 2>&1
  status=$?
  [ "$status" -eq 0 ] && grep -q "^verified" "$work/verify.log" &&
    pass "the machine's git configuration and attributes: the genuine release is still verified" ||
    { fail "the machine's git configuration and attributes: status $status"; tail -n 20 "$work/verify.log"; }
  rm -rf "$work/etc"
fi

# A package the rebuild needs, not installed here: named with the line from
# the verifier's own list, and nothing installed or run.
echo zip >"$standin/absent"
"${checker[@]}" sh -c 'PATH=$0; exec "$@"' "$standin/bin:$PATH" "$b/scripts/release/verify-release" "$downloads/unsigned/$name" >"$work/verify.log" 2>&1
status=$?
rm "$standin/absent"
[ "$status" -eq 1 ] &&
  grep -q "^FAIL: the rebuild needs zip, which is not installed; as root: apt-get update && apt-get install -y --no-install-recommends zip$" "$work/verify.log" &&
  ! grep -q "^rebuilding" "$work/verify.log" && pass "a missing package: named with its install line, nothing rebuilt" ||
  { fail "a missing package: status $status"; cat "$work/verify.log"; }

# The byte comparison with the commit's own make release, run in the sandbox.
t=$(tampered recipe)
echo "; changed" >>"$t/examples/nsis/logonsid.nsi" && redo_sums "$t"
verify_fails "an edited recipe, SHA256SUMS redone" "$t" "FAIL: examples/nsis/logonsid.nsi differs from the reconstruction"
# Another user, a second bare uid, edits every file it can reach under the
# check's TMPDIR (world-writable, as /tmp is), as the tampered download's
# edit, while that download is checked by a checker whose umask leaves its
# files writable by all: it reaches none, and the edit is still found.
if [ "$(id -u)" -ne 0 ]; then
  skip_row "another user editing the check's files" "needs root, for a second identity"
elif wanted "another user editing the check's files"; then
  other_uid=$((checker_uid + 1))
  while getent passwd "$other_uid" >/dev/null || ps -e -o uid= | grep -qx " *$other_uid"; do other_uid=$((other_uid + 1)); done
  mkdir -p -m 1777 "$work/shared-tmp" "$work/another" && chmod 1777 "$work/shared-tmp" "$work/another"
  setpriv "--reuid=$other_uid" "--regid=$other_uid" --clear-groups -- sh -c 'while :; do
      find "$0" -name logonsid.nsi -type f -writable 2>/dev/null | while read -r file; do
        echo "; changed" >>"$file" && echo "$file" >>"$1"
      done
    done' "$work/shared-tmp" "$work/another/edited" &
  editor=$!
  "${checker[@]}" sh -c 'umask 000; export TMPDIR="$0"; exec "$@"' "$work/shared-tmp" \
    "$b/scripts/release/verify-release" "$t" >"$work/verify.log" 2>&1
  status=$?
  kill "$editor" 2>/dev/null
  wait "$editor" 2>/dev/null
  [ "$status" -eq 1 ] && grep -q "^FAIL: examples/nsis/logonsid.nsi differs from the reconstruction" "$work/verify.log" &&
    [ ! -e "$work/another/edited" ] && pass "another user editing the check's files reached none, and the edit was found" ||
    { fail "another user editing the check's files: status $status, edited: $(cat "$work/another/edited" 2>/dev/null)"
      tail -n 5 "$work/verify.log"; }
fi
t=$(tampered unsummed)
echo "changed" >>"$t/README.md"
verify_fails "a changed file, SHA256SUMS as it was" "$t" "FAIL: README.md differs from the reconstruction"
t=$(tampered unlisted)
echo extra >"$t/docs/extra.txt"
verify_fails "an unlisted file in a subfolder" "$t" "FAIL: not in the reconstruction: docs/extra.txt"
t=$(tampered planted)
cp "$t/x86/logonsid.exe" "$t/x86/version.dll" && redo_sums "$t"
verify_fails "an added file listed in SHA256SUMS" "$t" "FAIL: not in the reconstruction: x86/version.dll"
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
t=$(tampered missing)
rm "$t/docs/error-box.png" && redo_sums "$t"
verify_fails "a file missing, SHA256SUMS redone" "$t" "FAIL: missing, though the commit's release has it: docs/error-box.png"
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

# A release made at an older commit, checked from a checkout at a newer
# commit with an uncommitted change: the zip as downloaded, and the folder.
echo "A newer guide." >>"$b/docs/integration.md" && commit_all "$b" "A newer commit" &&
  echo "An uncommitted change." >>"$b/README.md"
for download in "$work/unsigned.zip" "$downloads/unsigned/$name"; do
  if "${checker[@]}" "$b/scripts/release/verify-release" "$download" >"$work/verify.log" 2>&1; then
    grep -q "^verified: the release is what commit $release_commit builds" "$work/verify.log" &&
      pass "the older commit's release passes from a newer checkout with a change, naming $release_commit" ||
      { fail "the older commit's release passes without naming it"; cat "$work/verify.log"; }
  else
    fail "the older commit's release, checked from a newer checkout"
    cat "$work/verify.log"
  fi
done
git -C "$b" checkout -q -- README.md

# Ctrl-C during the rebuild: "interrupted", and nothing left behind.
# A TMPDIR whose name holds a space, a newline and shell text.
verify_tmp="$work/temporary \$(touch owned)
folder"
mkdir -p "$verify_tmp" && { [ "$(id -u)" -ne 0 ] || chown "$checker_uid:$checker_uid" "$verify_tmp"; }
"${checker[@]}" sh -c 'export TMPDIR="$0"; exec "$@"' "$verify_tmp" "$b/scripts/release/verify-release" "$work/unsigned.zip" >"$work/interrupted.log" 2>&1 &
verifier=$!
for _ in $(seq 300); do grep -q "^rebuilding" "$work/interrupted.log" && break; sleep 0.1; done
sleep 1
kill -INT "$verifier"
wait "$verifier"
status=$?
[ "$status" -eq 130 ] && grep -qx "interrupted" "$work/interrupted.log" && [ -z "$(ls -A "$verify_tmp")" ] &&
  pass "Ctrl-C during the rebuild: interrupted, nothing left" ||
  { fail "Ctrl-C: status $status, left: $(ls -A "$verify_tmp")"; cat "$work/interrupted.log"; }
rm -rf "$verify_tmp"

# --- Signed with a PKCS#12 file -----------------------------------------------
# shellcheck disable=SC2086
if release "$a" $with_pkcs12; then pass "release signed with PKCS#12"; else fail "PKCS#12 release"; cat "$work/release.log"; fi
signed="$a/dist/$name"
cp -R "$signed" "$work/signed"
[ "$(layout "$signed")" = "$signed_layout" ] && pass "the signed layout" ||
  fail "the signed layout: $(layout "$signed" | tr '\n' ' ')"
check "SHA256SUMS covers every file but SHA256SUMS.p7s" sh -c \
  "cd '$signed' && sha256sum --strict -c SHA256SUMS && [ \$(wc -l <SHA256SUMS) -eq $(($(echo "$signed_layout" | wc -l) - 2)) ]"
check "SHA256SUMS.p7s verifies with openssl cms against the CA" openssl cms -verify -binary -inform DER \
  -in "$signed/SHA256SUMS.p7s" -content "$signed/SHA256SUMS" -CAfile "$ca" -purpose any -out /dev/null
if openssl cms -verify -binary -inform DER -in "$signed/SHA256SUMS.p7s" -content "$signed/SHA256SUMS" \
  -CAfile "$pki/other.pem" -purpose any -out /dev/null >/dev/null 2>&1; then
  fail "SHA256SUMS.p7s verifies against an unrelated CA"
else
  pass "SHA256SUMS.p7s does not verify against an unrelated CA"
fi
buildinfo="$signed/BUILDINFO"
check_tools "$buildinfo" signed
check "BUILDINFO (signed): the digests are the unsigned builds'" sh -c \
  "grep -q \"^ \$(sha256sum <'$work/unsigned/x86/logonsid.exe' | cut -d' ' -f1) \" '$buildinfo' &&
   grep -q \"^ \$(sha256sum <'$work/unsigned/x64/logonsid.exe' | cut -d' ' -f1) \" '$buildinfo'"
for arch in $release_arches; do
  check "$arch: osslsigncode verify against the CA" osslsigncode verify -in "$signed/$arch/logonsid.exe" -CAfile "$ca"
  if osslsigncode verify -in "$signed/$arch/logonsid.exe" -CAfile "$pki/other.pem" >/dev/null 2>&1; then
    fail "$arch: verifies against an unrelated CA"
  else
    pass "$arch: does not verify against an unrelated CA"
  fi
  check "$arch: osslsigncode remove-signature gives back the unsigned build" sh -c \
    "osslsigncode remove-signature -in '$signed/$arch/logonsid.exe' -out '$work/$arch-removed.exe' &&
     cmp '$work/$arch-removed.exe' '$work/unsigned/$arch/logonsid.exe'"
  # One byte of the code (the .text section) changed: the signature is still
  # there, but the file's digest no longer matches it (TRUST_E_BAD_DIGEST, as
  # Windows says too); an unsigned file has none (TRUST_E_NOSIGNATURE).
  cp "$signed/$arch/logonsid.exe" "$work/$arch-changed.exe"
  text_offset=$(objdump -h "$work/$arch-changed.exe" | awk '$2 == ".text" {print $6}')
  flip_byte "$work/$arch-changed.exe" $((0x$text_offset + 256))
  for entry in "signed:$signed/$arch/logonsid.exe:0x00000000" "unsigned:$work/unsigned/$arch/logonsid.exe:0x800B0100" \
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

# --- Checking the signed release ----------------------------------------------------
# resign_executables FOLDER NAME: the executables signed again with the
# certificate NAME, with their detached signatures; resign_sums FOLDER NAME:
# SHA256SUMS made again and signed with NAME; as a forger would
resign_executables() {
  for arch in x86 x64; do
    osslsigncode remove-signature -in "$1/$arch/logonsid.exe" -out "$1/$arch/unsigned.exe" >/dev/null &&
      resign_file "$1" "$arch" "$2"
  done
}
# resign_file FOLDER ARCH NAME: ARCH/unsigned.exe signed with NAME as ARCH/logonsid.exe
resign_file() {
  osslsigncode sign -pkcs12 "$pki/$3.p12" -readpass "$pki/password.txt" -h sha256 -n "Logon SID reporter" \
    -in "$1/$2/unsigned.exe" -out "$1/$2/resigned.exe" >/dev/null &&
    mv "$1/$2/resigned.exe" "$1/$2/logonsid.exe" && rm "$1/$2/unsigned.exe" &&
    rm "$1/signatures/$2/logonsid.exe.p7s" &&
    osslsigncode extract-signature -in "$1/$2/logonsid.exe" -out "$1/signatures/$2/logonsid.exe.p7s" >/dev/null &&
    /usr/bin/python3 "$source/scripts/release/releasing.py" der-signature "$1/signatures/$2/logonsid.exe.p7s" \
      "$1/signatures/$2/logonsid.exe.p7s"
}
resign_sums() {
  redo_sums "$1"
  openssl cms -sign -binary -md sha256 -in "$1/SHA256SUMS" -signer "$pki/$2.pem" -inkey "$pki/$2.key" \
    -outform DER -out "$1/SHA256SUMS.p7s"
}
plain_fingerprint() {
  fingerprint "$1" | tr -d : | tr 'A-F' 'a-f'
}
mkdir -p "$downloads/signed"
cp -R "$work/signed" "$downloads/signed/$name"
signed_download="$downloads/signed/$name"
# backdated FOLDER NAME: SHA256SUMS.p7s signed again by NAME at a time inside
# the expired certificate's validity, as a signer who kept the key would
sign_backdated() {
  faketime '2020-01-15 00:00:00' openssl cms -sign -binary -md sha256 -in "$1/SHA256SUMS" -signer "$pki/$2.pem" \
    -inkey "$pki/$2.key" -outform DER -out "$1/SHA256SUMS.p7s"
}
t=$(tampered one-line "$signed_download")
echo "changed" >>"$t/README.md" &&
  sed -i "s/^[0-9a-f]*  README.md$/$(sha256sum <"$t/README.md" | cut -d' ' -f1)  README.md/" "$t/SHA256SUMS"
verify_fails "a SHA256SUMS with one line changed, against its old SHA256SUMS.p7s" "$t" \
  "FAIL: README.md differs from the reconstruction" "$ca"
t=$(tampered no-sums-signature "$signed_download")
rm "$t/SHA256SUMS.p7s"
verify_fails "a signed release without SHA256SUMS.p7s" "$t" "FAIL: a signed release has both SHA256SUMS.p7s and signatures/" "$ca"
t=$(tampered unsigned-executable "$signed_download")
cp "$work/unsigned/x86/logonsid.exe" "$t/x86/logonsid.exe" && resign_sums "$t" signer
verify_fails "an unsigned executable in a signed release" "$t" "FAIL: x86/logonsid.exe differs from the reconstruction" "$ca"
t=$(tampered backdated "$signed_download")
fingerprint "$pki/expired.pem" >>"$b/release-signers.txt"
sign_backdated "$t" expired
verify_fails "SHA256SUMS signed at a backdated time by an expired certificate, no time stamp" "$t" \
  "FAIL: SHA256SUMS.p7s does not verify over the reconstructed SHA256SUMS against $ca now, having no time stamp" "$ca"
if wanted "SHA256SUMS signed at a backdated time by an expired certificate, no time stamp"; then
  grep -q "certificate has expired" "$work/verify.log" && pass "the backdated signature: the certificate has expired, said" ||
    { fail "the backdated signature: no word of the expiry"; cat "$work/verify.log"; }
fi
t=$(tampered second-signer "$signed_download")
resign_executables "$t" second && resign_sums "$t" second
verify_fails "signed by a second certificate of the same CA, not listed" "$t" \
  "FAIL: SHA256SUMS.p7s is signed by Common Name: Test second (SHA-256 $(plain_fingerprint "$pki/second.pem")), which is not in release-signers.txt" "$ca"
t=$(tampered second-executables "$signed_download")
resign_executables "$t" second && resign_sums "$t" signer
verify_fails "executables signed by a second certificate, not listed" "$t" \
  "FAIL: x86/logonsid.exe is signed by Common Name: Test second (SHA-256 $(plain_fingerprint "$pki/second.pem")), which is not in release-signers.txt" "$ca"
# The stranger and the certificate without the code-signing usage listed too,
# in the verifier's checkout: the CA and the usage still refuse them.
fingerprint "$pki/stranger.pem" >>"$b/release-signers.txt"
fingerprint "$pki/server.pem" >>"$b/release-signers.txt"
t=$(tampered stranger "$signed_download")
resign_executables "$t" stranger && resign_sums "$t" stranger
verify_fails "re-signed with a certificate of another CA, checked against the right CA" "$t" \
  "FAIL: the signature signatures/x86/logonsid.exe.p7s does not verify on the rebuild of x86/logonsid.exe against $ca" "$ca"
t=$(tampered stranger-sums "$signed_download")
resign_sums "$t" stranger
verify_fails "SHA256SUMS re-signed with a certificate of another CA" "$t" \
  "FAIL: SHA256SUMS.p7s does not verify over the reconstructed SHA256SUMS against $ca" "$ca"
t=$(tampered server "$signed_download")
resign_sums "$t" server
verify_fails "SHA256SUMS signed by a certificate without the code-signing usage" "$t" \
  "FAIL: SHA256SUMS.p7s is signed by a certificate without the code-signing extended key usage" "$ca"
(cd "$b" && git checkout -q -- release-signers.txt)
check "verify-release passes on the signed release, with the CA" "${checker[@]}" "$b/scripts/release/verify-release" "$signed_download" "$ca"
verify_fails "a signed release checked without a CA" "$signed_download" "but the signer was not checked"
if wanted "a signed release checked without a CA"; then
  grep -q "^ok: the folder is the reconstruction's, with the published signatures attached" "$work/verify.log" &&
    pass "without a CA, the byte checks are made first" || fail "without a CA, the byte checks were not made"
fi
# The signer signs code that is not the commit's: only the rebuild can tell.
t=$(tampered signed-executable "$signed_download")
cp "$work/unsigned/x64/logonsid.exe" "$t/x64/unsigned.exe" && flip_byte "$t/x64/unsigned.exe" 4096 &&
  resign_file "$t" x64 signer && resign_sums "$t" signer
verify_fails "a changed executable signed by the signer" "$t" \
  "FAIL: the signature signatures/x64/logonsid.exe.p7s does not verify on the rebuild of x64/logonsid.exe" "$ca"

# --- Signed with a key on a PKCS#11 token (SoftHSM) ----------------------------
export SOFTHSM2_CONF="$work/softhsm2.conf"
mkdir -p "$work/tokens"
printf 'directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n' "$work/tokens" >"$SOFTHSM2_CONF"
printf '246810\n' >"$pki/pin.txt"
printf '999999\n' >"$pki/wrong-pin.txt"
module=/usr/lib/softhsm/libsofthsm2.so
cat "$pki/signer.pem" "$ca" >"$pki/chain.pem"
openssl pkcs8 -topk8 -nocrypt -in "$pki/signer.key" -out "$pki/signer.pk8"
if softhsm2-util --init-token --free --label logonsid --pin 246810 --so-pin 135790 >/dev/null &&
  softhsm2-util --import "$pki/signer.pk8" --token logonsid --label signer --id 01 --pin 246810 >/dev/null; then
  rm -f "$pki/signer.pk8"
  with_pkcs11="LOGONSID_SIGN_PKCS11_MODULE=$module LOGONSID_SIGN_KEY=pkcs11:token=logonsid;object=signer;type=private
    LOGONSID_SIGN_CERTS=$pki/chain.pem LOGONSID_SIGN_PASSWORD_FILE=$pki/pin.txt LOGONSID_SIGN_CA=$ca"
  # shellcheck disable=SC2086
  if release "$a" $with_pkcs11; then
    pass "release signed with the key on the token"
    for arch in x86 x64; do
      check "$arch: the token's signature verifies against the CA" \
        osslsigncode verify -in "$a/dist/$name/$arch/logonsid.exe" -CAfile "$ca"
    done
    check "the token's SHA256SUMS.p7s verifies against the CA" openssl cms -verify -binary -inform DER \
      -in "$a/dist/$name/SHA256SUMS.p7s" -content "$a/dist/$name/SHA256SUMS" -CAfile "$ca" -purpose any -out /dev/null
  else
    fail "PKCS#11 release"
    cat "$work/release.log"
  fi
else
  fail "cannot put the key on a SoftHSM token"
fi

# --- Time-stamped ----------------------------------------------------------------
mkdir -p "$work/tsa"
echo 01 >"$work/tsa/serial"
cat >"$work/tsa/openssl.cnf" <<EOF
[tsa]
default_tsa = test_tsa
[test_tsa]
serial = $work/tsa/serial
crypto_device = builtin
signer_cert = $pki/tsa.pem
certs = $ca
signer_key = $pki/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha1
accuracy = secs:1
ordering = yes
tsa_name = yes
ess_cert_id_chain = no
ess_cert_id_alg = sha256
EOF
# A second authority, under the unrelated CA (which the default store holds).
sed -n '/^\[test_tsa\]/,$p' "$work/tsa/openssl.cnf" | sed "s/^\[test_tsa\]/[tsa]\ndefault_tsa = other_tsa\n[other_tsa]/;
  s|$pki/tsa\.|$pki/tsa-other.|; s|^certs = .*|certs = $pki/other.pem|" >"$work/tsa/other.cnf"
python3 "$tsa_server" "$work/tsa/openssl.cnf" "$work/tsa/url" 600 &
tsa=$!
for _ in $(seq 100); do [ -s "$work/tsa/url" ] && break; sleep 0.1; done
tsa_url=$(cat "$work/tsa/url" 2>/dev/null)
# shellcheck disable=SC2086
if [ -n "$tsa_url" ] && release "$a" $with_pkcs12 "LOGONSID_SIGN_TIMESTAMP_URL=$tsa_url"; then
  pass "release time-stamped by $tsa_url"
  for arch in x86 x64; do
    osslsigncode verify -in "$a/dist/$name/$arch/logonsid.exe" -CAfile "$ca" -TSA-CAfile "$ca" >"$work/ts.log" 2>&1
    status=$?
    [ "$status" -eq 0 ] && grep -q "Timestamp Server Signature verification: ok" "$work/ts.log" &&
      pass "$arch: the time stamp verifies" || { fail "$arch: the time stamp"; cat "$work/ts.log"; }
  done
  # SHA256SUMS.p7s's own time stamp, over its signature's value, not over
  # what it signs.
  stamped="$a/dist/$name"
  [ "$(layout "$stamped")" = "$(printf '%s\n' $signed_layout SHA256SUMS.p7s.tsr | LC_ALL=C sort)" ] &&
    pass "the time-stamped layout adds SHA256SUMS.p7s.tsr" || fail "the time-stamped layout: $(layout "$stamped" | tr '\n' ' ')"
  /usr/bin/python3 "$source/scripts/release/releasing.py" signature-value "$stamped/SHA256SUMS.p7s" "$work/sums-signature.bin"
  check "SHA256SUMS.p7s.tsr: the authority's time stamp over SHA256SUMS.p7s's signature value" \
    openssl ts -verify -in "$stamped/SHA256SUMS.p7s.tsr" -data "$work/sums-signature.bin" -CAfile "$ca"
  if openssl ts -verify -in "$stamped/SHA256SUMS.p7s.tsr" -data "$stamped/SHA256SUMS" -CAfile "$ca" >/dev/null 2>&1; then
    fail "SHA256SUMS.p7s.tsr verifies over SHA256SUMS itself"
  else
    pass "SHA256SUMS.p7s.tsr does not verify over SHA256SUMS itself"
  fi
  # Checked at the time stamp's time: the genuine release passes, and a
  # backdated signature by an expired certificate, time-stamped now, fails;
  # a time stamp of another signature fails.
  mkdir -p "$downloads/stamped"
  cp -R "$a/dist/$name" "$downloads/stamped/$name" && cp "$a/dist/$name.zip" "$downloads/stamped.zip"
  "${checker[@]}" "$b/scripts/release/verify-release" "$downloads/stamped.zip" "$ca" >"$work/verify.log" 2>&1 &&
    grep -q "^ok: SHA256SUMS.p7s.tsr: a time stamp of SHA256SUMS.p7s at .*, verifying against $ca at that time" "$work/verify.log" &&
    grep -q "^ok: SHA256SUMS.p7s verifies over the reconstructed SHA256SUMS against $ca at its time stamp's time" "$work/verify.log" &&
    pass "verify-release passes on the time-stamped zip, at its time stamp's time" ||
    { fail "the time-stamped zip"; cat "$work/verify.log"; }
  # time_stamp FOLDER: SHA256SUMS.p7s time-stamped now, as make release does
  time_stamp() {
    /usr/bin/python3 "$source/scripts/release/releasing.py" signature-value "$1/SHA256SUMS.p7s" "$work/value.bin" &&
      openssl ts -query -data "$work/value.bin" -sha256 -cert -out "$work/value.tsq" 2>/dev/null &&
      curl --silent --fail -H 'Content-Type: application/timestamp-query' --data-binary @"$work/value.tsq" \
        -o "$1/SHA256SUMS.p7s.tsr" "$tsa_url"
  }
  fingerprint "$pki/expired.pem" >>"$b/release-signers.txt"
  t=$(tampered stamped-backdated "$downloads/stamped/$name")
  sign_backdated "$t" expired && time_stamp "$t"
  verify_fails "SHA256SUMS signed at a backdated time by an expired certificate, time-stamped" "$t" \
    "FAIL: SHA256SUMS.p7s does not verify over the reconstructed SHA256SUMS against $ca at its time stamp's time" "$ca"
  t=$(tampered stamped-other "$downloads/stamped/$name")
  sign_backdated "$t" expired
  verify_fails "a time stamp of another signature" "$t" \
    "FAIL: SHA256SUMS.p7s.tsr is not a time stamp of SHA256SUMS.p7s's signature" "$ca"
  (cd "$b" && git checkout -q -- release-signers.txt)
  # An authority under the unrelated CA, which only the default store holds:
  # its time stamp is trusted neither by make release nor by the check.
  t=$(tampered stamped-other-root "$downloads/stamped/$name")
  /usr/bin/python3 "$source/scripts/release/releasing.py" signature-value "$t/SHA256SUMS.p7s" "$work/value.bin" &&
    openssl ts -query -data "$work/value.bin" -sha256 -cert -out "$work/value.tsq" 2>/dev/null &&
    openssl ts -reply -config "$work/tsa/other.cnf" -queryfile "$work/value.tsq" -out "$t/SHA256SUMS.p7s.tsr" 2>/dev/null ||
    fail "cannot time-stamp by the other authority"
  verify_fails "a time stamp by an authority under a root of the default store alone" "$t" \
    "FAIL: SHA256SUMS.p7s.tsr does not verify against $ca at its own time" "$ca"
  python3 "$tsa_server" "$work/tsa/other.cnf" "$work/tsa/other-url" 600 &
  other_tsa=$!
  for _ in $(seq 100); do [ -s "$work/tsa/other-url" ] && break; sleep 0.1; done
  # shellcheck disable=SC2086
  refused "the time stamp of x86/logonsid.exe does not verify against $ca" $with_pkcs12 \
    "LOGONSID_SIGN_TIMESTAMP_URL=$(cat "$work/tsa/other-url")"
  kill "$other_tsa" 2>/dev/null
  wait "$other_tsa" 2>/dev/null
else
  fail "time-stamped release"
  cat "$work/release.log"
fi
kill "$tsa" 2>/dev/null
wait "$tsa" 2>/dev/null

# --- Bad input: a clear message, a non-zero exit, dist/ as it was -----------------
p12_with() {
  echo "LOGONSID_SIGN_PKCS12=$1 LOGONSID_SIGN_PASSWORD_FILE=${2:-$pki/password.txt} LOGONSID_SIGN_CA=$ca"
}
mkdir -p "$work/a folder"
printf 'not a PKCS#12 file\n' >"$work/garbage.p12"
# shellcheck disable=SC2046
{
  refused "LOGONSID_SIGN_TIMESTAMP_URL carries credentials (user:password@)" $(p12_with "$pki/signer.p12") \
    "LOGONSID_SIGN_TIMESTAMP_URL=http://releaser:hunter2-secret@127.0.0.1:9/"
  refused "LOGONSID_SIGN_PKCS12: $work/missing.p12 is missing" $(p12_with "$work/missing.p12")
  refused "LOGONSID_SIGN_PASSWORD_FILE: $work/missing.txt is missing" $(p12_with "$pki/signer.p12" "$work/missing.txt")
  refused "LOGONSID_SIGN_PKCS12: $work/garbage.p12 is not a PKCS#12 file" $(p12_with "$work/garbage.p12")
  refused "the password in LOGONSID_SIGN_PASSWORD_FILE does not open" $(p12_with "$pki/signer.p12" "$pki/wrong-password.txt")
  refused "the signing certificate (CN = Test server) lacks the code-signing extended key usage" $(p12_with "$pki/server.p12")
  refused "the signing certificate (CN = Test expired) expired" $(p12_with "$pki/expired.p12")
  refused "the signing certificate (CN = Test stranger) does not lead to LOGONSID_SIGN_CA" $(p12_with "$pki/stranger.p12")
  refused "the time-stamping authority at http://127.0.0.1:9/ cannot be reached" $(p12_with "$pki/signer.p12") \
    LOGONSID_SIGN_TIMESTAMP_URL=http://127.0.0.1:9/
  refused "LOGONSID_SIGN_CA is not set" "LOGONSID_SIGN_PKCS12=$pki/signer.p12" "LOGONSID_SIGN_PASSWORD_FILE=$pki/password.txt"
  refused "LOGONSID_SIGN_CERTS: $work/missing.pem is missing" "LOGONSID_SIGN_PKCS11_MODULE=$module" \
    "LOGONSID_SIGN_KEY=pkcs11:token=logonsid;object=signer;type=private" "LOGONSID_SIGN_CERTS=$work/missing.pem" \
    "LOGONSID_SIGN_PASSWORD_FILE=$pki/pin.txt" "LOGONSID_SIGN_CA=$ca"
  refused "LOGONSID_SIGN_PKCS11_MODULE: $work/a folder is missing or not a file" \
    "LOGONSID_SIGN_PKCS11_MODULE=$work/a folder" "LOGONSID_SIGN_KEY=pkcs11:token=logonsid;object=signer;type=private" \
    "LOGONSID_SIGN_CERTS=$pki/chain.pem" "LOGONSID_SIGN_PASSWORD_FILE=$pki/pin.txt" "LOGONSID_SIGN_CA=$ca"
  # Found only when the key is used, after the build: the staging keeps dist/ whole.
  refused "the PIN in LOGONSID_SIGN_PASSWORD_FILE is wrong" "LOGONSID_SIGN_PKCS11_MODULE=$module" \
    "LOGONSID_SIGN_KEY=pkcs11:token=logonsid;object=signer;type=private" "LOGONSID_SIGN_CERTS=$pki/chain.pem" \
    "LOGONSID_SIGN_PASSWORD_FILE=$pki/wrong-pin.txt" "LOGONSID_SIGN_CA=$ca"
}
# Where there was no dist/, there is none after a refusal.
mv "$a/dist" "$work/dist-aside"
refused "the signing certificate (CN = Test expired) expired" $(p12_with "$pki/expired.p12")
[ ! -e "$a/dist" ] && pass "no dist/ made by a refused release" || fail "a refused release made dist/"
# A dist/ that cannot take the release is refused before anything is built.
echo "not a folder" >"$a/dist"
refused "dist is not a folder"
if wanted "dist is not a folder"; then
  ! grep -q "release: building" "$work/release.log" || fail "a file named dist was found only after the build"
fi
rm "$a/dist"
ln -s "$work/nowhere" "$a/dist"
refused "dist is a link to $work/nowhere, which does not exist"
if wanted "dist is a link to"; then
  ! grep -q "release: building" "$work/release.log" || fail "a dangling dist was found only after the build"
fi
rm "$a/dist"
mv "$work/dist-aside" "$a/dist"
# The last step fails (a folder where the zip goes): the earlier release is whole.
rm "$a/dist/$name.zip" && mkdir "$a/dist/$name.zip" && echo kept >"$a/dist/$name.zip/kept.txt"
refused "cannot put $name.zip into dist"

# No secret on a command line or in a log: the password, the PIN and the
# time-stamping URL's credentials appear nowhere in what the releases printed.
if grep -qF -e "a password with spaces" -e "246810" -e "hunter2-secret" -e "releaser:" "$work/all-releases.log"; then
  fail "a secret was printed"
else
  pass "no secret in the releases' output"
fi

if [ -s "$work/seen-signing-variables" ]; then
  fail "tools started with the signing variables set: $(sort -u "$work/seen-signing-variables" | cut -c1-60 | head -5 | tr '\n' ';')"
else
  pass "no tool that the releases started saw a signing variable"
fi

# --- Two releases at once in a fresh clone -------------------------------------------
git clone -q "$a" "$work/fresh"
make -C "$work/fresh" release >"$work/first.log" 2>&1 </dev/null &
first=$!
make -C "$work/fresh" release >"$work/second.log" 2>&1 </dev/null &
second=$!
wait "$first"
first_status=$?
wait "$second"
second_status=$?
[ "$first_status" -eq 0 ] && [ "$second_status" -eq 0 ] &&
  pass "two make release at once both succeed: $(cat "$work/first.log" "$work/second.log" | grep -m1 waiting)" ||
  { fail "two make release at once: $first_status and $second_status"; cat "$work/first.log" "$work/second.log"; }
check "then dist/ holds one release, whose SHA256SUMS checks and whose zip is the same" sh -c \
  "[ \"\$(ls '$work/fresh/dist')\" = \"\$(printf '%s\n' '$name' '$name.zip')\" ] &&
   cd '$work/fresh/dist/$name' && sha256sum --strict --quiet -c SHA256SUMS && cmp '$work/fresh/dist/$name.zip' '$work/unsigned.zip'"

finish_rows "the release"
rm -rf "$work"
