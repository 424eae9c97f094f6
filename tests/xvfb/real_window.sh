#!/usr/bin/env bash
# Plays a short game in the real game window on a virtual X display, clicked by
# a real X client, and checks the window title after every move and that "OK"
# on the end screen ends the program with exit code 0.
set -euo pipefail
game=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$game" >"$work/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^Dered & Vidud' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the game window never appeared"; cat "$work/game.log"; exit 1; }

fail() { echo "FAIL: $*"; cat "$work/game.log"; exit 1; }
title() { xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
expect_title() {
    local want=$1 got=""
    for _ in $(seq 20); do got=$(title); [ "$got" = "$want" ] && return 0; sleep 0.1; done
    fail "title is '$got', expected '$want'"
}

expect_title "Dered & Vidud"
read -r x y < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
[ "$x,$y" = "265,143" ] || fail "window opened at $x,$y"

sleep 5.5                       # the loading animation
click 120 296                   # player 1: Mosse Tut
click 253 396                   # OK
click 384 296                   # player 2: Kvik Gedden
click 253 396                   # OK
turn1="Dered & Vidud: Spiller 1´s tur"
turn2="Dered & Vidud: Spiller 2´s tur"
expect_title "$turn1"

# square  centre        title after the click
moves=(
    "1  84 92   $turn2"
    "4  84 255  $turn1"
    "3  421 92  $turn2"
    "5  256 255 $turn1"
    "8  256 426 $turn2"
    "9  421 426 $turn1"
    "8  256 426 $turn1"         # lift: the turn stays
    "2  256 92  $turn2"         # player 1 completes the top row
)
for move in "${moves[@]}"; do
    read -r square mx my want <<<"$move"
    click "$mx" "$my"
    expect_title "$want"
done

click 252 436                   # "OK" on the end screen
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after OK"
set +e
wait "$game_pid"
code=$?
set -e
[ "$code" -eq 0 ] || fail "exit code $code"
echo "real window: whole game played, exit code 0"
