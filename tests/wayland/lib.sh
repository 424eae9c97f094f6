# Helpers for playing the game inside a real Wayland compositor that runs nested
# in a virtual X display: xdotool on that display gives the compositor real
# pointer and key input, and the screen program reads what the compositor shows.
# Source it with $game, $screen_tool (the screen program) and $compositor (sway,
# weston, mutter or kwin) set, and $scale for a whole scale other than 1 (sway
# only: the compositor's output scale, QT_SCALE_FACTOR for the X11 reference);
# coordinates in the game are given at scale 1. It starts Xvfb, and cleans up on exit (keeping
# the pictures and logs of a failure).
set -euo pipefail
# As root the test runs in a mount namespace of its own, where alone the
# player's account (below) exists.
if [ "$(id -u)" -eq 0 ] && [ -z "${DV_OWN_MOUNTS:-}" ]; then
    DV_OWN_MOUNTS=1 exec unshare --mount --propagation private -- "$BASH" "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../support/virtual_display.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/plain_environment.sh"
scale=${scale:-1}
# px N: N pixels of the game at scale 1, in device pixels.
px() { echo $(($1 * scale)); }
game_w=$(px 499) game_h=$(px 505) screen_w=$(px 1024) screen_h=$(px 768)
export LC_ALL=C.UTF-8
export PATH="$PATH:/usr/sbin:/sbin"
work=$(mktemp -d /tmp/dv-wayland.XXXXXX)
chmod 755 "$work"
# The checkout may be where no other user may look (root's home is mode 700):
# whatever the player runs comes from here, and here is where everything runs.
cd "$work"
# The test's own side (Xvfb, the X clients that drive it) has a home of its own too.
use_own_home "$work/tester"
pids=()
problems=()
cleanup() {
    local code=$? i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    remove_stale_x_display "${xw_display:-}"
    remove_stale_x_display "${xw_private_display:-}"
    remove_stale_x_display "${xvfb_display:-}"
    [ -z "${player_id:-}" ] || umount /etc/passwd /etc/group 2>/dev/null || true
    if [ "$code" -eq 0 ]; then remove_work_folder; else echo "pictures and logs kept in $work"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -e "$work/now.ppm" ] && cp "$work/now.ppm" "$work/last-screen.ppm"
    for log in "$work"/*.log; do [ -s "$log" ] && { echo "--- ${log##*/}"; tail -n 20 "$log"; }; done
    exit 1
}
# A check that does not stop the run, so one run shows every fault; finish reports them.
problem() { echo "PROBLEM: $*"; problems+=("$*"); }
finish() {
    [ ${#problems[@]} -eq 0 ] && { echo "$1"; return 0; }
    printf 'FAILED: %s\n' "${problems[@]}"
    fail "${#problems[@]} check(s) failed"
}
pic() { "${screen_tool:?}" "$@"; }
# wait_for SECONDS COMMAND...: runs COMMAND until it succeeds, for at most SECONDS.
wait_for() {
    local end=$((SECONDS + $1)); shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# sway refuses to run as root, and a player is no root: the compositor, the game
# and every client of the compositor's own X server run as a user of their own,
# an id that no account or group on this machine has. Its account (D-Bus and
# the compositors look it up) is written into copies of /etc/passwd and
# /etc/group that stand over the real ones in this test's mount namespace only:
# nothing on the machine is created for it, and nothing stays behind.
player_id=
if [ "$(id -u)" -eq 0 ]; then
    for id in $(seq 61000 61999); do
        getent passwd "$id" >/dev/null || getent group "$id" >/dev/null || { player_id=$id; break; }
    done
    [ -n "$player_id" ] || fail "no free user id for the player"
    { cat /etc/passwd; echo "dvplayer:x:$player_id:$player_id::$work/home:/usr/sbin/nologin"; } >"$work/passwd"
    { cat /etc/group; echo "dvplayer:x:$player_id:"; } >"$work/group"
    chmod 644 "$work/passwd" "$work/group"
    mount --bind "$work/passwd" /etc/passwd
    mount --bind "$work/group" /etc/group
    as_player=(setpriv --reuid="$player_id" --regid="$player_id" --clear-groups)
    mkdir -m 700 "$work/run" "$work/home"
    chown "$player_id:$player_id" "$work/run" "$work/home"
else
    as_player=()
    mkdir -m 700 "$work/run" "$work/home"
fi
# Qt's own Wayland leaks are suppressed for the sanitizer build's runs here only.
if [ -n "${LSAN_OPTIONS:-}" ]; then
    sanitizers=$(cd "$(dirname "${BASH_SOURCE[0]}")/../sanitizers" && pwd)
    cat "$sanitizers/lsan.supp" "$sanitizers/wayland.supp" >"$work/home/lsan.supp"
    chmod 644 "$work/home/lsan.supp"
    LSAN_OPTIONS="$LSAN_OPTIONS:suppressions=$work/home/lsan.supp"
fi
# The player's command prefix: a plain environment of its own. Started in the background
# it is the process itself (setpriv and env replace themselves), so $! is the program's id.
plain_environment "$work/home" "$work/run"
player=("${as_player[@]}" "${plain_env[@]}")
run_player() { "${player[@]}" "$@"; }
# player_copy PROGRAM: a copy of PROGRAM that the player may run; prints its path.
player_copy() {
    mkdir -p -m 755 "$work/bin"
    install -m 755 "$1" "$work/bin/${1##*/}"
    echo "$work/bin/${1##*/}"
}
game=$(player_copy "$game")
[ -z "${wm_close:-}" ] || wm_close=$(player_copy "$wm_close")

start_session_bus "${player[@]}" || fail "no session bus for the player"
player+=(DBUS_SESSION_BUS_ADDRESS="$session_bus")

start_xvfb "${screen_w}x${screen_h}" || fail "Xvfb did not start"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY

turn1="Dered & Vidud: Spiller 1´s tur"
turn2="Dered & Vidud: Spiller 2´s tur"
square_x=(0 84 256 421 84 256 421 84 256 421)
square_y=(0 92 92 92 255 255 255 426 426 426)

grab_screen() { pic grab "$1"; }
# Keeps the pointer away from the game, so that no hover and no pointer sprite
# drawn by the compositor lands in a picture.
park() { xdotool mousemove $((screen_w - 4)) $((screen_h - 4)); }
# The screen holds still (a compositor that draws the pointer itself has moved it away).
settled() { grab_screen "$work/settle.ppm"; sleep 0.2; grab_screen "$work/now.ppm"; cmp -s "$work/settle.ppm" "$work/now.ppm"; }
game_running() { kill -0 "$game_pid" 2>/dev/null; }

# What a game that outlived its close was doing: whether the compositor still
# has its window (the close never reached it) and where each thread waits.
still_running_report() {
    local task
    if [ "$compositor" = sway ]; then
        if sway_node >/dev/null; then echo "sway still has the game's window"; else echo "sway has no window of the game"; fi
    fi
    for task in /proc/"$game_pid"/task/*; do
        echo "thread $(cat "$task/comm" 2>/dev/null): state $(awk '{print $3}' "$task/stat" 2>/dev/null), waits in $(cat "$task/wchan" 2>/dev/null)"
    done
}
# Waits for the game to end and checks that it ended with exit code 0.
expect_clean_exit() {
    wait_for 60 eval '! game_running' ||
        { problem "$1: the game is still running"; still_running_report; kill "$game_pid"; return 0; }
    local code=0
    wait "$game_pid" || code=$?
    [ "$code" -eq 0 ] || problem "$1: exit code $code"
    if grep -q -E "Sanitizer|runtime error" "$work/game.log"; then problem "$1: sanitizer report"; fi
    return 0
}

# --- The X11 reference: the game on the bare X display, its pictures taken at each screen.

# ref_grab NAME: the client area of the game's X window into $work/NAME.ppm.
ref_grab() { pic grab "$work/$1.ppm" 0 0 "$game_w" "$game_h" "$ref_window"; }
ref_click() { xdotool mousemove --window "$ref_window" "$(px "$1")" "$(px "$2")" click 1; }
ref_title() { xprop -id "$ref_window" _NET_WM_NAME | sed -n 's/^.* = "\(.*\)"$/\1/p'; }
bright() { local r g b; read -r r g b < <(pic pixel "$1" "$(px "$2")" "$(px "$3")"); ((r + g + b >= 600)); }
dark() { local r g b; read -r r g b < <(pic pixel "$1" "$(px "$2")" "$(px "$3")"); ((r + g + b < 60)); }
# ref_keep SCREEN: keeps the picture just taken as one look of SCREEN, unless it has that look already.
ref_keep() {
    local ref n=0
    for ref in "$work"/ref-"$1"-*.ppm; do
        [ -e "$ref" ] || continue
        cmp -s "$ref" "$work/ref.ppm" && return 0
        n=$((n + 1))
    done
    cp "$work/ref.ppm" "$work/ref-$1-$n.ppm"
}
# ref_settle SCREEN PREVIOUS: waits until the picture differs from PREVIOUS and holds still, and keeps it.
ref_settle() {
    local end=$((SECONDS + 20))
    while ((SECONDS < end)); do
        ref_grab ref
        if ! cmp -s "$work/ref.ppm" "$work/$2.ppm"; then
            sleep 0.2
            ref_grab ref2
            cmp -s "$work/ref.ppm" "$work/ref2.ppm" && { ref_keep "$1"; cp "$work/ref.ppm" "$work/$1.ppm"; return 0; }
        fi
        sleep 0.1
    done
    fail "X11 reference: the $1 screen never settled"
}
# Plays the game's screens on bare X: every look of the loading screen (its dots
# grow) and of the choice (a name blinks), the board, the board with six pieces,
# and the end screen after player 1's diagonal 1-5-9.
take_x11_reference() {
    "${player[@]}" DISPLAY="$DISPLAY" QT_SCALE_FACTOR="$scale" "$game" >"$work/reference.log" 2>&1 &
    local ref_pid=$!
    pids+=("$ref_pid")
    ref_window=""
    wait_for 60 eval 'ref_window=$(xdotool search --onlyvisible --name "^Dered & Vidud" | head -n1) && [ -n "$ref_window" ]' ||
        fail "X11 reference: no game window"
    park
    local end=$((SECONDS + 30)) looks
    while ((SECONDS < end)); do  # the start figure's white, until the first round button shows
        ref_grab ref
        bright "$work/ref.ppm" 86 296 && break
        bright "$work/ref.ppm" 251 250 && ref_keep start
        sleep 0.1
    done
    bright "$work/ref.ppm" 86 296 || fail "X11 reference: the choice never showed"
    end=$((SECONDS + 5))
    while ((SECONDS < end)); do
        ref_grab ref
        ref_keep choice
        looks=("$work"/ref-choice-*.ppm)
        [ ${#looks[@]} -ge 2 ] && break
        sleep 0.1
    done
    cp "$work/ref.ppm" "$work/choice.ppm"
    ref_click 120 296; ref_click 253 396; ref_click 384 296; ref_click 253 396
    wait_for 30 eval '[ "$(ref_title)" = "$turn1" ]' || fail "X11 reference: the board never showed"
    park
    ref_settle board choice
    local square want
    for square in 1 2 3 4 5 6; do
        ref_click "${square_x[$square]}" "${square_y[$square]}"
        want=$turn1; ((square % 2)) && want=$turn2
        wait_for 30 eval '[ "$(ref_title)" = "$want" ]' || fail "X11 reference: no title change after square $square"
    done
    park
    ref_settle pieces board
    ref_click "${square_x[3]}" "${square_y[3]}"
    ref_click "${square_x[9]}" "${square_y[9]}"
    park
    # The end screen is black where the board's first square is green.
    wait_for 30 eval 'ref_grab ref && dark "$work/ref.ppm" 20 20' ||
        fail "X11 reference: no end screen"
    ref_settle end pieces
    kill "$ref_pid"
    wait "$ref_pid" 2>/dev/null || true
}

# --- The compositor.

# start_compositor: starts $compositor nested in Xvfb as the player; sets wayland_display,
# and xw_display (with xw_auth) for the compositor's X server, if it has one.
start_compositor() {
    local log="$work/compositor.log" socket=wayland-dv
    xw_display="" xw_auth=""
    [ "$scale" = 1 ] || [ "$compositor" = sway ] || fail "a scale of $scale is tried on sway only"
    case $compositor in
    sway)
        printf 'output * bg #204060 solid_color\nxwayland enable\n' >"$work/sway.conf"
        [ "$scale" = 1 ] || printf 'output * mode %dx%d scale %d\n' "$screen_w" "$screen_h" "$scale" >>"$work/sway.conf"
        "${player[@]}" DISPLAY="$DISPLAY" WLR_BACKENDS=x11 WLR_LIBINPUT_NO_DEVICES=1 \
            sway -c "$work/sway.conf" >"$log" 2>&1 &
        compositor_pid=$!
        pids+=("$compositor_pid")
        wait_for 30 eval 'swaysock=$(ls "$work"/run/sway-ipc.*.sock 2>/dev/null) && sway_msg -t get_version >/dev/null 2>&1' ||
            fail "sway did not start"
        socket=$(cd "$work/run" && ls wayland-* | grep -v lock | head -n1)
        sway_msg exec "printenv DISPLAY >$work/run/x-display" >/dev/null
        wait_for 30 test -s "$work/run/x-display" || fail "sway has no X server"
        xw_display=$(cat "$work/run/x-display")
        ;;
    weston)
        # weston's Xwayland lets in the programs of its own user by the user's
        # name; Xwayland 24 (Debian 13) does not take the name that the player
        # has in this test's mount namespace only, so the X clients bring a
        # cookie, as mutter's do. Xwayland starts with the first X client, once
        # the cookie below is written.
        mkdir -p -m 755 "$work/bin"
        printf '#!/bin/sh\nexec /usr/bin/Xwayland "$@" -auth "%s"\n' "$work/home/xauthority" >"$work/bin/xwayland"
        chmod 755 "$work/bin/xwayland"
        printf '[core]\nxwayland=true\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff204060\n' >"$work/weston.ini"
        printf '[xwayland]\npath=%s\n' "$work/bin/xwayland" >>"$work/weston.ini"
        "${player[@]}" DISPLAY="$DISPLAY" weston --config="$work/weston.ini" --backend=x11-backend.so \
            --width=1024 --height=768 --socket="$socket" >"$log" 2>&1 &
        compositor_pid=$!
        pids+=("$compositor_pid")
        wait_for 30 grep -q 'xserver listening on display' "$log" || fail "weston did not start"
        xw_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n1)
        xw_auth=$work/home/xauthority
        run_player xauth -q -f "$xw_auth" add "$xw_display" MIT-MAGIC-COOKIE-1 "$(mcookie)"
        # weston's X11 backend moves its pointer by the distance the X pointer moved,
        # from wherever its own pointer started, and stops it at the screen's edges:
        # one corner to the other and back puts both at 0,0, in step from then on
        # (no move of the tests leaves the screen).
        xdotool mousemove 0 0 mousemove 1023 767 mousemove 0 0
        ;;
    mutter)
        # dbus-run-session does not pass on a kill, but ends with its program (and
        # ends its bus then): record mutter's own process.
        "${player[@]}" DISPLAY="$DISPLAY" MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 dbus-run-session -- \
            sh -c 'echo $$ >"$0"; exec mutter --nested --wayland --wayland-display="$1"' "$work/run/pid" "$socket" \
            >"$log" 2>&1 &
        wait_for 30 test -s "$work/run/pid" || fail "mutter did not start"
        compositor_pid=$(cat "$work/run/pid")
        pids+=("$compositor_pid")
        wait_for 30 grep -q 'Using public X11 display' "$log" || fail "mutter did not start"
        xw_display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$log" | head -n1)
        # mutter holds a second display, for its own X clients, with a lock of its own.
        xw_private_display=$(sed -n 's/.*(using \(:[0-9]*\) for managed services).*/\1/p' "$log" | head -n1)
        xw_auth=$(ls "$work"/run/.mutter-Xwaylandauth.* | head -n1)
        ;;
    kwin)
        # A copy: the installed program carries file capabilities, which a container
        # may refuse to grant; kwin loads its own Qt platform only in a program of that name.
        mkdir -p "$work/bin"
        cp /usr/bin/kwin_wayland "$work/bin/kwin_wayland"
        "${player[@]}" DISPLAY="$DISPLAY" QT_LOGGING_RULES="kwin_scripting.debug=true" dbus-run-session -- \
            sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$0.bus"; echo $$ >"$0"; exec "$1" --x11-display "$DISPLAY" --socket "$2" --width 1024 --height 768 --xwayland --no-lockscreen' \
            "$work/run/pid" "$work/bin/kwin_wayland" "$socket" >"$log" 2>&1 &
        wait_for 30 test -s "$work/run/pid" || fail "kwin did not start"
        compositor_pid=$(cat "$work/run/pid")
        pids+=("$compositor_pid")
        wait_for 30 eval 'xw_display=$(x_display_of "$compositor_pid") && [ -n "$xw_display" ]' ||
            fail "kwin started no X server"
        ;;
    *) fail "unknown compositor $compositor" ;;
    esac
    wayland_display=$socket
    wait_for 30 test -S "$work/run/$wayland_display" || fail "$compositor opened no Wayland socket"
    [ -n "$xw_display" ] || fail "$compositor: no X display found"
}
# x_display_of PID: the X display of compositor PID. Plasma 5's kwin starts its
# Xwayland at once, with the display on its command line; Plasma 6's kwin holds
# the display's lock file itself and starts Xwayland with the first X client.
x_display_of() {
    local lock xwayland
    for lock in /tmp/.X*-lock; do
        [ "$(tr -d ' ' 2>/dev/null <"$lock")" = "$1" ] || continue
        lock=${lock#/tmp/.X}
        echo ":${lock%-lock}"
        return 0
    done
    xwayland=$(pgrep -P "$1" Xwayland | head -n1) && [ -n "$xwayland" ] &&
        tr '\0' '\n' <"/proc/$xwayland/cmdline" | grep -m1 '^:[0-9]*$'
}
sway_msg() { run_player env SWAYSOCK="$swaysock" swaymsg "$@"; }
# xw COMMAND...: an X client of the compositor's X server, run as the player.
xw() { run_player env DISPLAY="$xw_display" ${xw_auth:+XAUTHORITY="$xw_auth"} "$@"; }
# kwin_script JS: runs a script inside kwin; what it print()s lands in the compositor's log.
# (Plasma 6 renamed workspace.clientList to windowList, and its width counts the frame.)
kwin_script() {
    local file bus
    file=$(mktemp -p "$work" script.XXXXXX.js)
    chmod 644 "$file"
    printf '%s\n' "$1" >"$file"
    bus=$(cat "$work/run/pid.bus")
    run_player env DBUS_SESSION_BUS_ADDRESS="$bus" dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript "string:$file" "string:${file##*/}" >/dev/null
    run_player env DBUS_SESSION_BUS_ADDRESS="$bus" dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.start >/dev/null
}

# kwin_query EXPRESSION: the value of a script expression about the game's main window w.
kwin_query() {
    local mark="q$RANDOM$RANDOM"
    kwin_script "for (const w of (workspace.windowList ? workspace.windowList() : workspace.clientList())) if (w.pid == $game_pid && (w.clientGeometry ? w.clientGeometry.width : w.width) == 499) print('$mark=' + ($1));"
    wait_for 30 grep -q "$mark=" "$work/compositor.log" && sed -n "s/.*$mark=\(.*\)$/\1/p" "$work/compositor.log" | tail -n1
}

# --- The game in the compositor.

# start_game: starts the game as a player of the compositor's session would (with
# both WAYLAND_DISPLAY and the compositor's X server in DISPLAY).
start_game() {
    "${player[@]}" WAYLAND_DISPLAY="$wayland_display" DISPLAY="$xw_display" ${xw_auth:+XAUTHORITY="$xw_auth"} \
        "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    gx="" gy="" xwin=""
}
# Which Qt platform plugin the game process has loaded, once it has loaded one
# ("none" if it never does). Not at once: the compositor may still show the last
# game's screen while the new process has not yet even become the game.
game_platform() {
    local maps
    for _ in $(seq 600); do
        maps=$(cat "/proc/$game_pid/maps" 2>/dev/null) || break
        if grep -q 'platforms/libqwayland' <<<"$maps"; then echo wayland; return 0; fi
        if grep -q 'platforms/libqxcb' <<<"$maps"; then echo xcb; return 0; fi
        sleep 0.1
    done
    echo none
}
# The game's main window on the compositor's X server (the one of 499 x 505), if it is there.
find_xwin() {
    local id
    for id in $(xw xdotool search --onlyvisible --name '^Dered & Vidud' 2>/dev/null); do
        grep -q 'Width: 499' <<<"$(xw xwininfo -id "$id")" && { xwin=$id; return 0; }
    done
    return 1
}
# sway's record of the game's main window.
sway_node() {
    sway_msg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("pid") == int(sys.argv[1]) and n.get("geometry", {}).get("width") == 499:
        print(json.dumps(n)); sys.exit(0)
    for c in n.get("nodes", []) + n.get("floating_nodes", []): walk(c)
walk(json.load(sys.stdin)); sys.exit(1)' "$game_pid"
}
# The window title, as the compositor knows it; empty where it cannot tell.
game_title() {
    if [ "$compositor" = sway ]; then
        sway_node | python3 -c 'import json, sys; print(json.load(sys.stdin)["name"])'
    elif [ -n "$xwin" ]; then
        xw xprop -id "$xwin" _NET_WM_NAME | sed -n 's/^.* = "\(.*\)"$/\1/p'
    elif [ "$compositor" = kwin ]; then
        kwin_query w.caption
    fi
}
expect_title() {
    local want=$1
    if [ "$compositor" != sway ] && [ "$compositor" != kwin ] && [ -z "$xwin" ]; then
        [ -n "${untitled:-}" ] || echo "note: the title of a Wayland window of $compositor cannot be read here; not checked"
        untitled=1
        return 0
    fi
    wait_for 30 eval '[ "$(game_title)" = "$want" ]' && return 0
    problem "title is '$(game_title)', expected '$want'"
}
# close_game: asks the game's main window to close as the compositor's close button does.
close_game() {
    if [ "$compositor" = sway ]; then sway_msg "[pid=$game_pid] kill" >/dev/null
    elif [ -n "$xwin" ]; then xw "${wm_close:?}" "$xwin"
    elif [ "$compositor" = kwin ]; then kwin_script "for (const w of (workspace.windowList ? workspace.windowList() : workspace.clientList())) if (w.pid == $game_pid && (w.clientGeometry ? w.clientGeometry.width : w.width) == 499) w.closeWindow();"
    else problem "no way to close the game's window on $compositor"; fi
}

# What became of the game, for a screen that never showed: whether it runs, on
# which platform, and its windows on the compositor's X server.
game_whereabouts() {
    game_running || { echo "the game has ended"; return 0; }
    echo "the game runs, on $(game_platform)"
    [ -n "$xw_display" ] || return 0
    local id
    for id in $(xw xdotool search --name '^Dered & Vidud' 2>/dev/null); do
        xw xwininfo -id "$id" | sed -n 's/^xwininfo: //p; s/^ *\(Absolute upper-left [XY]\|Width\|Height\|Map State\): */  \1: /p' || true
    done
}
# wait_screen NAME [SECONDS]: waits until the compositor shows the game's client area
# exactly as one of the X11 reference's looks of that screen; sets gx, gy (where it is).
wait_screen() {
    local name=$1 found
    park
    local end=$((SECONDS + ${2:-30}))
    while :; do
        grab_screen "$work/now.ppm"
        if found=$(pic find "$work/now.ppm" "$work"/ref-"$name"-*.ppm); then
            read -r gx gy _ <<<"$found"
            return 0
        fi
        ((SECONDS < end)) || break
        sleep 0.2
    done
    cp "$work/now.ppm" "$work/mismatch-$name.ppm"
    [ -n "$gx" ] || { game_whereabouts; fail "the game's $name screen never showed as on X11 (no place on the screen matches)"; }
    problem "the $name screen differs from X11 in $(pic count "$work/now.ppm" "$work/$name.ppm" "$gx" "$gy") of 251995 pixels (mismatch-$name.ppm)"
}
# point_at X Y: the pointer to X,Y of the screen, its last step a pixel's move
# there, as a hand's pointer comes to rest. Xwayland 24 (Debian 13) takes a press
# that follows the compositor's pointer entering a window with no motion between
# as one at 0,0 of its screen, where no window is; a real mouse always moves on
# a window before it clicks.
point_at() { xdotool mousemove $(($1 + 1)) "$2" mousemove "$1" "$2"; }
click() { point_at $((gx + $(px "$1"))) $((gy + $(px "$2"))); xdotool click 1; }
click_square() { click "${square_x[$1]}" "${square_y[$1]}"; }
# The game window's place as the last picture shows it, to see whether it moved.
game_at() { grab_screen "$work/now.ppm"; pic find "$work/now.ppm" "$1"; }

# Reaches the board: waits out the loading, player 1 takes the first character, player 2 the last.
choose_characters() {
    wait_screen choice
    click 120 296; click 253 396; click 384 296; click 253 396
    wait_screen board
}
# holds TIMES COMMAND...: COMMAND succeeds every tenth of a second, TIMES times in a
# row (what must not happen is given that long to show).
holds() {
    local n=$1; shift
    for _ in $(seq "$n"); do "$@" || return 1; sleep 0.1; done
}
# The game's client area in the last picture, at the place the game was found.
area() { pic crop "$work/now.ppm" "$gx" "$gy" "$game_w" "$game_h" "$work/$1.ppm"; }
# expect_box_centred BEFORE [X0 Y0 X1 Y1]: the client area now (kept as box.ppm) differs
# from BEFORE, outside the rectangle given, by a box drawn inside the game window (on
# XWayland too), over its middle.
expect_box_centred() {
    local before=$1 x0 y0 x1 y1 bw bh dx dy
    shift
    area box
    read -r x0 y0 x1 y1 _ < <(pic differ "$before" "$work/box.ppm" "$@")
    bw=$((x1 - x0 + 1)) bh=$((y1 - y0 + 1))
    echo "the box: ${bw}x${bh} at $x0,$y0 of the game's client area"
    dx=$(((2 * x0 + bw - game_w) / 2)) dy=$(((2 * y0 + bh - game_h) / 2))
    ((dx * dx <= 9 * scale * scale && dy * dy <= 9 * scale * scale)) || problem "the box is not centred over the game: off by $dx,$dy"
}
# wait_change PICTURE: waits until the client area differs from PICTURE and then holds still.
wait_change() {
    local end=$((SECONDS + 10))
    while ((SECONDS < end)); do
        grab_screen "$work/now.ppm"; area change1
        if ! cmp -s "$work/change1.ppm" "$1"; then
            sleep 0.3
            grab_screen "$work/now.ppm"; area change2
            cmp -s "$work/change1.ppm" "$work/change2.ppm" && return 0
        fi
        sleep 0.1
    done
    return 1
}
