#!/usr/bin/env bash
# A whole game by keyboard with the real screen reader, Orca, listening: after
# every key, what Orca sent to speech is checked (orca_speech.py).
# Usage: orca_speech.sh GAME [late]   (late: Orca started once the game shows its choice)
game=$1
mode=${2:-}
here=$(dirname "$0")
source "$here/lib.sh"
# Qt's AT-SPI bridge loses copies of key events that Orca was asked about.
suppress_for_this_run orca_keys
# Openbox gives the game the keyboard, as a desktop would, and Orca hears the
# window become active.
start_openbox
# Debian's own Python: Orca and pyatspi live there, not in a Python earlier on PATH;
# -B: no compiled files beside the sources.
dbus-run-session -- /usr/bin/python3 -B "$here/orca_speech.py" "$game" "$work" $mode
