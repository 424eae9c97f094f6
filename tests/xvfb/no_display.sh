#!/usr/bin/env bash
# With no display the game can open, it says why in one line and exits 1,
# rather than letting Qt abort it.
game=$1
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work
# environment                                            expected line
cases=(
    "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM|no display to open the game window on"
    "-u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=nowhere|cannot connect to the Wayland display"
    "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland|cannot connect to the Wayland display"
    "-u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nowhere|cannot connect to the Wayland display"
    "-u DISPLAY QT_QPA_PLATFORM=xcb|no X display to open the game window on"
    "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:99999|cannot open the display :99999"
)
for case in "${cases[@]}"; do
    settings=${case%%|*}
    want=${case#*|}
    code=0
    # shellcheck disable=SC2086  # the settings are words for env
    env $settings "$game" >"$work/out" 2>"$work/err" </dev/null || code=$?
    [ "$code" -eq 1 ] || { echo "FAIL: env $settings: exit code $code"; cat "$work/err"; exit 1; }
    [ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: env $settings: not one line"; cat "$work/err"; exit 1; }
    grep -q "^dered-vidud: $want" "$work/err" || { echo "FAIL: env $settings: $(cat "$work/err")"; exit 1; }
done
echo "no display: one line and exit code 1 in ${#cases[@]} cases"
