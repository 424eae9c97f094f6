#!/usr/bin/env bash
# The X server goes away under a running game (on the choice screen, the
# player's name blinking): the game ends by itself with Qt's own message and
# exit code 1, and, in the sanitizer build, without a leak report.
game=$1
source "$(dirname "$0")/lib.sh"
# Qt's exit path skips releasing the game's fonts.
suppress_for_this_run display_gone
start_game
wait_for_choice_screen
kill "${pids[0]}"               # the X server
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game is still running without its X server"
code=0
wait "$game_pid" || code=$?
grep -q "The X11 connection broke" "$work/game.log" || fail "the game did not say why it ended"
if grep -q -E "Sanitizer|runtime error" "$work/game.log"; then fail "sanitizer report"; fi
[ "$code" -eq 1 ] || fail "exit code $code"
echo "X server gone: the game ended with exit code 1"
