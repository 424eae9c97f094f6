#!/usr/bin/env bash
# A whole game by keyboard with the real screen reader, Orca, listening: after
# every key, what Orca sent to speech is checked (orca_speech.py).
# Usage: orca_speech.sh GAME
game=$1
here=$(dirname "$0")
source "$here/lib.sh"
# Qt's AT-SPI bridge loses copies of key events that Orca was asked about: in
# the sanitizer build, suppressed for this run only.
sanitizers=$here/../sanitizers
cat "$sanitizers/lsan.supp" "$sanitizers/orca_keys.supp" >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$work/lsan.supp"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0"
# Openbox gives the game the keyboard, as a desktop would, and Orca hears the
# window become active. It runs the startup command once it manages windows.
openbox --sm-disable --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
[ -e "$work/wm-ready" ] || fail "openbox did not start"
# Debian's own Python: Orca and pyatspi live there, not in a Python earlier on PATH.
dbus-run-session -- /usr/bin/python3 "$here/orca_speech.py" "$game" "$work"
