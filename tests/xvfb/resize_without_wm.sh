#!/usr/bin/env bash
# With no window manager, another client resizes the game window (larger, then
# smaller): the game sets its 499 x 505 back each time, and plays on.
game=$1
source "$(dirname "$0")/lib.sh"
start_game
wait_for_start_screen
size() { read -r _ _ w h < <(client_geometry); echo "${w}x$h"; }
# The window's sizes as the X server reports them, so the test knows the resize
# happened before the game undid it. The resize is asked again until the
# report shows it: xev may not be listening yet the first time.
stdbuf -oL xev -id "$window" -event structure >"$work/xev.log" 2>&1 &
pids+=($!)
resized_to() { grep -c "width $1, height $2," "$work/xev.log" || true; }
for wanted in "800 600" "100 100"; do
    set -- $wanted
    back_before=$(resized_to 499 505)
    for _ in $(seq 30); do
        xdotool windowsize "$window" "$1" "$2"
        for _ in $(seq 10); do [ "$(resized_to "$1" "$2")" -gt 0 ] && break 2; sleep 0.1; done
    done
    [ "$(resized_to "$1" "$2")" -gt 0 ] || fail "the X server never reported the resize to ${1}x$2"
    for _ in $(seq 300); do [ "$(resized_to 499 505)" -gt "$back_before" ] && break; sleep 0.1; done
    [ "$(size)" = 499x505 ] || fail "after a resize to ${1}x$2 the window stays $(size)"
done
choose_characters              # clicks land where they did: the layout is whole again
kill "$game_pid"
echo "resize without a window manager: the window took its 499 x 505 back and plays on"
