#!/usr/bin/env bash
# The game started in a table of environments: QT_QPA_PLATFORM's list forms,
# case, blanks and options as Qt reads them, unknown names, display servers that
# accept the connection and never answer or answer with garbage (small fake
# servers of this test's own), no display at all. Each case either runs on the
# expected Qt platform or exits with code 1 and exactly one line of the game's
# own, within 10 seconds: no hang, no abort, no message of Qt's or libwayland's.
# Usage: start_environments.sh GAME
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../xvfb/lib.sh"   # an X server that answers, in $DISPLAY
source "$here/../support/plain_environment.sh"
x_good=$DISPLAY
runtime=$work/run
mkdir -m 700 "$runtime"
plain_environment "$work" "$runtime"
failures=0

# The session bus a desktop gives its programs (without one libdbus would start its own).
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
pids+=("$(cat "$work/bus.pid")")
bus=$(head -n1 "$work/bus")

free_x_display() {
    local n
    while :; do
        n=$((700 + RANDOM % 200))
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix ||
            { echo ":$n"; return; }
    done
}
# fake_server MODE SOCKET [ARGUMENTS]: a server of tests/desktop/fake_display.py, ready to accept.
fake_server() {
    local ready=$work/ready.$RANDOM
    python3 "$here/fake_display.py" "$1" "$2" "$ready" "${@:3}" &
    pids+=($!)
    for _ in $(seq 100); do [ -e "$ready" ] && return 0; sleep 0.1; done
    fail "the fake $1 server at $2 did not start"
}
fake_server silent "$runtime/wayland-silent"
fake_server garbage "$runtime/wayland-garbage"
x_silent=$(free_x_display)
fake_server silent "@/tmp/.X11-unix/X${x_silent#:}"
x_garbage=$(free_x_display)
fake_server garbage "@/tmp/.X11-unix/X${x_garbage#:}"
x_missing=$(free_x_display)
# X servers started on demand, as weston, GNOME and Plasma start Xwayland: one
# that takes 6 s to answer (longer than a silent server is waited for), and one
# that was stopped while it started. Each writes the display's lock file in /tmp.
x_starting=$(free_x_display)
fake_server starting "@/tmp/.X11-unix/X${x_starting#:}" 6 "/tmp/.X11-unix/X${x_good#:}" "/tmp/.X${x_starting#:}-lock"
x_stopped=$(free_x_display)
fake_server starting "@/tmp/.X11-unix/X${x_stopped#:}" 3600 "/tmp/.X11-unix/X${x_good#:}" "/tmp/.X${x_stopped#:}-lock"
stopped_pid=$!
kill -STOP "$stopped_pid"
# A stopped server may not take a plain end: once, continued and sent one, it
# slept on and kept the test's output open, so that ctest waited for it. So it
# is ended by force before its display is cleared. Under set -e a failing step
# would end the trap, and leave the rest running: none may fail.
end_stopped_server() {
    kill -KILL "$stopped_pid" 2>/dev/null || true
    wait "$stopped_pid" 2>/dev/null || true  # its status, 137, is no failure
    remove_stale_x_display "$x_stopped"
}
trap 'end_stopped_server; cleanup' EXIT

# run_case WANT NAME [VAR=VALUE...]: starts the game with only these settings.
# WANT is the Qt platform it must run on (xcb, offscreen), or "exit:" and a
# regular expression its one line must match.
run_case() {
    local want=$1 name=$2 code=0 waited=0; shift 2
    "${plain_env[@]}" DBUS_SESSION_BUS_ADDRESS="$bus" "$@" "$game" >"$work/out" 2>&1 &
    local pid=$!
    case $want in
    exit:*)
        while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
        if kill -0 "$pid" 2>/dev/null; then
            kill -9 "$pid"
            wait "$pid" 2>/dev/null || true
            echo "FAIL $name: still running after 10 s"
            failures=$((failures + 1))
            return
        fi
        wait "$pid" || code=$?
        if [ "$code" -eq 1 ] && [ "$(wc -l <"$work/out")" -eq 1 ] && [ "$(wc -c <"$work/out")" -le 600 ] &&
            grep -q -E -- "^dered-vidud: .*${want#exit:}" "$work/out"; then
            echo "ok   $name: $(cat "$work/out")"
        else
            echo "FAIL $name: exit code $code (expected 1), wanted one line matching '${want#exit:}', output:"
            sed 's/^/     /' "$work/out"
            failures=$((failures + 1))
        fi
        ;;
    *)
        # Which platform plugin the game has loaded as code (Qt maps every plugin's
        # file read-only for a moment to read what it is), waited for as long as a
        # sanitized start on a loaded machine can take.
        local platform=""
        while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 600 ]; do
            platform=$(grep ' r-xp ' "/proc/$pid/maps" 2>/dev/null | grep -o 'platforms/libq[a-z-]*' | head -n1 || true)
            [ -n "$platform" ] && break
            sleep 0.1
            waited=$((waited + 1))
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        if [ "$platform" = "platforms/libq$want" ]; then
            echo "ok   $name: runs on $want"
        else
            echo "FAIL $name: runs on '${platform#platforms/libq}', expected $want; output:"
            sed 's/^/     /' "$work/out"
            failures=$((failures + 1))
        fi
        ;;
    esac
}

long_name=$(printf 'x%.0s' $(seq 5000))
long_socket=$(printf 'w%.0s' $(seq 120))

#        want       name                                        settings
run_case xcb        "Wayland listed first on an X11 desktop"    QT_QPA_PLATFORM="wayland;xcb" DISPLAY="$x_good"
run_case xcb        "X11 listed first"                          QT_QPA_PLATFORM="xcb;wayland" DISPLAY="$x_good"
run_case xcb        "upper case"                                QT_QPA_PLATFORM=XCB DISPLAY="$x_good"
run_case xcb        "mixed case, an option after a colon"       QT_QPA_PLATFORM="Wayland;Xcb:nograb" DISPLAY="$x_good"
run_case xcb        "empty parts and a bare colon"              QT_QPA_PLATFORM=";;xcb:;" DISPLAY="$x_good"
run_case xcb        "unknown and framebuffer names first"       QT_QPA_PLATFORM="plan9;eglfs;xcb" DISPLAY="$x_good"
run_case offscreen  "offscreen, as tests run the game"          QT_QPA_PLATFORM=offscreen
run_case xcb        "silent compositor, X answers"              WAYLAND_DISPLAY=wayland-silent DISPLAY="$x_good"
run_case xcb        "compositor sends garbage, X answers"       WAYLAND_DISPLAY=wayland-garbage DISPLAY="$x_good"
run_case xcb        "silent compositor listed first"            QT_QPA_PLATFORM="wayland;xcb" WAYLAND_DISPLAY=wayland-silent DISPLAY="$x_good"
run_case 'exit:Qt has no platform named " xcb"' \
                    "a blank before the name"                   QT_QPA_PLATFORM=" xcb" DISPLAY="$x_good"
run_case 'exit:Qt has no platform named "plan9"' \
                    "unknown name"                              QT_QPA_PLATFORM=plan9 DISPLAY="$x_good"
run_case 'exit:"eglfs" draws on a whole framebuffer.*"linuxfb" draws' \
                    "framebuffer platforms"                     QT_QPA_PLATFORM="eglfs;linuxfb" DISPLAY="$x_good"
run_case 'exit:names no platform' \
                    "separators only"                           QT_QPA_PLATFORM=";:;" DISPLAY="$x_good"
run_case 'exit:no platform named "x{60}\.\.\."' \
                    "a name of 5000 characters"                 QT_QPA_PLATFORM="$long_name" DISPLAY="$x_good"
run_case 'exit:the Wayland compositor wayland-silent does not answer; there is no X display' \
                    "silent compositor, no X"                   WAYLAND_DISPLAY=wayland-silent
run_case 'exit:QT_QPA_PLATFORM="wayland": the Wayland compositor wayland-silent does not answer' \
                    "silent compositor asked for"               QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-silent DISPLAY="$x_good"
# (libwayland 1.21 reports the garbage as a protocol error, 1.23 as a compositor that does not answer.)
run_case 'exit:(cannot connect to the Wayland display wayland-garbage \(|the Wayland compositor wayland-garbage does not answer)' \
                    "compositor sends garbage, no X"            QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-garbage
run_case "exit:the X server of the display $x_silent does not answer" \
                    "silent X server"                           DISPLAY="$x_silent"
run_case "exit:cannot open the X display $x_garbage" \
                    "X server sends garbage"                    DISPLAY="$x_garbage"
run_case "exit:compositor wayland-silent does not answer; the X server of the display $x_silent does not answer" \
                    "silent compositor and silent X server"     WAYLAND_DISPLAY=wayland-silent DISPLAY="$x_silent"
run_case "exit:QT_QPA_PLATFORM=\"wayland;xcb\": the Wayland compositor .* does not answer; the X server .* does not answer" \
                    "both listed, both silent"                  QT_QPA_PLATFORM="wayland;xcb" WAYLAND_DISPLAY=wayland-silent DISPLAY="$x_silent"
run_case xcb        "an X server still starting"                DISPLAY="$x_starting"
run_case "exit:the X server of the display $x_stopped does not answer" \
                    "an X server stopped while it started"      DISPLAY="$x_stopped"
run_case 'exit:no display to open the game window on' \
                    "no display at all"
run_case "exit:cannot open the X display $x_missing\\\\nx " \
                    "a newline in DISPLAY"                      DISPLAY="$x_missing"$'\n'x
run_case 'exit:XDG_RUNTIME_DIR is invalid or not set' \
                    "no runtime directory"                      QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=
run_case 'exit:socket path .* exceeds' \
                    "a socket path too long"                    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$long_socket"

[ "$failures" -eq 0 ] || { echo "FAIL: $failures case(s)"; exit 1; }
echo "start environments: the expected platform, or one line of the game's own and exit code 1, in every case"
