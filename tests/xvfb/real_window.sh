#!/usr/bin/env bash
# Plays a short game in the real game window, clicked by a real X client, and
# checks the window title after every move (also the old Latin-1 WM_NAME, and
# that task bars keep showing the game's name) and that "OK" on the end screen
# ends the program with exit code 0.
game=$1
source "$(dirname "$0")/lib.sh"
# Under the C locale, as on a bare machine, Qt's own WM_NAME held the title's UTF-8 bytes.
LC_ALL=C start_game
expect_title "Dered & Vidud"
read -r x y < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
[ "$x,$y" = "265,143" ] || fail "window opened at $x,$y"
grep -q "Icon (32 x 32)" <<<"$(xprop -id "$window" _NET_WM_ICON)" || fail "the window has no 32 x 32 icon"

choose_characters
# square  title after the click
moves=(
    "1 $turn2" "4 $turn1" "3 $turn2" "5 $turn1" "8 $turn2" "9 $turn1"
    "8 $turn1"                  # a lift keeps the turn
    "2 $turn2"                  # player 1 completes the top row
)
names_follow() {
    local want=$1 name
    [ "$(property WM_NAME)" = "$want" ] || fail "WM_NAME is '$(property WM_NAME)', expected '$want'"
    for name in WM_ICON_NAME _NET_WM_ICON_NAME; do
        [ "$(property $name)" = "Dered & Vidud" ] || fail "$name is '$(property $name)'"
    done
}
names_follow "$turn1"
for move in "${moves[@]}"; do
    read -r square want <<<"$move"
    click_square "$square"
    expect_title "$want"
    names_follow "$want"
done

click 252 436                   # "OK" on the end screen
expect_clean_exit
echo "real window: whole game played, exit code 0"
