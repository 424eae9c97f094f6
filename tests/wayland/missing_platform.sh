#!/usr/bin/env bash
# Started where no window can be shown, the game says so in one line of its own
# and exits with code 1: no abort, no core dump, no message of Qt's.
# Usage: missing_platform.sh GAME
game=$1
set -euo pipefail
source "$(dirname "$0")/../support/plain_environment.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
plain_environment "$work" "$work/run"
failures=0

# run_case NAME [VAR=VALUE...]: starts the game with only these settings (and no display).
run_case() {
    local name=$1 code=0; shift
    (cd "$work" && exec "${plain_env[@]}" "$@" timeout 20 "${launch[@]}" "$game") \
        >"$work/out" 2>&1 || code=$?
    local lines
    lines=$(grep -c . "$work/out" || true)
    if [ "$code" -eq 1 ] && [ "$lines" -eq 1 ] && grep -q '^dered-vidud: ' "$work/out"; then
        echo "ok   $name: $(cat "$work/out")"
    else
        echo "FAIL $name: exit code $code (expected 1), output:"
        sed 's/^/     /' "$work/out"
        failures=$((failures + 1))
    fi
}

launch=()
# No display is free: a socket name that nothing listens on.
nowhere=wayland-nowhere
x_nowhere=:$((900 + RANDOM % 99))
while [ -e "/tmp/.X11-unix/X${x_nowhere#:}" ]; do x_nowhere=:$((900 + RANDOM % 99)); done

#        name                         settings
run_case "no display at all"
run_case "Wayland display not there"  WAYLAND_DISPLAY=$nowhere
run_case "X display not there"        DISPLAY=$x_nowhere
run_case "neither display there"      WAYLAND_DISPLAY=$nowhere DISPLAY=$x_nowhere
run_case "Wayland asked for, not there" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$nowhere
run_case "X11 asked for, not there"   QT_QPA_PLATFORM=xcb DISPLAY=$x_nowhere
run_case "Wayland session, no X"      XDG_SESSION_TYPE=wayland

# Without Qt's Wayland platform plugin (a system without qt6-wayland): the
# plugins are hidden in a mount namespace of the game's own; a user other than
# root makes one inside a user namespace of its own.
platforms=$(dirname "$(ls /usr/lib/*/qt6/plugins/platforms/libqxcb.so | head -n1)")
mkdir "$work/platforms"
for plugin in "$platforms"/*.so; do
    case ${plugin##*/} in libqwayland-* | libqwayland.so) ;; *) ln -s "$plugin" "$work/platforms/" ;; esac
done
own_mounts=(unshare --mount --propagation private)
[ "$(id -u)" -eq 0 ] || own_mounts=(unshare --user --map-root-user --mount --propagation private)
not_run=0
if "${own_mounts[@]}" true 2>/dev/null; then
    launch=("${own_mounts[@]}" sh -c 'mount --bind "$0" "$1" && exec "$2"' "$work/platforms" "$platforms")
    run_case "no Wayland plugin, Wayland session" WAYLAND_DISPLAY=$nowhere XDG_SESSION_TYPE=wayland
    run_case "no Wayland plugin, Wayland asked for" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=$nowhere
else
    echo "note: the 2 cases without Qt's Wayland plugin need a mount namespace (${own_mounts[*]} failed); not run"
    not_run=2
fi

[ "$failures" -eq 0 ] || { echo "FAIL: $failures case(s)"; exit 1; }
# 77: ctest reports the test as skipped, so that a run that left cases out does not pass as whole.
[ "$not_run" -eq 0 ] || { echo "SKIP: $not_run case(s) not run; every other case as expected"; exit 77; }
echo "missing platform: one line of the game's own and exit code 1 in every case"
