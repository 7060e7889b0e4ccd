#!/bin/sh
# Builds the program twice more from copies of the sources in two other
# folders and checks that both builds match the build's own executable byte
# for byte.
# Usage: reproducible_build.sh SOURCE_DIR TOOLCHAIN_FILE EXECUTABLE WORK_DIR
set -u
source=$1
toolchain=$2
exe=$3
work=$4
rm -rf "$work"
status=0
for copy in first "second/a folder of another depth"; do
  tree="$work/$copy/source"
  mkdir -p "$tree"
  (cd "$source" && tar -cf - --exclude=./build --exclude=./.git .) | (cd "$tree" && tar -xf -) || exit 1
  cmake -S "$tree" -B "$work/$copy/build" -DCMAKE_TOOLCHAIN_FILE="$tree/${toolchain#"$source"/}" \
    -DCMAKE_BUILD_TYPE=Release -DLOGONSID_TESTS=OFF >"$work/$copy/configure.log" 2>&1 &&
    cmake --build "$work/$copy/build" --target logonsid >"$work/$copy/build.log" 2>&1 ||
    { echo "FAIL: the build in $work/$copy failed"; cat "$work/$copy/build.log"; exit 1; }
  if cmp "$exe" "$work/$copy/build/bin/logonsid.exe"; then
    echo "ok: the build in '$copy' is byte-identical"
  else
    echo "FAIL: the build in '$copy' differs"
    status=1
  fi
done
[ "$status" -eq 0 ] && rm -rf "$work"
exit $status
