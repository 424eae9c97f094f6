#!/usr/bin/env bash
# A player's explicit off for Qt's accessibility keeps the game off the
# accessibility bus (accessibility_off.py).
# Usage: accessibility_off.sh GAME
game=$1
here=$(dirname "$0")
source "$here/lib.sh"
# Openbox makes the window active, so that its focus can be read.
start_openbox
# (The desktop's switch is read from the settings of the run's own home,
# where nothing has turned it on.)
dbus-run-session -- /usr/bin/python3 -B "$here/accessibility_off.py" "$game" "$work"
