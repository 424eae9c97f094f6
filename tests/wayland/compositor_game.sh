#!/usr/bin/env bash
# The game in a real Wayland compositor, as a player of that desktop gets it: on
# the platform that fits the compositor, every screen as on X11, "Dette er ikke
# din!" over the game and not lost by a click on the board, no way to maximise,
# and a whole game by pointer, then one by keyboard, each ending with exit code 0.
# Usage: compositor_game.sh COMPOSITOR GAME SCREEN_TOOL [SCALE]   (COMPOSITOR: sway, weston, mutter, kwin;
# SCALE: the compositor's output scale, a whole number, on sway only)
compositor=$1 game=$2 screen_tool=$3 scale=${4:-1}
source "$(dirname "$0")/lib.sh"
# Where the compositor draws the window frames (xdg-decoration: sway, kwin) the game
# is a Wayland client; where it leaves them to the program (weston, mutter) it goes
# on the compositor's X server, whose frame has no maximise for a fixed-size window.
case $compositor in sway | kwin) want=wayland ;; *) want=xcb ;; esac

take_x11_reference
start_compositor
start_game
wait_screen start
platform=$(game_platform)
[ "$platform" = "$want" ] || problem "the game runs on $platform, expected $want"
if [ "$platform" = xcb ]; then
    wait_for 60 find_xwin || problem "the game's window is not on $compositor's X server"
fi
if [ "$compositor" = sway ]; then
    node=$(sway_node) || fail "sway knows no window of the game"
    field() { python3 -c 'import json, sys; print(json.loads(sys.argv[1]).get(sys.argv[2]))' "$node" "$1"; }
    shell=$(field shell)
    case $platform/$shell in wayland/xdg_shell | xcb/xwayland) ;; *) problem "platform $platform, but sway sees a $shell window" ;; esac
    if [ "$shell" = xdg_shell ]; then
        [ "$(field app_id)" = dk.flimmerholt.DeredVidud ] || problem "app_id is '$(field app_id)'"
        # "csd": the client asked to draw its frame itself.
        [ "$(field border)" != csd ] || problem "the game draws its own frame on sway"
        # sway starts its X server when an X client first connects: a game on Wayland connects none.
        for pid in $(pgrep -x Xwayland); do
            if grep -qx -- "$xw_display" <<<"$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null)"; then
                problem "the game on Wayland started sway's X server"
            fi
        done
    fi
fi
if [ "$compositor" = kwin ] && [ "$platform" = wayland ]; then
    app_id=$(kwin_query w.desktopFileName) || fail "kwin found no window of the game (its script printed nothing)"
    [ "$app_id" = dk.flimmerholt.DeredVidud ] || problem "app_id is '$app_id'"
fi

# No maximise: a client-side frame is Qt's own, which always offers it.
if [ "$platform" = wayland ] && grep -q wayland-decoration-client "/proc/$game_pid/maps"; then
    problem "the game draws Qt's own title bar, which has maximise"
fi
if [ -n "$xwin" ]; then
    actions=$(xw xprop -id "$xwin" _NET_WM_ALLOWED_ACTIONS)
    case $actions in
    *MAXIMIZE*) problem "the window manager offers maximise: $actions" ;;
    *ACTION_*) ;;
    *) echo "note: $compositor's window manager lists no allowed actions" ;;
    esac
fi

choose_characters
expect_title "$turn1"
# square  title after the click
moves=("1 $turn2" "2 $turn1" "3 $turn2" "4 $turn1" "5 $turn2" "6 $turn1")
for move in "${moves[@]}"; do
    read -r square want_title <<<"$move"
    click_square "$square"
    expect_title "$want_title"
done
wait_screen pieces
area pieces

# Player 1 clicks player 2's piece: "Dette er ikke din!" opens inside the game window, over its middle.
click_square 2
park
if wait_change "$work/pieces.ppm"; then
    expect_box_centred "$work/pieces.ppm"
    # A click on the board while the box is open: the box stays above and unchanged,
    # the board takes no click. (The compositor may show the box inactive then.)
    click_square 1
    park
    wait_for 10 settled || true
    unchanged() {
        grab_screen "$work/now.ppm"; area clicked
        cmp -s "$work/box.ppm" "$work/clicked.ppm"
    }
    holds 10 unchanged || problem "a click on the board while the box was open hid the box or changed the board (clicked.ppm, now.ppm)"
    xdotool key Return
    # Closed: the game looks as before the box, with no focus frame on a square.
    closed() {
        grab_screen "$work/now.ppm"; area after-enter
        cmp -s "$work/pieces.ppm" "$work/after-enter.ppm"
    }
    wait_for 30 closed || problem "after Enter the game does not look as before the box (after-enter.ppm)"
else
    problem "no box over the game after a click on the opponent's piece"
fi
expect_title "$turn1"

click_square 3                  # lifts player 1's piece
expect_title "$turn1"
click_square 9                  # 1-5-9: player 1 wins
wait_screen end
# A double click on the title bar maximises a window that may be maximised. The
# compositor may nudge the window by a pixel; a maximised one moves to the corner.
point_at $((gx + $(px 150))) $((gy - $(px 12))); xdotool click --repeat 2 --delay 80 1
park
near() {
    local found x y
    found=$(game_at "$work/ref-end-0.ppm") || return 1
    read -r x y _ <<<"$found"
    (((x - gx) * (x - gx) <= 16 * scale * scale && (y - gy) * (y - gy) <= 16 * scale * scale))
}
wait_for 10 settled || true
if ! holds 10 near; then
    cp "$work/now.ppm" "$work/after-double-click.ppm"
    problem "a double click on the title bar moved or resized the window (after-double-click.ppm)"
fi
# A drag on the title bar moves the window, by as much as the pointer moved
# (kwin here has no decoration plugin: no title bar to drag).
if [ "$compositor" != kwin ]; then
    point_at $((gx + $(px 150))) $((gy - $(px 12))); xdotool mousedown 1
    for step in 1 2 3 4 5 6 7 8; do xdotool mousemove $((gx + $(px 150) + 5 * step)) $((gy - $(px 12) + 3 * step)); sleep 0.05; done
    xdotool mouseup 1
    park
    moved() {
        local found x y
        found=$(game_at "$work/ref-end-0.ppm") || return 1
        read -r x y _ <<<"$found"
        ((x == gx + 40 && y == gy + 24))
    }
    wait_for 10 moved || problem "a drag on the title bar by 40,24 did not move the window so (now.ppm)"
fi
wait_screen end                 # where the game is now, to play on
if [ -n "$xwin" ]; then
    size=$(xw xwininfo -id "$xwin" | sed -n 's/.*Width: \([0-9]*\)/\1/p; s/.*Height: \([0-9]*\)/\1/p' | paste -sd x)
    [ "$size" = 499x505 ] || problem "the window's size became $size"
fi

click 252 436                   # "OK" on the end screen
expect_clean_exit "OK on the end screen"

# The same game by keyboard alone, in the game started again: the compositor
# gives the new window the keyboard, as it does any new window.
start_game
wait_screen choice 60
[ "$platform" = xcb ] && { wait_for 60 find_xwin || fail "the game's window is not on $compositor's X server"; }
keys() { xdotool key --delay 50 "$@"; }
keys Tab Right Left shift+Tab Return        # player 1: the first character, "OK"
keys Left shift+Tab shift+Tab shift+Tab space  # player 2: round to the last, back past the others to "OK"
expect_title "$turn1"
wait_screen board
keys Return; expect_title "$turn2"          # square 1, where the board placed the keyboard
keys Right space; expect_title "$turn1"     # 2
keys Right Return; expect_title "$turn2"    # 3
keys Down Left Left space; expect_title "$turn1"  # 4
keys Right Return; expect_title "$turn2"    # 5
keys Right space; expect_title "$turn1"     # 6
keys Up Left                                # player 2's piece on square 2
wait_for 10 settled || true
area keys-before
keys space
# The keyboard's frame on the square, which leaves it for the box's "OK".
read -r -a frame < <(pic differ "$work/pieces.ppm" "$work/keys-before.ppm")
if wait_change "$work/keys-before.ppm"; then
    expect_box_centred "$work/keys-before.ppm" "${frame[@]:0:4}"
    keys Escape
    back() { grab_screen "$work/now.ppm"; area keys-after; cmp -s "$work/keys-before.ppm" "$work/keys-after.ppm"; }
    wait_for 30 back || problem "after Esc the game does not look as before the box (keys-after.ppm)"
else
    problem "no box over the game after Space on the opponent's piece"
fi
keys Right space                            # lifts player 1's piece from square 3
expect_title "$turn1"
keys Down Down Return                       # to square 9: 1-5-9, player 1 wins
# The end screen as on X11 but for the frame of its "OK", which has the keyboard.
end_but_ok() {
    local x0 y0 x1 y1
    grab_screen "$work/now.ppm"; area keys-end
    read -r x0 y0 x1 y1 _ < <(pic differ "$work/ref-end-0.ppm" "$work/keys-end.ppm")
    [ "$x0" = none ] || ((x0 >= $(px 210) && y0 >= $(px 420) && x1 <= $(px 295) && y1 <= $(px 452)))
}
wait_for 30 end_but_ok || problem "the end screen by keyboard differs from X11 beyond its \"OK\" (keys-end.ppm)"
keys Return                                 # the end screen's "OK" has the keyboard
expect_clean_exit "Enter on the end screen"
finish "$compositor at scale $scale: the game on $platform, screens as on X11, the box over the game, no maximise, a whole game by pointer and one by keyboard, exit code 0"
