#!/usr/bin/env bash
# Under a real window manager on a small screen: the whole window, frame
# included, opens on the screen, and while "Dette er ikke din!" is open a click
# on the game window leaves the keyboard with the box.
game=$1
screen_size=800x600
source "$(dirname "$0")/lib.sh"
start_openbox
start_game
wait_for_frame
fits() {
    local x y
    read -r x y _ < <(client_geometry)
    (( x - frame_left >= 0 && y - frame_top >= 0 && x + 499 + frame_right <= 800 && y + 505 + frame_bottom <= 600 ))
}
for _ in $(seq 50); do fits && break; sleep 0.1; done
fits || fail "the window does not fit the 800 x 600 screen: $(client_geometry)"

choose_characters
for square in 1 2 3 4 5 6; do click_square "$square"; done
click_square 2                  # player 2's piece: "Dette er ikke din!"
wait_for_message_box
click 20 20                     # on the game window, away from the box
xdotool key Return
box_open() { grep -q -x "$box" <<<"$(xdotool search --onlyvisible --name '^Dered & Vidud$')"; }
for _ in $(seq 50); do box_open || break; sleep 0.1; done
box_open && fail "Enter did not close the box"
kill "$game_pid"
echo "window manager: the window fits the screen and the box keeps the keyboard"
