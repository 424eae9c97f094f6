#!/usr/bin/env bash
# Another X client takes the message box's own window away under openbox
# (HOW: close destroys it, unmap unmaps it): the box closes as after "OK",
# and the game plays on by mouse and keyboard to its end, exit code 0.
# Usage: box_window_gone.sh GAME close|unmap
game=$1
how=$2
source "$(dirname "$0")/lib.sh"
start_openbox
start_game
choose_characters
for square in 1 4 3 5 8 9; do click_square "$square"; done   # player 1 to move
box_shown() { grep -q -x "$box" <<<"$(xdotool search --onlyvisible --name '^Dered & Vidud$')"; }
wait_box_gone() {
    for _ in $(seq 100); do box_shown || return 0; sleep 0.1; done
    fail "the box still shows after: $*"
}
take_box_away() {
    case "$how" in
    close) xdotool windowclose "$box" ;;
    unmap) xdotool windowunmap "$box" ;;
    *) fail "unknown way $how" ;;
    esac
}

click_square 4                  # player 2's piece: "Dette er ikke din!"
wait_for_message_box
take_box_away
wait_box_gone "xdotool window$how"
# By mouse: the board takes clicks again, and a new box opens and closes by keyboard.
click_square 4
wait_for_message_box
xdotool key Return
wait_box_gone "Enter"

click_square 4
wait_for_message_box
take_box_away
wait_box_gone "xdotool window$how"
# By keyboard, from square 1, where the board placed it: down to 7, right to
# 8, lift player 1's piece; up to 2 and down with it: 1-2-3, player 1 wins.
# Enter on the end screen's "OK" ends the game.
xdotool key --delay 100 Down Down Right space Up Up space
for _ in $(seq 30); do
    kill -0 "$game_pid" 2>/dev/null || break
    box_shown && fail "a key on the board opened a box"
    xdotool key Return
    sleep 1
done
expect_clean_exit
echo "box window: ${how} from outside: closed as after OK, the game played on by mouse and keyboard to its end"
