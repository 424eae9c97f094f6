#!/usr/bin/env bash
# One X screen, two monitors side by side, scaled by Qt 1 and 2
# (QT_SCREEN_SCALE_FACTORS): the window moved from one to the other keeps its
# size in pixels, 499 x 505 device pixels on the first and 998 x 1010 on the
# second, and back again.
game=$1
screen_size=2560x1024
source "$(dirname "$0")/lib.sh"
xrandr --setmonitor left 1280/338x1024/270+0+0 screen >/dev/null
xrandr --setmonitor right 1280/338x1024/270+1280+0 none >/dev/null
export QT_SCREEN_SCALE_FACTORS="1;2"
start_game
wait_for_start_screen
expect_size() {
    local got=""
    for _ in $(seq 50); do
        read -r _ _ width height < <(client_geometry)
        got="$width x $height"
        [ "$got" = "$1" ] && return 0
        sleep 0.1
    done
    fail "on the $2 monitor the window is $got device pixels, expected $1"
}
expect_size "499 x 505" first
xdotool windowmove "$window" 1400 0
expect_size "998 x 1010" second
xdotool windowmove "$window" 100 0
expect_size "499 x 505" first
kill "$game_pid"
echo "two monitors at 1 and 2: the window keeps its size in pixels on both"
