#!/usr/bin/env bash
# Plays a whole game in the real window through the accessibility bus only,
# the way a screen reader's user would: in a D-Bus session of its own, with
# the AT-SPI bus, reading the screens and pressing controls by their actions.
# Usage: screen_reader.sh GAME
game=$1
here=$(dirname "$0")
source "$here/lib.sh"
# Qt's AT-SPI bridge loses copies of key events when their answer never comes.
suppress_for_this_run orca_keys
# Debian's own Python: it has pyatspi, which a Python earlier on PATH may lack; -B: no
# compiled files beside the sources.
dbus-run-session -- /usr/bin/python3 -B "$here/screen_reader.py" "$game" "$work"
