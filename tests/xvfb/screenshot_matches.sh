#!/usr/bin/env bash
# The choice screenshot in docs/screenshots/ is what a player sees: the real
# window, clicked where the screenshot tool clicks, shows the same pixels.
# Usage: screenshot_matches.sh GAME WINDOW_MATCHES SCREENSHOT
game=$1
window_matches=$2
screenshot=$3
source "$(dirname "$0")/lib.sh"
start_game
wait_for_choice_screen
click 296 296                   # player 1 takes the third character
click 253 396                   # OK
click 384 296                   # player 2 the fourth; "OK" shows again
# "Player 2" blinks: wait for the moment it is shown, as in the screenshot.
result=""
for _ in $(seq 100); do
    result=$("$window_matches" "$window" "$screenshot" "$work/shown.png") && exit 0
    sleep 0.05
done
cp "$work/shown.png" "$PWD/choice_shown.png" 2>/dev/null || true
fail "the window never showed the screenshot's pixels: $result (what it showed: $PWD/choice_shown.png)"
