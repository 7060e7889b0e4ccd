#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The C++ library built for a Windows before Vista (_WIN32_WINNT below
# 0x0600) fails, its first error naming Vista; built for Vista, it builds.
# Usage: below_vista_test.sh COMPILER EXAMPLES_FOLDER WORK_FOLDER
set -u
. "$(dirname "$0")/../support/checks.sh"
compiler=$1
examples=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
if "$compiler" -D_WIN32_WINNT=0x0502 -c "$examples/learn_logon_sid.cpp" -o "$work/xp.o" >"$work/xp.log" 2>&1; then
  fail "built for Windows Server 2003 (0x0502)"
else
  first=$(grep -m 1 'error' "$work/xp.log")
  case $first in
    *"#error"*Vista*) pass "for 0x0502, the first error: ${first#*error: }" ;;
    *) fail "for 0x0502, the first error does not name Vista: $first" ;;
  esac
fi
check "built for Vista (0x0600)" "$compiler" -D_WIN32_WINNT=0x0600 -c "$examples/learn_logon_sid.cpp" -o "$work/vista.o"
finish "the C++ library below Vista"
