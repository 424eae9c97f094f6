#!/usr/bin/env bash
# A player's explicit off for Qt's accessibility keeps the game off the
# accessibility bus (accessibility_off.py).
# Usage: accessibility_off.sh GAME
game=$1
here=$(dirname "$0")
source "$here/lib.sh"
# The desktop's switch is read from the session's settings: those of the run's
# own home, where nothing has turned it on.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_CACHE_HOME=$work/home/cache XDG_DATA_HOME=$work/home/data
mkdir -p "$HOME"
dbus-run-session -- /usr/bin/python3 -B "$here/accessibility_off.py" "$game" "$work"
