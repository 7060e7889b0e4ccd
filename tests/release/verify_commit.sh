#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# verify-release vouching for a commit only through the trusted repository,
# asked before anything of the commit runs: a commit it lacks, one on a side
# branch or on no ref, a release no tag or only a lightweight tag names, and
# a commit whose VERSION it cannot read are refused, no unvouched commit's
# make release running; tagged commits whose release steps fill the disk,
# give names with escape codes, never end or plant links are ended in the
# sandbox and refused for it, nothing of them left and none of the
# checker's files reached; an attacker's repository put in the trusted
# one's place by the caller's git environment or global configuration is
# never asked, GIT_DIR leaves the verifier's checkout as it was and a
# relative origin is resolved once; and a release made at an older commit,
# checked from a checkout at a newer one, names that older commit.
# Usage: verify_commit.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/checking.sh"
make_trusted
release_commit=$(git -C "$made_copy" rev-parse HEAD)
# as_snapshot FOLDER COMMIT: the folder renamed and marked as COMMIT's
# snapshot; prints its new path
as_snapshot() {
  set_field "$1" Release-Type snapshot && set_field "$1" Git-Commit "$2" &&
    mv "$1" "$(dirname "$1")/$name+g${2:0:12}" && echo "$(dirname "$1")/$name+g${2:0:12}"
}
# A side branch on the trusted repository, whose make release would leave a
# marker, and a commit on no ref in the verifier's checkout, are never
# vouched for.
marker="$work/marker-of-an-unvouched-commit"
{ git clone -q "$made_copy" "$work/side" && git -C "$work/side" checkout -q -b side &&
  sed -i "4a touch '$marker'" "$work/side/scripts/release/make-release" &&
  commit_all "$work/side" "A side branch's release that leaves a marker" &&
  "${checker[@]}" git -c safe.directory='*' -C "$work/side" push -q "$trusted" side; } ||
  { echo "cannot push the side branch"; exit 1; }
side_commit=$(git -C "$work/side" rev-parse HEAD)
loose_commit=$("${checker[@]}" git -C "$b" -c user.name=Releaser -c user.email=releaser@example.invalid commit-tree \
  -m "On no ref" "HEAD^{tree}")
# A commit whose VERSION has a part over 16 bits.
git clone -q "$made_copy" "$work/version-big" && printf '1.0.0.70000\n' >"$work/version-big/VERSION" &&
  commit_all "$work/version-big" "VERSION version-big" || { echo "cannot commit VERSION 1.0.0.70000"; exit 1; }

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
"${checker[@]}" git -c safe.directory='*' -C "$made_copy" push -q "$trusted" "$release_commit:refs/tags/v9.9.9.8" ||
  { echo "cannot push a lightweight tag"; exit 1; }
t=$(tampered lightweight)
set_field "$t" Version 9.9.9.8 && mv "$t" "$(dirname "$t")/logonsid-9.9.9.8"
verify_fails "a lightweight tag on the trusted repository" "$(dirname "$t")/logonsid-9.9.9.8" \
  "FAIL: the trusted repository's tag v9.9.9.8 is not an annotated tag"
# Git as the README says and nothing else: an attacker's repository whose
# tag v$version names the side commit, put in the trusted one's place by a
# URL rewrite in the caller's environment or in a global configuration that
# HOME or XDG_CONFIG_HOME would bring back, is never asked.
attacker="$work/attacker.git"
{ mkdir "$attacker" && { [ "$(id -u)" -ne 0 ] || chown "$checker_uid:$checker_uid" "$attacker"; } &&
  "${checker[@]}" git clone -q --bare "$trusted" "$attacker" &&
  git -C "$work/side" -c user.name=Releaser -c user.email=releaser@example.invalid tag -f -a -m "logonsid $version" \
    "v$version" && "${checker[@]}" git -c safe.directory='*' -C "$work/side" push -q -f "$attacker" "v$version" &&
  mkdir -p "$work/home/.config/git" && printf '[url "%s"]\n\tinsteadOf = %s\n' "$attacker" "$trusted" |
    tee "$work/home/.gitconfig" >"$work/home/.config/git/config"; } ||
  { echo "cannot make the attacker's repository"; exit 1; }
t=$(tampered attacker)
set_field "$t" Git-Commit "$side_commit"
while IFS='|' read -r what through; do
  # shellcheck disable=SC2206
  verify_through=($through)
  verify_fails "the trusted repository rewritten to an attacker's by $what" "$t" \
    "FAIL: the trusted repository's tag v$version names commit $release_commit, not $side_commit"
done <<EOF
GIT_CONFIG_COUNT|env GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=url.$attacker.insteadOf GIT_CONFIG_VALUE_0=$trusted
GIT_CONFIG_PARAMETERS|env GIT_CONFIG_PARAMETERS='url.$attacker.insteadOf=$trusted'
HOME's and XDG_CONFIG_HOME's configuration|env HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
EOF
verify_through=()
# The genuine release passes with GIT_DIR and GIT_WORK_TREE naming the
# verifier's own checkout (as git sets them for a hook or an alias), which
# stays as it was; and with the checkout's origin a relative path, which git
# resolves against the checkout's top, checked from another folder.
refs_before=$(git -C "$b" for-each-ref; git -C "$b" symbolic-ref HEAD)
"${checker[@]}" env GIT_DIR="$b/.git" GIT_WORK_TREE="$b" /bin/sh -c 'exec "$@"' sh "$b/scripts/release/verify-release" \
  "$downloads/unsigned/$name" >"$work/verify.log" 2>&1
status=$?
[ "$status" -eq 0 ] && [ "$(git -C "$b" for-each-ref; git -C "$b" symbolic-ref HEAD)" = "$refs_before" ] &&
  pass "GIT_DIR naming the verifier's checkout: verified, the checkout as it was" ||
  { fail "GIT_DIR naming the verifier's checkout: status $status, refs: $(git -C "$b" for-each-ref | wc -l)"
    cat "$work/verify.log"; }
"${checker[@]}" git -C "$b" remote set-url origin "$(realpath --relative-to="$b" "$trusted")" &&
  "${checker[@]}" env -C "$work" /bin/sh -c 'exec "$@"' sh "$b/scripts/release/verify-release" \
    "$downloads/unsigned/$name" >"$work/verify.log" 2>&1 &&
  grep -q "^ok: commit $release_commit is the one the trusted repository's tag v$version names ($trusted)" "$work/verify.log" &&
  pass "a relative origin, resolved against the checkout's top once: verified" ||
  { fail "a relative origin"; cat "$work/verify.log"; }
"${checker[@]}" git -C "$b" remote set-url origin "$trusted"
# A tagged commit whose release steps write 1.2 GiB: ended by the
# sandbox's 1 GiB, refused for it.
t=$(tagged_steps 9.0.0.1 "Release steps that fill the disk" 'exec head -c 1200M /dev/zero >/build/filler') ||
  { echo "cannot push v9.0.0.1"; exit 1; }
verify_fails "release steps that fill the disk" "$t" "having filled its 1024 MiB"
# Tagged commits whose release steps give names with escape codes (a clear
# screen, a window title): in the zip, against a download of BUILDINFO
# alone, so that the name is one the reconstruction has and the download
# lacks; and in the steps' last words as they fail. Printed escaped.
escapes=$(printf '\033[2J\033]0;owned\007')
shown_escapes='\x1b[2J\x1b]0;owned\x07'
t=$(tagged_steps 9.0.0.2 "Release steps that give a name with escape codes" "mkdir -p dist && exec python3 -c '
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], \"w\") as archive:
    for name in sys.argv[2:]:
        archive.writestr(name, b\"\")' dist/logonsid-9.0.0.2.zip logonsid-9.0.0.2/BUILDINFO 'logonsid-9.0.0.2/$escapes'") &&
  find "$t" -mindepth 1 ! -name BUILDINFO -delete || { echo "cannot push v9.0.0.2"; exit 1; }
verify_fails "a name with escape codes in the reconstruction" "$t" \
  "FAIL: missing, though the commit's release has it: $shown_escapes"
t=$(tagged_steps 9.0.0.3 "Release steps that fail naming a file with escape codes" \
  "echo 'cannot make logonsid-$escapes.zip' >&2; exit 1") || { echo "cannot push v9.0.0.3"; exit 1; }
verify_fails "a name with escape codes in the release steps' last words" "$t" "cannot make logonsid-$shown_escapes.zip"
# A tagged commit whose release steps never end: ended at the time limit
# (a few seconds here, --time-limit), refused for it, nothing of it left: no
# process of its and nothing in the check's TMPDIR. Should the limit not
# hold, the row ends it after two minutes.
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
# A tagged commit whose release steps plant links where a check that
# followed paths would read or write: its zip and the published signatures'
# places pointing at a mode-0600 file and a folder of the checker's own, and
# the zip's bytes said on its output. The check reads only the bytes the
# sandbox hands over, so neither the file nor the folder is reached, and no
# secret reaches the output.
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

# A release made at an older commit, checked from a checkout at a newer
# commit with an uncommitted change: the zip as downloaded, and the folder.
echo "A newer guide." >>"$b/docs/integration.md" && commit_all "$b" "A newer commit" &&
  echo "An uncommitted change." >>"$b/README.md"
for download in "$unsigned_zip" "$downloads/unsigned/$name"; do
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


finish "the commits vouched for"
rm -rf "$work"
