# Helpers for driving the real game window on a virtual X display.
# Source it with the game's path in $game (and the screen's size in $screen_size
# if not 1024x768); it starts Xvfb and cleans up on exit.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/virtual_display.sh"
# xprop prints the title's ´ as octal escapes under a non-UTF-8 locale (as on a
# bare machine with LANG unset), and the titles below would not match.
export LC_ALL=C.UTF-8
work=$(mktemp -d)
use_own_home "$work/own"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    remove_stale_x_display "${xvfb_display:-}"
    remove_work_folder
}
trap cleanup EXIT
start_xvfb "${screen_size:-1024x768}" || exit 1
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

start_session_bus || exit 1
export DBUS_SESSION_BUS_ADDRESS=$session_bus

# suppress_for_this_run NAME: leaks that tests/sanitizers/NAME.supp names are not
# reported in the sanitizer build, in this run only (a normal exit stays strict elsewhere).
suppress_for_this_run() {
    local sanitizers
    sanitizers=$(dirname "${BASH_SOURCE[0]}")/../sanitizers
    cat "$sanitizers/lsan.supp" "$sanitizers/$1.supp" >"$work/lsan.supp"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$work/lsan.supp"
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0"
}

# Starts openbox and waits until it manages windows: it runs the startup command
# then, and a window mapped before that can stay unmapped.
start_openbox() {
    openbox --sm-disable --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 300); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
    [ -e "$work/wm-ready" ] || fail "openbox did not start"
}

# Waits until the window manager has framed the window; sets frame_left,
# frame_right, frame_top and frame_bottom to the frame's widths in device pixels.
wait_for_frame() {
    local extents=""
    for _ in $(seq 300); do
        extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
        [ -n "$extents" ] && break
        sleep 0.1
    done
    [ -n "$extents" ] || fail "the window manager never framed the window"
    read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
}

# Prints the window's client area in device pixels: X Y WIDTH HEIGHT.
client_geometry() {
    xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *\([0-9-]*\)/\1/p; s/.*Absolute upper-left Y: *\([0-9-]*\)/\1/p;
                                     s/.*Width: *\([0-9]*\)/\1/p; s/.*Height: *\([0-9]*\)/\1/p' | paste -sd' '
}

turn1="Dered & Vidud: Spiller 1´s tur"
turn2="Dered & Vidud: Spiller 2´s tur"

fail() { echo "FAIL: $*"; cat "$work/game.log"; exit 1; }

# Starts the game (with any arguments given) and waits for its window; sets game_pid and window.
start_game() {
    "$game" "$@" >"$work/game.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    window=""
    # A minute: a sanitizer build on a loaded machine can take many seconds to start.
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name '^Dered & Vidud' 2>/dev/null | head -n1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "the game window never appeared"
}

# property NAME [WINDOW]: a text property of the window as xprop prints it, without the quotes.
property() { xprop -id "${2:-$window}" "$1" | sed -n 's/^[A-Z_]*([A-Z0-9_]*) = "\(.*\)"$/\1/p'; }
title() { property _NET_WM_NAME "$@"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
expect_title() {
    local want=$1 got=""
    for _ in $(seq 300); do got=$(title); [ "$got" = "$want" ] && return 0; sleep 0.1; done
    fail "title is '$got', expected '$want'"
}

# Client-area centres of the nine squares.
square_x=(0 84 256 421 84 256 421 84 256 421)
square_y=(0 92 92 92 255 255 255 426 426 426)
click_square() { click "${square_x[$1]}" "${square_y[$1]}"; }

# wait_for_pixel X Y MIN_BRIGHTNESS [MAX_BRIGHTNESS]: waits until the sum of R, G and B
# at (X, Y) of the window lies in that range.
wait_for_pixel() {
    local x=$1 y=$2 min=$3 max=${4:-765} r g b
    for _ in $(seq 300); do
        if read -r r g b < <("${DV_PIXEL:?}" "$window" "$x" "$y"); then
            (( r + g + b >= min && r + g + b <= max )) && return 0
        fi
        sleep 0.1
    done
    fail "the pixel at $x,$y never came between $min and $max"
}
# The start figure in the middle of the start picture is white.
wait_for_start_screen() { wait_for_pixel 251 250 600; }
# After the five seconds of loading, the first round button shows on black.
wait_for_choice_screen() { wait_for_pixel 86 296 600; }

# Waits out the loading screen, then player 1 takes the first character and player 2 the last.
choose_characters() {
    wait_for_choice_screen
    click 120 296
    click 253 396
    click 384 296
    click 253 396
    expect_title "$turn1"
}

# Waits for "Dette er ikke din!" to open; sets box.
wait_for_message_box() {
    box=""
    for _ in $(seq 300); do
        box=$(xdotool search --onlyvisible --name '^Dered & Vidud$' | grep -v -x "$window" | head -n1 || true)
        [ -n "$box" ] && return 0
        sleep 0.1
    done
    fail "no message box opened"
}

# Waits for the game to end and checks it ended with exit code 0.
expect_clean_exit() {
    for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null && fail "the game is still running"
    local code=0
    wait "$game_pid" || code=$?
    [ "$code" -eq 0 ] || fail "exit code $code"
    if grep -q -E "Sanitizer|runtime error" "$work/game.log"; then fail "sanitizer report"; fi
    return 0
}
