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
code=0
dbus-run-session -- /usr/bin/python3 -B "$here/orca_speech.py" "$game" "$work" $mode || code=$?
# What Orca heard of the bus and did is only in its debug log: a failed run keeps
# it, with the game's and the synthesizer's, beside the test in the build folder.
if [ "$code" -ne 0 ]; then
    kept=$PWD/orca_speech${mode:+_$mode}.failed
    rm -rf "$kept" && mkdir -p "$kept" && cp "$work"/*.log "$work"/spoken.txt "$kept/" 2>/dev/null || true
    echo "Orca's debug log and the others kept in $kept"
fi
exit "$code"
