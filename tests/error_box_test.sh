#!/bin/sh
# Runs the error box test on a virtual X display of its own, in a Wine prefix
# of its own, and turns the box's screenshot into a PNG.
# Usage: error_box_test.sh WINE_RUN PREFIX TEST_PROGRAM OUTPUT_FOLDER
set -u
wine_run=$1
prefix=$2
test_program=$3
output=$4
mkdir -p "$output"
rm -f "$output/display" "$output/error-box.bmp"

# Xvfb picks a free display number itself and tells it through fd 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$output/display" >"$output/xvfb.log" 2>&1 &
xvfb=$!
stop() {
  WINEPREFIX="$prefix" wineserver --kill 2>/dev/null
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

# No window manager runs on the display, so Wine draws the box's frame and
# caption itself, as they look in the screenshot.
DISPLAY=":$display" "$wine_run" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1

cd "$output" || exit 1
DISPLAY=":$display" "$wine_run" "$prefix" "$test_program"
status=$?
if [ -f error-box.bmp ]; then
  bmptopnm error-box.bmp 2>/dev/null | pnmtopng >error-box.png 2>/dev/null && rm -f error-box.bmp
  echo "screenshot: $output/error-box.png"
fi
exit $status
