# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# shellcheck shell=sh
# copy_checkout FROM TO: the checkout's files as they stand, without its
# build trees, releases and git data, for tests that build or release a copy
copy_checkout() {
  mkdir -p "$2"
  (cd "$1" && tar -cf - --exclude=./build --exclude=./dist --exclude=./.git .) | (cd "$2" && tar -xf -)
}
