#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Makes the prefix from which every display test's own is copied
# (on_virtual_display.sh): Wine's, through WINE_RUN, with its windows drawn
# undecorated. Its server is waited for, so that its registry is written
# before any test copies it.
# Usage: make_display_prefix.sh WINE_RUN PREFIX
set -eu
wine_run=$1
prefix=$2
# No window manager runs on the displays, so Wine draws the box's frame and
# caption itself, as they look in the screenshot.
"$wine_run" "$prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
WINEPREFIX="$prefix" wineserver --wait
