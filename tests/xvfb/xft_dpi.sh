#!/usr/bin/env bash
# On an X server whose Xft.dpi says 192 (as desktops set it for a screen scale
# of 2, XWayland included) the game takes the scale: its window has twice the
# pixels each way and it draws the board for them, a grid line 4 pixels wide.
game=$1
screen_size=2560x1600
source "$(dirname "$0")/lib.sh"
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
start_game
size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9x]*\).*/\1/p')
[ "$size" = "998x1010" ] || fail "window of $size device pixels"
wait_for_pixel 502 500 600      # the white start figure
wait_for_pixel 172 592 600      # the first round button on the choice
for at in "240 592" "506 792" "768 592" "506 792"; do click $at; done
expect_title "$turn1"
# Column 168-169 of the board's grid, at twice the pixels, between green cells.
for x in 336 337 338 339; do wait_for_pixel "$x" 100 0 60; done
for x in 334 341; do wait_for_pixel "$x" 100 150; done
kill "$game_pid"
echo "Xft.dpi 192: window and board drawn at scale 2"
