# Helpers for driving the real game window on a virtual X display.
# Source it with the game's path in $game; it starts Xvfb and cleans up on exit.
set -euo pipefail
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

turn1="Dered & Vidud: Spiller 1´s tur"
turn2="Dered & Vidud: Spiller 2´s tur"

fail() { echo "FAIL: $*"; cat "$work/game.log"; exit 1; }

# Starts the game and waits for its window; sets game_pid and window.
start_game() {
    "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Dered & Vidud' 2>/dev/null | head -n1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "the game window never appeared"
}

title() { xprop -id "${1:-$window}" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
expect_title() {
    local want=$1 got=""
    for _ in $(seq 20); do got=$(title); [ "$got" = "$want" ] && return 0; sleep 0.1; done
    fail "title is '$got', expected '$want'"
}

# Client-area centres of the nine squares.
square_x=(0 84 256 421 84 256 421 84 256 421)
square_y=(0 92 92 92 255 255 255 426 426 426)
click_square() { click "${square_x[$1]}" "${square_y[$1]}"; }

# Waits out the loading screen, then player 1 takes the first character and player 2 the last.
choose_characters() {
    sleep 6.5                   # the loading screen lasts five seconds; leave room for a slow start
    click 120 296
    click 253 396
    click 384 296
    click 253 396
    expect_title "$turn1"
}

# Waits for the game to end and checks it ended with exit code 0.
expect_clean_exit() {
    for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null && fail "the game is still running"
    local code=0
    wait "$game_pid" || code=$?
    [ "$code" -eq 0 ] || fail "exit code $code"
    if grep -q -E "Sanitizer|runtime error" "$work/game.log"; then fail "sanitizer report"; fi
    return 0
}
