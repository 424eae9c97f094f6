# Shared by the X and the Wayland test libraries; they source it with $work (the
# run's own folder) and the array pids (what to stop at the end) set.
source "$(dirname "${BASH_SOURCE[0]}")/own_home.sh"

# What the run started may still write into $work for a moment as it ends (the
# accessibility bus, a compositor, the services the session bus started): rm then
# finds the folder not empty. A folder left behind is no failure of the test.
remove_work_folder() {
    cd /
    for _ in $(seq 50); do rm -rf "$work" 2>/dev/null && return 0; sleep 0.1; done
    echo "note: $work could not be removed" >&2
}

# remove_stale_x_display DISPLAY: for a display the test started. An X server
# ended by a signal, or a compositor that holds its X display's lock itself, can
# leave the lock file and the socket in /tmp. The lock goes once the process it
# names is gone (given 10 s, and then ended by force if the test started it or
# its parent: a loaded machine can take longer); the socket once no process
# listens on it.
remove_stale_x_display() {
    local n=${1#:} owner=""
    [ -n "$n" ] || return 0
    if [ -e "/tmp/.X$n-lock" ]; then
        owner=$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock") || owner=""
        gone() { [ -z "$owner" ] || ! kill -0 "$owner" 2>/dev/null; }
        for _ in $(seq 100); do gone && break; sleep 0.1; done
        if ! gone && started_by_test "$owner"; then
            kill -KILL "$owner" 2>/dev/null || true
            for _ in $(seq 50); do gone && break; sleep 0.1; done
        fi
        gone || return 0
        rm -f "/tmp/.X$n-lock" 2>/dev/null || true
    fi
    [ -S "/tmp/.X11-unix/X$n" ] || return 0
    grep -q " /tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null || rm -f "/tmp/.X11-unix/X$n" 2>/dev/null || true
}

# started_by_test PID: PID, or its parent, is one of the processes the test started.
started_by_test() {
    local parent pid
    parent=$(awk '{ print $4 }' "/proc/$1/stat" 2>/dev/null) || parent=""
    for pid in "${pids[@]}"; do [ "$pid" = "$1" ] || [ "$pid" = "$parent" ] && return 0; done
    return 1
}

# start_xvfb WIDTHxHEIGHT: a virtual X display on the lowest free number, exported
# as DISPLAY (and kept in xvfb_display). -noreset: otherwise the server resets
# whenever its last client leaves, and a program connecting just as an xdotool
# poll disconnects can be turned away.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 300); do
        [ -s "$work/display" ] && { xvfb_display=":$(cat "$work/display")"; export DISPLAY=$xvfb_display; return 0; }
        sleep 0.1
    done
    echo "FAIL: Xvfb did not start"
    cat "$work/xvfb.log"
    return 1
}

# start_session_bus [PREFIX...]: a session bus of the run's own, as a desktop
# session has one (without one, Qt's D-Bus use has libdbus start a bus through
# the X display where dbus-x11 is installed, which also starts the X server of a
# compositor that has one); PREFIX runs it as the player. Sets session_bus.
start_session_bus() {
    "$@" dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
    pids+=($!)
    for _ in $(seq 300); do
        [ -s "$work/bus" ] && { session_bus=$(head -n1 "$work/bus"); return 0; }
        sleep 0.1
    done
    echo "FAIL: the session bus did not start"
    cat "$work/bus.log"
    return 1
}
