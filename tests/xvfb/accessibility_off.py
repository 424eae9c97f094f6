"""A player's explicit "off" for Qt's accessibility is honoured.

With QT_LINUX_ACCESSIBILITY_ALWAYS_ON set to an off value, no screen reader
and the desktop's switch off, the game must not join the accessibility bus
(Qt itself takes any value of the variable for on). The same game with the
variable set to 1 is seen on the bus, which shows that the test would see it.
Usage: accessibility_off.py GAME WORKDIR
"""
import os
import subprocess
import sys

import atspi_game as ag

GAME, WORK = sys.argv[1], sys.argv[2]
pyatspi = ag.connect(WORK)


def choice_screen_shows():
    """The first round button shows on black: the game is well past its start."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Dered & Vidud$"],
                           capture_output=True, text=True).stdout.split()
    if not found:
        return False
    pixel = subprocess.run([os.environ["DV_PIXEL"], found[0], "86", "296"], capture_output=True, text=True)
    return pixel.returncode == 0 and sum(map(int, pixel.stdout.split())) >= 600


def play(value):
    ag.start_game(GAME, os.path.join(WORK, "game-%s.log" % value), always_on=value)
    ag.wait_for("the choice screen with the variable set to %r" % value, choice_screen_shows, seconds=60)


play("1")
ag.wait_for("the game on the accessibility bus with the variable set to 1", ag.application)
ag.game.terminate()
ag.game.wait(timeout=30)

for value in ("0", "false", "OFF"):
    play(value)
    if ag.application() is not None:
        ag.fail("the game joined the accessibility bus with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=%s" % value)
    ag.game.terminate()
    ag.game.wait(timeout=30)
print("accessibility off: honoured for 0, false and OFF")
