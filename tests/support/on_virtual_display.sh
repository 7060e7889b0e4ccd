#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Runs a command on a virtual X display of its own, from OUTPUT_FOLDER, with
# the Wine prefix PREFIX, and turns every BMP screenshot it leaves there into
# a PNG. Tests sharing a prefix must not run at once: the prefix's server is
# stopped at the end, and waited for, so that the next test cannot reach a
# server that is ending.
# Usage: on_virtual_display.sh WINE_RUN PREFIX OUTPUT_FOLDER COMMAND [ARGUMENT...]
set -u
wine_run=$1
prefix=$2
output=$3
shift 3
mkdir -p "$output"
rm -f "$output/display" "$output"/*.bmp

# Xvfb picks a free display number itself and tells it through fd 3.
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

# No window manager runs on the display, so Wine draws the box's frame and
# caption itself, as they look in the screenshot.
"$wine_run" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1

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
