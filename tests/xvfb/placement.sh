#!/usr/bin/env bash
# Under a real window manager on a screen (1280 x 1024 unless given) that Qt
# scales by SCALE (QT_SCALE_FACTOR, or dpi=N for the X server's Xft.dpi): every
# device pixel of the frame lies on the screen where the frame fits, and the
# frame stands against the top edge where it is higher.
# Usage: placement.sh GAME SCALE [WIDTHxHEIGHT]
game=$1
screen_size=${3:-1280x1024}
screen_w=${screen_size%x*} screen_h=${screen_size#*x}
source "$(dirname "$0")/lib.sh"
case $2 in
    dpi=*) xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${2#dpi=}" ;;
    *) export QT_SCALE_FACTOR=$2 ;;
esac
start_openbox
start_game
wait_for_frame
on_screen() {
    local x y width height
    read -r x y width height < <(client_geometry)
    local left=$((x - frame_left)) right=$((x + width + frame_right))
    local top=$((y - frame_top)) bottom=$((y + height + frame_bottom))
    (( left >= 0 && right <= screen_w && top >= 0 )) || return 1
    (( bottom - top > screen_h )) && (( top == 0 )) && return 0
    (( bottom <= screen_h ))
}
for _ in $(seq 50); do on_screen && break; sleep 0.1; done
on_screen || fail "at scale $2 the frame (borders $frame_left $frame_right $frame_top $frame_bottom) of the window at $(client_geometry) is not on the $screen_size screen"
placed=$(client_geometry)
kill "$game_pid"
echo "scale $2: the window's frame is on the screen: $placed, borders $frame_left $frame_right $frame_top $frame_bottom"
