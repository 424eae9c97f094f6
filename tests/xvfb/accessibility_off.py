"""A player's explicit "off" for Qt's accessibility is honoured.

With QT_LINUX_ACCESSIBILITY_ALWAYS_ON set to an off value, no screen reader
and the desktop's switch off, the game must not act for a screen reader: Qt
itself takes any value of the variable for on, and the game then placed the
keyboard on the first character as for a blind player. Where Qt joins the
accessibility bus of its own accord (on X11 it does wherever the desktop's
accessibility bus has put its address on the screen, as at-spi2-core 2.56
does), the game is read there but nothing has the focus. The same game with
the variable set to 1 starts with the keyboard on the first character, which
shows that the test would see it.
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


def focused_radios():
    return [name for name, node in ag.shown("radio button") if node.getState().contains(pyatspi.STATE_FOCUSED)]


def stop():
    ag.game.terminate()
    ag.game.wait(timeout=30)


play("1")
ag.wait_for("the keyboard on the first character with the variable set to 1",
            lambda: ag.application() and focused_radios() == ["Mosse Tut"])
stop()

for value in ("0", "false", "OFF"):
    play(value)
    if ag.application() is not None:
        # Joined by Qt itself: readable, but the game acts for no screen reader.
        ag.wait_for("the choice to be read", lambda: len(ag.names("radio button")) == 4)
        if focused_radios():
            ag.fail("with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=%s the keyboard starts on %r" % (value, focused_radios()))
    stop()
print("accessibility off: honoured for 0, false and OFF")
