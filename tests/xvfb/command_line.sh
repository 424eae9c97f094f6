#!/usr/bin/env bash
# The game reads no arguments: Qt's own command-line options change nothing.
# With -platform offscreen honoured no window would appear at all.
game=$1
source "$(dirname "$0")/lib.sh"
echo 'QWidget { background: red; }' >"$work/red.qss"
start_game -platform offscreen -qwindowtitle Foo -qwindowgeometry 300x200+10+10 -stylesheet "$work/red.qss" \
           -style Windows -reverse
expect_title "Dered & Vidud"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*,[0-9]*\).*/\1/p; s/.*Geometry: \([0-9x]*\).*/\1/p' | paste -sd' ')
[ "$geometry" = "265,143 499x505" ] || fail "window at and of size '$geometry'"
kill "$game_pid"
echo "command line: ignored"
