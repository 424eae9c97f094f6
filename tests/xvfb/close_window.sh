#!/usr/bin/env bash
# Closes the real game window the way a window manager does, on one screen,
# or has another X client destroy it (HOW "destroy"), and checks that the
# program ends at once with exit code 0.
# Usage: close_window.sh GAME WM_CLOSE SCREEN [HOW]
#        (SCREEN: start, choice, board, message, end; HOW: close, the default, or destroy)
game=$1
wm_close=$2
screen=$3
how=${4:-close}
source "$(dirname "$0")/lib.sh"
start_game
case "$screen" in
start) wait_for_start_screen ;;
choice) wait_for_choice_screen ;;  # the player's name is blinking
board) choose_characters ;;
message)
    choose_characters
    for square in 1 2 3 4 5 6; do click_square "$square"; done
    click_square 2              # player 2's piece: "Dette er ikke din!"
    wait_for_message_box
    ;;
end)
    choose_characters
    for square in 1 4 3 5 8 9 8 2; do click_square "$square"; done
    ;;
*) fail "unknown screen $screen" ;;
esac
case "$how" in
close) "$wm_close" "$window" ;;
destroy) xdotool windowclose "$window" ;;
*) fail "unknown way $how" ;;
esac
expect_clean_exit
echo "window ${how/%e/}ed on the $screen screen: exit code 0"
