#!/usr/bin/env bash
# Presses every control of the real window through the accessibility bus at
# random moments of several games, checks each step against a model of the
# rules, and closes the window at a random point of each game.
# Usage: screen_reader_burst.sh GAME WM_CLOSE   (DV_BURST_SEED=N replays a run)
game=$1
wm_close=$2
here=$(dirname "$0")
source "$here/lib.sh"
# Qt's AT-SPI bridge loses copies of key events when their answer never comes.
suppress_for_this_run orca_keys
# Debian's own Python: it has pyatspi, which a Python earlier on PATH may lack; -B: no
# compiled files beside the sources.
dbus-run-session -- /usr/bin/python3 -B "$here/screen_reader_burst.py" "$game" "$wm_close" "$work"
