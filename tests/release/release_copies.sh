# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The release tests' copies of the checkout, sourced after checks.sh,
# copy_checkout.sh and throwaway_pki.sh, with $source (the checkout),
# $version and $pki (the throwaway PKI) set.
# shellcheck shell=sh

# commit_all COPY MESSAGE: one commit of everything, by a fixed author at a
# fixed time, so that copies of the same files are the same commit
commit_time=$(git -C "$source" log -1 --format=%ct 2>/dev/null || echo 1700000000)
commit_all() {
  git -C "$1" add -A &&
    GIT_AUTHOR_DATE="@$commit_time +0000" GIT_COMMITTER_DATE="@$commit_time +0000" \
      git -C "$1" -c user.name=Releaser -c user.email=releaser@example.invalid commit -q -m "$2"
}
# tag_release COPY: HEAD tagged as its version's release, annotated
tag_release() {
  GIT_COMMITTER_DATE="@$commit_time +0000" git -C "$1" -c user.name=Releaser -c user.email=releaser@example.invalid \
    tag -a -f -m "logonsid $version" "v$version"
}
# make_copy COPY: the checkout's files with the throwaway signer listed,
# committed and tagged in a repository of the copy's own
make_copy() {
  copy_checkout "$source" "$1" &&
    echo "$(fingerprint "$pki/signer.pem")" >>"$1/release-signers.txt" &&
    git init -q -b main "$1" && commit_all "$1" "The release under test" && tag_release "$1"
}
