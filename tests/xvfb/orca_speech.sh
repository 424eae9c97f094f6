#!/usr/bin/env bash
# A whole game by keyboard with the real screen reader, Orca, listening: after
# every key, what Orca sent to speech is checked (orca_speech.py).
# Usage: orca_speech.sh GAME
game=$1
here=$(dirname "$0")
source "$here/lib.sh"
# Openbox gives the game the keyboard, as a desktop would, and Orca hears the
# window become active. It runs the startup command once it manages windows.
openbox --sm-disable --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
[ -e "$work/wm-ready" ] || fail "openbox did not start"
# Debian's own Python: Orca and pyatspi live there, not in a Python earlier on PATH.
dbus-run-session -- /usr/bin/python3 "$here/orca_speech.py" "$game" "$work"
