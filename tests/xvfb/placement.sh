#!/usr/bin/env bash
# Under a real window manager on a 1280 x 1024 screen that Qt scales by SCALE
# (QT_SCALE_FACTOR): every device pixel of the frame lies on the screen where
# the frame fits, and the frame stands against the top edge where it is higher.
# Usage: placement.sh GAME SCALE
game=$1
export QT_SCALE_FACTOR=$2
screen_size=1280x1024
source "$(dirname "$0")/lib.sh"
start_openbox
start_game
wait_for_frame
on_screen() {
    local x y width height
    read -r x y width height < <(client_geometry)
    local left=$((x - frame_left)) right=$((x + width + frame_right))
    local top=$((y - frame_top)) bottom=$((y + height + frame_bottom))
    (( left >= 0 && right <= 1280 && top >= 0 )) || return 1
    (( bottom - top > 1024 )) && (( top == 0 )) && return 0
    (( bottom <= 1024 ))
}
for _ in $(seq 50); do on_screen && break; sleep 0.1; done
on_screen || fail "at scale $2 the frame (borders $frame_left $frame_right $frame_top $frame_bottom) of the window at $(client_geometry) is not on the 1280 x 1024 screen"
placed=$(client_geometry)
kill "$game_pid"
echo "scale $2: the window's frame is on the screen: $placed, borders $frame_left $frame_right $frame_top $frame_bottom"
