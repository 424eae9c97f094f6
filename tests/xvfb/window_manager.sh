#!/usr/bin/env bash
# Under a real window manager on a small screen: the whole window, frame
# included, opens on the screen, and while "Dette er ikke din!" is open a click
# on the game window leaves the keyboard with the box.
game=$1
screen_size=800x600
source "$(dirname "$0")/lib.sh"
# Openbox runs the startup command once it manages windows; a window mapped
# before that can stay unmapped.
openbox --sm-disable --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
[ -e "$work/wm-ready" ] || fail "openbox did not start"
start_game

extents=""
for _ in $(seq 100); do
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
    [ -n "$extents" ] && break
    sleep 0.1
done
[ -n "$extents" ] || fail "the window manager never framed the window"
read -r left right top bottom <<<"$extents"
fits() {
    local x y
    read -r x y < <(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *\([0-9-]*\)/\1/p; s/.*Absolute upper-left Y: *\([0-9-]*\)/\1/p' | paste -sd' ')
    (( x - left >= 0 && y - top >= 0 && x + 499 + right <= 800 && y + 505 + bottom <= 600 ))
}
for _ in $(seq 50); do fits && break; sleep 0.1; done
fits || fail "the window does not fit the 800 x 600 screen: $(xwininfo -id "$window" | grep Absolute | paste -sd' ')"

choose_characters
for square in 1 2 3 4 5 6; do click_square "$square"; done
click_square 2                  # player 2's piece: "Dette er ikke din!"
wait_for_message_box
click 20 20                     # on the game window, away from the box
xdotool key Return
box_open() { xdotool search --onlyvisible --name '^Dered & Vidud$' | grep -q -x "$box"; }
for _ in $(seq 50); do box_open || break; sleep 0.1; done
box_open && fail "Enter did not close the box"
kill "$game_pid"
echo "window manager: the window fits the screen and the box keeps the keyboard"
