#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# A release is made from the commit alone: what the checkout or the
# environment holds beyond it (a stale build tree, the variables a build
# would read, git's line endings, filters and attributes, the clone's and
# the user's) never reaches it, each clone's release being release_made's
# zip. One row a claim.
# Usage: release_from_commit.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/making.sh"

# A build tree in the checkout with a changed executable, and its cache
# asking for other flags: neither is used.
a="$work/a"
git clone -q "$made_copy" "$a" && mkdir -p "$a/build/i686-shipped/bin" &&
  cp "$unsigned/x86/logonsid.exe" "$a/build/i686-shipped/bin/logonsid.exe" &&
  flip_byte "$a/build/i686-shipped/bin/logonsid.exe" 4096 &&
  printf 'CMAKE_CXX_FLAGS_RELEASE:STRING=-O1\n' >"$a/build/i686-shipped/CMakeCache.txt" ||
  { echo "cannot make the stale build tree"; exit 1; }
same_release "a stale build tree" "$a"
clone_copy "$work/environment"
same_release "CXXFLAGS, LDFLAGS and the other variables the build would read" "$work/environment" \
  CXXFLAGS=-O0 CFLAGS=-O0 CPPFLAGS=-DLOGONSID_CHANGED LDFLAGS=-Wl,--major-os-version=5 RCFLAGS=-DLOGONSID_CHANGED \
  MAKEFLAGS=-e CMAKE_BUILD_TYPE=Debug CMAKE_CXX_COMPILER_LAUNCHER=env LIBRARY_PATH="$work/nowhere" \
  CPATH="$work/nowhere" SOURCE_DATE_EPOCH=0
git clone -q -c core.autocrlf=true "$made_copy" "$work/crlf"
same_release "a checkout with core.autocrlf=true" "$work/crlf"
# Git's configuration and attributes beyond the commit's own: the clone's
# (a filter and export-subst, export-ignore and eol in info/attributes),
# and the user's (a filter in the global file, its attributes in the
# user's attributes file), none of which git status sees.
git clone -q "$made_copy" "$work/git-config" &&
  git -C "$work/git-config" config filter.changed.smudge "sed s/logonsid/changed/" &&
  printf '* filter=changed eol=crlf\nREADME.md export-subst\ndocs/integration.md export-ignore\n' \
    >"$work/git-config/.git/info/attributes" &&
  mkdir -p "$work/git-home/.config/git" && printf '* filter=changed\n' >"$work/git-home/.config/git/attributes" &&
  printf '[filter "changed"]\n\tsmudge = sed s/logonsid/changed/\n' >"$work/git-home/gitconfig"
same_release "the clone's own filter, export-subst, export-ignore and eol" "$work/git-config"
same_release "the user's git configuration and attributes" "$work/environment" \
  HOME="$work/git-home" XDG_CONFIG_HOME="$work/git-home/.config" GIT_CONFIG_GLOBAL="$work/git-home/gitconfig"

finish_releases "a release from the commit alone"
rm -rf "$work"
