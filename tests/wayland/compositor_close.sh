#!/usr/bin/env bash
# Closes the game's window in a real Wayland compositor on every screen (the
# loading, the choice, the board, with "Dette er ikke din!" open, the end), as
# the compositor's close button does, and checks that the game ends with exit code 0.
# Usage: compositor_close.sh COMPOSITOR GAME SCREEN_TOOL WM_CLOSE
compositor=$1 game=$2 screen_tool=$3 wm_close=$4
source "$(dirname "$0")/lib.sh"

take_x11_reference
start_compositor
for screen in start choice board message end; do
    start_game
    wait_screen start
    [ "$(game_platform)" = xcb ] && { wait_for 60 find_xwin || fail "the game's window is not on $compositor's X server"; }
    case $screen in
    start) ;;
    choice) wait_screen choice ;;
    board) choose_characters ;;
    message | end)
        choose_characters
        for square in 1 2 3 4 5 6; do click_square "$square"; done
        wait_screen pieces
        area pieces
        if [ "$screen" = message ]; then
            click_square 2      # player 2's piece: "Dette er ikke din!"
            park
            wait_change "$work/pieces.ppm" || problem "no box opened"
        else
            click_square 3; click_square 9
            wait_screen end
        fi
        ;;
    esac
    close_game
    expect_clean_exit "closed on the $screen screen"
done
finish "$compositor: a close on every screen ends the game with exit code 0"
