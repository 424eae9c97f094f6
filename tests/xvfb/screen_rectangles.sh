#!/usr/bin/env bash
# The controls' rectangles and what stands at a point, as screen readers and
# magnifiers read them through AT-SPI, at a scale (screen_rectangles.py).
# Usage: screen_rectangles.sh GAME SCALE   (SCALE: a QT_SCALE_FACTOR, or dpi=N for Xft.dpi)
game=$1
scale=$2
screen_size=2560x1600
here=$(dirname "$0")
source "$here/lib.sh"
case $scale in
    dpi=*) xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	${scale#dpi=}" ;;
    *) export QT_SCALE_FACTOR=$scale ;;
esac
start_openbox
dbus-run-session -- /usr/bin/python3 -B "$here/screen_rectangles.py" "$game" "$work"
