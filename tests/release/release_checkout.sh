#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# What make release refuses, with a clear message, a non-zero exit and
# dist/ as it was: a checkout that differs from its commit or is no
# checkout of its own, a VERSION it cannot read (CMake refusing it too), a
# commit no annotated tag names (which gives a snapshot, never signed), a
# set-up without the packages, a package list or a link that reads as
# shell text or a pattern, and a dist/ that cannot take the release; where
# there was no dist/, none after.
# Usage: release_checkout.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/making.sh"

# A clone of the copy whose dist/ holds release_made's unsigned release, as
# an earlier make release there left it.
a="$work/a"
git clone -q "$made_copy" "$a" && mkdir -p "$a/dist" && cp -R "$unsigned" "$a/dist/$name" &&
  cp "$unsigned_zip" "$a/dist/$name.zip" || { echo "cannot make the clone"; exit 1; }
release_commit=$(git -C "$a" rev-parse HEAD)
refused() {
  refused_in "$a" "$@"
}
make_standin

# --- The checkout a release is made from ------------------------------------------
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
  cmake -S "$work/$version_copy" -B "$work/$version_copy-build" >"$work/cmake.log" 2>&1 && fail "CMake configures with VERSION '$text'" ||
    { tr -s ' \n' '  ' <"$work/cmake.log" | grep -qF "VERSION holds '$text': $refusal" &&
      pass "CMake refuses VERSION '$text'" ||
      { fail "CMake fails without naming VERSION '$text':"; cat "$work/cmake.log"; }; }
done <<'EOF_VERSIONS'
version-lines|1.0.0.3\n3333\n|not four numbers on one line
version-big|1.0.0.70000\n|70000 is over 65535, the largest a version resource's field holds
EOF_VERSIONS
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
    grep -qx "Release-Type: tagged" "$unsigned/BUILDINFO" &&
    cmp -s "$work/untagged/dist/$snapshot/x86/logonsid.exe" "$unsigned/x86/logonsid.exe" &&
    grep -qF "\"purl\": \"pkg:generic/logonsid@${snapshot#logonsid-}\"," "$work/untagged/dist/$snapshot/logonsid.cdx.json" &&
    pass "an untagged commit gives the snapshot $snapshot, marked so in BUILDINFO, its bill at its version" ||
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
grep -qx "Run as root: apt-get update && apt-get install -y --no-install-recommends zip" "$work/release.log" &&
  pass "the set-up's check names zip with the line that installs it" ||
  { fail "the set-up's check does not name zip with its install line"; cat "$work/release.log"; }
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
grep -q "build-packages.txt:$(wc -l <"$work/shell-text/scripts/build-packages.txt"): not 'PACKAGE USE" "$work/release.log" &&
  ! grep -q 'touch' "$work/release.log" && [ ! -e "$work/owned" ] &&
  pass "the package line with shell text is named by its number alone, and not run" ||
  { fail "the package line with shell text"; cat "$work/release.log"; }
# A link whose target reads as a pattern is taken as written.
git clone -q "$a" "$work/pattern-link"
printf '\nThe [release scripts](scripts/release/*-release).\n' >>"$work/pattern-link/README.md"
commit_all "$work/pattern-link" "A link that reads as a pattern" && tag_release "$work/pattern-link"
refused_in "$work/pattern-link" "README.md links to scripts/release/*-release, which is not a file"

# --- dist/ ------------------------------------------------------------------------
# Where there was no dist/, there is none after a refusal.
mv "$a/dist" "$work/dist-aside"
refused "the signing certificate (CN = Test expired) expired" LOGONSID_SIGN_PKCS12="$pki/expired.p12" \
  LOGONSID_SIGN_PASSWORD_FILE="$pki/password.txt" LOGONSID_SIGN_CA="$ca"
[ ! -e "$a/dist" ] && pass "no dist/ made by a refused release" || fail "a refused release made dist/"
# A dist/ that cannot take the release is refused before anything is built.
echo "not a folder" >"$a/dist"
refused "dist is not a folder"
! grep -q "release: building" "$work/release.log" || fail "a file named dist was found only after the build"
rm "$a/dist"
ln -s "$work/nowhere" "$a/dist"
refused "dist is a link to $work/nowhere, which does not exist"
! grep -q "release: building" "$work/release.log" || fail "a dangling dist was found only after the build"
rm "$a/dist"
mv "$work/dist-aside" "$a/dist"
# The last step fails (a folder where the zip goes): the earlier release is whole.
rm "$a/dist/$name.zip" && mkdir "$a/dist/$name.zip" && echo kept >"$a/dist/$name.zip/kept.txt"
refused "cannot put $name.zip into dist"

finish_releases "the releases refused"
rm -rf "$work"
