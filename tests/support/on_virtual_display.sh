#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Runs a command on a virtual X display of its own, from OUTPUT_FOLDER, with
# the Wine prefix PREFIX, made anew from BASE_PREFIX, and turns every BMP
# screenshot it leaves there into a PNG. The prefix's server is stopped at the
# end, and waited for; no other test uses the prefix.
#
# The copy hard-links the base's files, 1.3 GB that Wine only reads, but its
# folders are its own, so what Wine adds (new files, the dosdevices links) is
# too; the registry files are copied whole. Wine writes a registry file
# anew and renames it into place, which would leave the base's alone anyway.
# Usage: on_virtual_display.sh BASE_PREFIX PREFIX OUTPUT_FOLDER COMMAND [ARGUMENT...]
set -u
base=$1
prefix=$2
output=$3
shift 3
mkdir -p "$output"
rm -f "$output/display" "$output"/*.bmp
if [ -d "$prefix" ]; then
  WINEPREFIX="$prefix" wineserver --kill 2>/dev/null
  WINEPREFIX="$prefix" wineserver --wait 2>/dev/null
  rm -rf "$prefix"
fi
cp -al "$base" "$prefix" || exit 1
for reg in "$base"/*.reg; do
  cp --remove-destination "$reg" "$prefix/${reg##*/}" || exit 1
done

# Xvfb picks a free display number itself and tells it through fd 3: the
# first whose sockets it can bind, which no other server can bind at once,
# so tests starting together get different numbers.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$output/display" >"$output/xvfb.log" 2>&1 &
xvfb=$!
stop() {
  WINEPREFIX="$prefix" wineserver --kill 2>/dev/null
  WINEPREFIX="$prefix" wineserver --wait 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
}
trap stop EXIT

for _ in $(seq 100); do
  [ -s "$output/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start:" >&2; cat "$output/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
display=$(tr -d '\n' <"$output/display")
[ -n "$display" ] || { echo "Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=":$display"

cd "$output" || exit 1
"$@"
status=$?
for bmp in *.bmp; do
  [ -f "$bmp" ] || continue
  png=${bmp%.bmp}.png
  bmptopnm "$bmp" 2>/dev/null | pnmtopng >"$png" 2>/dev/null && rm -f "$bmp"
  echo "screenshot: $output/$png"
done
exit $status
