#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# make release and scripts/release/verify-release where users are: a stock
# Debian 12 that debootstrap makes from Debian's archive as this machine's
# apt sources reach it (apt_sources.py), with bookworm's updates and
# security suites as a new install has them and no backports, given the
# set-up's build, release and signing packages by
# scripts/dev/install-build-deps alone (so osslsigncode 2.5). That tree is
# kept between runs in root's cache, /var/cache/logonsid/stock-bookworm (outside every build tree, so
# that no make clean meets root's files; make clean-cache drops it), and
# made again when the package list, the set-up or the source changes or it
# is older than 7 days; each run copies it into the build tree. bwrap, which
# the verifier's sandbox is, cannot make namespaces inside a plain chroot:
# it is entered with a mount and PID namespace of its own and pivot_root,
# its /proc, /dev and /sys mounted in that namespace only, and everything it
# runs ends with it. There, a copy of the checkout's files, committed and
# tagged, is released unsigned and verified against a bare repository as
# the trusted one; then signed with release_pki's throwaway PKI and
# verified there. release_made's signed release, of the same commit, is
# checked in the chroot, and the chroot's on this machine: the
# executables, with the published signatures attached by the other
# osslsigncode, must be the rebuild's byte for byte,
# and "verified" is said exactly when the recorded packages of the two
# machines are the same versions (else "not verified: the tools differ",
# naming those that differ). Needs root: skipped, saying so, without it;
# fails, saying so, where the machine's bookworm source cannot be reached.
# Usage: stock_bookworm.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"
root=$work/root
copy=/home/release/logonsid
trusted=/srv/trusted.git
sources() { /usr/bin/python3 -B "$(dirname "$0")/apt_sources.py" "$@"; }
cache=/var/cache/logonsid/stock-bookworm
cache_days=7

[ "$(id -u)" -eq 0 ] || skip "needs root, for debootstrap, the chroot's mounts and pivot_root"
command -v debootstrap >/dev/null ||
  { echo "FAIL: not run: needs debootstrap (as root: scripts/dev/install-build-deps test)"; exit 1; }
# The machine's own bookworm source, asked the way apt asks it (its proxy
# settings included).
read -r mirror keyring <<<"$(sources mirror)" && [ -n "$mirror" ] ||
  { echo "FAIL: not run: this machine's apt sources give no bookworm source to make the chroot from"; exit 1; }
mkdir -p "$work"
timeout 30 /usr/lib/apt/apt-helper download-file "$mirror/dists/bookworm/InRelease" "$work/InRelease" >/dev/null 2>&1 ||
  { echo "FAIL: not run: cannot reach this machine's bookworm source, which the chroot is made from"; exit 1; }

# mounts_under FOLDER: this machine's mount points inside FOLDER, deepest first
mounts_under() {
  findmnt -rn -o TARGET | awk -v folder="$1/" 'index($0, folder) == 1' | sort -r
}
running=
# Whatever this test left: its chroot's namespace, and the chroot's mounts
# should any have reached this machine's namespace.
clean_up() {
  # unshare --fork ignores SIGTERM while it waits; SIGKILL takes the
  # namespace's first process, and so all of them, with it.
  if [ -n "$running" ]; then kill -KILL "$running" 2>/dev/null; wait "$running" 2>/dev/null; running=; fi
  mounts_under "$work" | while IFS= read -r mount; do umount -l "$mount"; done
}
trap clean_up EXIT
trap 'exit 130' INT TERM HUP

# in_chroot LOG COMMAND...: COMMAND as root in the chroot, in a fixed
# environment, its output in LOG. Started in the background so that a
# signal reaches the trap at once; --kill-child ends the namespace's
# processes with unshare.
in_chroot() {
  log=$1
  shift
  unshare --mount --pid --fork --kill-child --propagation private -- /bin/sh -c '
    root=$1
    shift
    mount --bind "$root" "$root" && mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" &&
      mount --rbind /sys "$root/sys" && cd "$root" && mkdir -p .old-root && pivot_root . .old-root &&
      umount -l /.old-root && rmdir /.old-root && cd / &&
      exec /usr/bin/env -i PATH=/usr/bin:/bin:/usr/sbin:/sbin HOME=/root LC_ALL=C.UTF-8 TZ=UTC \
        GIT_CONFIG_PARAMETERS="$GIT_CONFIG_PARAMETERS" "$@"' \
    sh "$root" "$@" >"$log" 2>&1 </dev/null &
  running=$!
  wait "$running"
  status=$?
  running=
  return $status
}
# in_chroot_or_stop WHAT LOG COMMAND...: in_chroot, the test ending when it fails
in_chroot_or_stop() {
  what=$1
  shift
  if in_chroot "$@"; then pass "$what"; else fail "$what:"; tail -n 40 "$1"; exit 1; fi
}
# took WHAT: the seconds since the last call, for the test's figures
figures=
mark=$SECONDS
took() {
  figures="$figures $1 $((SECONDS - mark)) s;"
  mark=$SECONDS
}

# make_stock_tree TREE: a stock bookworm in TREE, from this machine's
# bookworm source, with the set-up's packages
make_stock_tree() {
  local root=$1
  rm -rf --one-file-system "$root"
  debootstrap --variant=minbase ${keyring:+--keyring="$keyring"} bookworm "$root" "$mirror" \
    >"$work/debootstrap.log" 2>&1 ||
    { fail "debootstrap bookworm from this machine's bookworm source:"; tail -n 20 "$work/debootstrap.log"; return 1; }
  sources write "$root" || { fail "cannot write the chroot's apt sources"; return 1; }
  mkdir -p "$root/var/tmp/set-up" && cp -a "$source/scripts" "$root/var/tmp/set-up/" ||
    { fail "cannot copy the set-up into the chroot"; return 1; }
  in_chroot "$work/set-up.log" /var/tmp/set-up/scripts/dev/install-build-deps build release signing ||
    { fail "the set-up for building, checking and signing a release, from stock bookworm:"; tail -n 40 "$work/set-up.log"; return 1; }
  rm -rf "$root/var/tmp/set-up"
}

clean_up
rm -rf --one-file-system "$work"
mkdir -p "$work" "$cache"

# --- The stock chroot ------------------------------------------------------------
# Its key: what it is made from. Runs in other trees take turns at the cache.
key=$({ cat "$source/scripts/build-packages.txt" "$source/scripts/dev/install-build-deps"; echo "$mirror $keyring"; } |
  sha256sum | cut -d' ' -f1)
exec 8>"$cache.lock"
flock 8
if [ "$(cat "$cache/key" 2>/dev/null)" = "$key" ] && [ -n "$(find "$cache/key" -mtime -"$cache_days")" ]; then
  pass "the stock chroot kept in $cache, made $(date -u -r "$cache/key" '+%Y-%m-%d %H:%M UTC') from this package list"
else
  rm -f "$cache/key"
  make_stock_tree "$cache/tree" || exit 1
  echo "$key" >"$cache/key"
  pass "debootstrap made a bookworm chroot from this machine's bookworm source, kept in $cache ($(du -sh "$cache/tree" | cut -f1))"
  pass "the set-up for building, checking and signing a release, from stock bookworm"
fi
cp -a "$cache/tree" "$root" || { echo "cannot copy the kept chroot"; exit 1; }
flock -u 8
exec 8>&-
pass "the chroot's apt sources: this machine's $(wc -l <"$root/etc/apt/sources.list") entries of bookworm and its updates and security suites"
took "stock chroot"

# The copy, committed and tagged at the checkout's time, with release_pki's
# throwaway signer listed, so that it is release_made's commit; the trusted
# repository, a bare one holding its main and tag.
cp -a "$pki" "$root/pki" || { echo "cannot copy the test PKI"; exit 1; }
pki=$root/pki
{ make_copy "$root$copy" &&
  git init -q --bare -b main "$root$trusted" && git -C "$root$copy" push -q "$root$trusted" main "v$version" &&
  git clone -q "$root$trusted" "$work/here"; } || { echo "cannot make the copy and the trusted repository"; exit 1; }
commit=$(git -C "$root$copy" rev-parse HEAD)
# verify-release refuses root: it runs, here and in the chroot, as a bare
# uid that owns the verifier's checkout and the trusted repository.
make_checker "$root/checker" && chown -R "$checker_uid:$checker_uid" "$root$copy" "$root$trusted" ||
  { echo "cannot make the checker"; exit 1; }
checker_there=(setpriv "--reuid=$checker_uid" "--regid=$checker_uid" --clear-groups -- env -u GIT_CONFIG_PARAMETERS
  HOME=/checker TMPDIR=/checker /bin/sh -c 'exec "$@"' sh)

in_chroot "$work/versions.log" dpkg-query -W -f '${Version}' osslsigncode
[[ $(cat "$work/versions.log") == 2.5-* ]] && pass "the chroot's osslsigncode is bookworm's, $(cat "$work/versions.log")" ||
  fail "the chroot's osslsigncode is $(cat "$work/versions.log"), not bookworm's 2.5"

# --- Released and verified there ----------------------------------------------------
# said_verified STATUS LOG WHAT: verify-release ended 0 and said "verified"
# for the copy's commit
said_verified() {
  if [ "$1" -eq 0 ] && grep -q "^verified: the release is what commit $commit builds" "$2"; then
    pass "$3: $(grep '^verified' "$2")"
  else
    fail "$3: status $1"; tail -n 20 "$2"
  fi
}
in_chroot_or_stop "make release in the chroot, unsigned" "$work/release.log" make -C "$copy" release
took "unsigned release"
in_chroot "$work/verify.log" "${checker_there[@]}" "$copy/scripts/release/verify-release" --remote "$trusted" "$copy/dist/$name.zip"
said_verified $? "$work/verify.log" "the chroot's unsigned release, verified there"
took "unsigned check"

signing=(LOGONSID_SIGN_PKCS12=/pki/signer.p12 LOGONSID_SIGN_PASSWORD_FILE=/pki/password.txt LOGONSID_SIGN_CA=/pki/ca.pem)
in_chroot_or_stop "make release in the chroot, signed with osslsigncode 2.5" "$work/signed-release.log" \
  env "${signing[@]}" make -C "$copy" release
mkdir -p "$root/signed-there" && cp "$root$copy/dist/$name.zip" "$root/signed-there/" ||
  { echo "cannot keep the chroot's signed release"; exit 1; }
took "signed release"
in_chroot "$work/verify.log" "${checker_there[@]}" "$copy/scripts/release/verify-release" --remote "$trusted" "/signed-there/$name.zip" /pki/ca.pem
said_verified $? "$work/verify.log" "the chroot's signed release, verified there"
took "signed check"

# --- Signed on one osslsigncode, checked on the other ------------------------------------
# Signed here: release_made's signed release, of the same commit.
[ "$(git -C "$made_copy" rev-parse HEAD)" = "$commit" ] && mkdir -p "$root/signed-here" &&
  cp "$signed_zip" "$root/signed-here/$name.zip" &&
  pass "signed here with osslsigncode $(dpkg-query -W -f '${Version}' osslsigncode): release_made's release, of commit $commit" ||
  { fail "release_made's signed release is not of the chroot's commit $commit"; exit 1; }
for kind in signed-here signed-there; do
  unzip -q -d "$work/$kind" "$root/$kind/$name.zip" || { echo "cannot unpack $kind/$name.zip"; exit 1; }
  for arch in $release_arches; do
    [ "$(od -An -tx1 -N1 "$work/$kind/$name/signatures/$arch/logonsid.exe.p7s" | tr -d ' ')" = 30 ] &&
      pass "$kind: signatures/$arch/logonsid.exe.p7s is published as DER" ||
      fail "$kind: signatures/$arch/logonsid.exe.p7s starts $(od -An -tx1 -N8 "$work/$kind/$name/signatures/$arch/logonsid.exe.p7s"), not as DER"
  done
done

# The recorded packages whose versions differ between here and the chroot:
# those the verdict must name.
/usr/bin/python3 "$source/scripts/release/releasing.py" buildinfo-depends signed >"$work/tools-here" &&
  in_chroot "$work/tools-there" /usr/bin/python3 "$copy/scripts/release/releasing.py" buildinfo-depends signed ||
  { echo "cannot list the recorded packages"; exit 1; }
differing=$(LC_ALL=C comm -3 "$work/tools-here" "$work/tools-there" | sed 's/^\t//; s/ .*//' | LC_ALL=C sort -u |
  paste -sd, - | sed 's/,/, /g')
# cross_verdict STATUS LOG WHAT: verified when the tools are the same;
# otherwise not verified for those that differ, the executables the rebuild's
cross_verdict() {
  if [ -z "$differing" ]; then
    said_verified "$@"
  elif [ "$1" -eq 3 ] && grep -qF "not verified: the tools differ ($differing), so" "$2" &&
    grep -qF "the executables alone are the rebuild's, with the published signatures attached, byte for byte" "$2"; then
    pass "$3: the executables are the rebuild's with the signatures attached; the tools differ ($differing)"
  else
    fail "$3: status $1, the tools that differ being $differing"; tail -n 20 "$2"
  fi
}
in_chroot "$work/verify.log" "${checker_there[@]}" "$copy/scripts/release/verify-release" --remote "$trusted" "/signed-here/$name.zip" /pki/ca.pem
cross_verdict $? "$work/verify.log" "signed here, checked in the chroot"
chown -R "$checker_uid:$checker_uid" "$work/here" || { echo "cannot give the checkout here to the checker"; exit 1; }
"${checker[@]}" "$work/here/scripts/release/verify-release" --remote "$root$trusted" "$root/signed-there/$name.zip" "$pki/ca.pem" \
  >"$work/verify.log" 2>&1 </dev/null
cross_verdict $? "$work/verify.log" "signed in the chroot, checked here"
took "the checks across"

clean_up
[ -z "$(mounts_under "$work")" ] && pass "no mount of the chroot's reached this machine" ||
  fail "mounts left: $(mounts_under "$work" | tr '\n' ' ')"
echo "figures:$figures total $SECONDS s"
# The chroot, over a gigabyte, is kept only to look into a failure.
[ "$failures" -ne 0 ] || rm -rf --one-file-system "$root"
finish "a stock bookworm"
