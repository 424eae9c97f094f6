"""Where screen readers and magnifiers are told the controls stand, at a scale.

Run inside a fresh D-Bus session on a display with a window manager, the
scale already set (QT_SCALE_FACTOR or the X server's Xft.dpi): reads each
control's rectangle through AT-SPI, on the screen and from the window's
corner, and asks what stands at each square's real centre; all against the
window's real place and size in the X server's pixels, also after a move.
Usage: screen_rectangles.py GAME WORKDIR
"""
import os
import re
import subprocess
import sys

import atspi_game as ag
from atspi_game import fail

GAME, WORK = sys.argv[1], sys.argv[2]
pyatspi = ag.connect(WORK)
ag.start_game(GAME, os.path.join(WORK, "game.log"))

# Where each control stands in the window, in the game's own pixels.
RADIOS = {"Mosse Tut": (80, 288, 81, 17), "Kvik Gedden": (344, 288, 81, 17)}
SQUARES = {1: (0, 0, 169, 169), 2: (168, 0, 169, 169), 3: (336, 0, 169, 169), 4: (0, 168, 169, 169),
           5: (168, 168, 169, 169), 6: (337, 168, 169, 169), 7: (0, 336, 169, 169), 8: (168, 336, 169, 169),
           9: (336, 336, 170, 169)}


def client_area():
    """The game window's client area in the X server's pixels: x, y, width, height."""
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Dered & Vidud"], check=True,
                            capture_output=True, text=True).stdout.split()[0]
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
    values = [int(re.search(pattern + r":\s*(-?\d+)", info).group(1))
              for pattern in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    return window, values


def expected(rect, scale, origin=(0, 0)):
    x, y, w, h = rect
    left, top = round(x * scale), round(y * scale)
    return (origin[0] + left, origin[1] + top, round((x + w) * scale) - left, round((y + h) * scale) - top)


def extents(node, coords):
    box = node.queryComponent().getExtents(coords)
    return (box.x, box.y, box.width, box.height)


def near(got, want):
    return all(abs(g - w) <= 1 for g, w in zip(got, want))


def check(what, node, rect, scale, area):
    on_screen = extents(node, pyatspi.DESKTOP_COORDS)
    if not near(on_screen, expected(rect, scale, area[:2])):
        fail("%s on the screen: got %r, expected %r" % (what, on_screen, expected(rect, scale, area[:2])))
    in_window = extents(node, pyatspi.WINDOW_COORDS)
    if not near(in_window, expected(rect, scale)):
        fail("%s in the window: got %r, expected %r" % (what, in_window, expected(rect, scale)))


def check_board(scale, area):
    frame = ag.game_window()
    for n, rect in SQUARES.items():
        node = square(n)
        check("Felt %d" % n, node, rect, scale, area)
        x, y, w, h = expected(rect, scale, area[:2])
        centre = (x + w // 2, y + h // 2)
        found = frame.queryComponent().getAccessibleAtPoint(centre[0], centre[1], pyatspi.DESKTOP_COORDS)
        if found is None or not found.name.startswith("Felt %d," % n):
            fail("at Felt %d's centre %r: %r" % (n, centre, found and found.name))
        if not node.queryComponent().contains(centre[0], centre[1], pyatspi.DESKTOP_COORDS):
            fail("Felt %d does not contain its own centre %r" % (n, centre))


def square(n):
    for name, node in ag.shown("push button"):
        if name.startswith("Felt %d," % n):
            return node
    fail("no square %d" % n)


ag.wait_for("the choice screen", lambda: len(ag.names("radio button")) == 4, seconds=60)
window, area = client_area()
scale = area[2] / 499
print("the window's client area: %r, a scale of %.2f" % (area, scale))
frame = ag.game_window()
if not near(extents(frame, pyatspi.DESKTOP_COORDS), area):
    fail("the window on the screen: got %r, expected %r" % (extents(frame, pyatspi.DESKTOP_COORDS), area))
for name, rect in RADIOS.items():
    check(name, ag.control("radio button", name), rect, scale, area)

for character in ("Mosse Tut", "Kvik Gedden"):
    ag.press(ag.control("radio button", character), character)
    ag.wait_for("OK", lambda: ag.control("push button", "OK"))
    ag.press(ag.control("push button", "OK"), "OK")
    ag.wait_for("the next screen", lambda: not ag.control("radio button", character)
                or pyatspi.STATE_SENSITIVE not in ag.states(ag.control("radio button", character)))
ag.wait_for("the board", lambda: ag.title() == ag.TURN1)
check_board(scale, area)

# Moved by the player: every rectangle follows the window.
subprocess.run(["xdotool", "windowmove", window, "37", "61"], check=True)
ag.wait_for("the window to move", lambda: client_area()[1] != area)
moved = client_area()[1]
ag.wait_for("the window's new place to be told",
            lambda: near(extents(ag.game_window(), pyatspi.DESKTOP_COORDS), moved), seconds=10)
check_board(scale, moved)
print("screen rectangles at a scale of %.2f: every control where it stands, before and after a move" % scale)
