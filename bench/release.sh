#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The release's speed, from one run on a clone of the checkout's HEAD,
# tagged as its version's release, with a bare repository as the trusted
# one: both shipped trees configured and built from scratch at once (the
# compile, which nothing can beat), make release, and verify-release of the
# genuine zip (as the user running the bench; as root, as a bare uid no
# process has). Prints what the figures were measured on, the three times,
# make release against the compile and the check against make release.
# Usage: bench/release.sh
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/clone
trusted=$work/trusted.git
. "$top/scripts/release/common.sh"
version=$(release_version "$top")
git clone -q --no-local "$top" "$clone"
git -C "$clone" -c user.name=Bench -c user.email=bench@example.invalid tag -a -f -m "logonsid $version" "v$version"
git init -q --bare "$trusted"
git -C "$clone" push -q "$trusted" HEAD:refs/heads/main "v$version"
checker=()
if [ "$(id -u)" -eq 0 ]; then
  uid=$((3100000 + $$ % 100000))
  while getent passwd "$uid" >/dev/null || ps -e -o uid= | grep -qx " *$uid"; do uid=$((uid + 1)); done
  # The bare uid reads the clone; its own folder is its alone.
  chmod 0755 "$work" && mkdir -m 0700 "$work/checker" && chown -R "$uid:$uid" "$work/checker" "$trusted"
  checker=(setpriv "--reuid=$uid" "--regid=$uid" --clear-groups -- env HOME="$work/checker" TMPDIR="$work/checker")
fi
# seconds COMMAND...: its wall-clock time, its output kept in $work/last.log
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >"$work/last.log" 2>&1 </dev/null || { cat "$work/last.log" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v end="$end" -v start="$start" 'BEGIN { printf "%.2f", end - start }'
}
# ratio A B: A / B
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}
compile() {
  local jobs=() arch target job
  for arch in $release_arches; do
    target=$(target_of "$arch")
    (cd "$1" && cmake --preset "$target-shipped" && cmake --build --preset "$target-shipped" -j "$(nproc)") &
    jobs+=($!)
  done
  for job in "${jobs[@]}"; do wait "$job" || return 1; done
}
git clone -q --no-local "$top" "$work/compile"
compiled=$(seconds compile "$work/compile")
released=$(seconds make -C "$clone" release)
verified=$(seconds "${checker[@]}" "$clone/scripts/release/verify-release" --remote "$trusted" \
  "$clone/dist/logonsid-$version.zip")
echo "commit $(git -C "$top" rev-parse --short HEAD), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf 'compile (both shipped trees at once): %.1f s\n' "$compiled"
printf 'make release: %.1f s (%s times the compile)\n' "$released" "$(ratio "$released" "$compiled")"
printf 'verify-release of the zip: %.1f s (%s times make release)\n' "$verified" "$(ratio "$verified" "$released")"
