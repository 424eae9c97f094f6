#!/usr/bin/env bash
# With no window manager, another client resizes the game window (larger, then
# smaller): the game sets its 499 x 505 back each time, and plays on.
game=$1
source "$(dirname "$0")/lib.sh"
start_game
wait_for_start_screen
size() { read -r _ _ w h < <(client_geometry); echo "${w}x$h"; }
for wanted in "800 600" "100 100"; do
    xdotool windowsize "$window" $wanted
    for _ in $(seq 100); do [ "$(size)" = 499x505 ] && break; sleep 0.1; done
    [ "$(size)" = 499x505 ] || fail "after a resize to ${wanted/ /x} the window stays $(size)"
done
choose_characters              # clicks land where they did: the layout is whole again
kill "$game_pid"
echo "resize without a window manager: the window took its 499 x 505 back and plays on"
