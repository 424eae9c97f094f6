"""Plays one game of the real window through AT-SPI alone.

Run inside a fresh D-Bus session on a display: starts the accessibility bus
and the game, reads each screen from the accessibility tree, presses controls
through their actions and checks what a screen reader would read out. Every
wait is for a condition, with a generous time limit.
Usage: screen_reader.py GAME WORKDIR
"""
import os
import sys

from atspi_game import (TURN1, TURN2, connect, control, expect, expect_clean_exit, fail, failure_notes, names, press, role_name,
                        shown, start_game, states, title, tree, wait_for, windows)

GAME, WORK = sys.argv[1], sys.argv[2]
P1 = "Spiller 1\u00b4s brik, Mosse Tut"
P2 = "Spiller 2\u00b4s brik, Kvik Gedden"

pyatspi = connect(WORK)
announced = []  # (role, text) of each name change a screen reader was told of, as the event carries it


def on_name_change(event):
    # The event must carry the new name itself, which a screen reader speaks;
    # an event that carries anything else can only make it read the name again.
    text = event.any_data if isinstance(event.any_data, str) else None
    announced.append((role_name(event.source), text))


pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
failure_notes.append(lambda: print("name changes announced: %r" % announced))
start_game(GAME, os.path.join(WORK, "screen_reader_game.log"))

# The start screen: its texts can be read, and its picture is not in the way. It
# lasts five seconds; on a machine slow enough that the game reaches the bus
# later than that, only the rest of the game can be read.
START = [(0, "label", "Flimmerholt"), (0, "label", "Dered &  Vidud"), (0, "label", "Loading")]
wait_for("the game window", lambda: title() == "Dered & Vidud", seconds=60)
screen = wait_for("the start or the choice screen",
                  lambda: "start" if tree()[:3] == START else "choice" if names("radio button") else None)
if screen == "start":
    start_screen = tree()
    if start_screen[:3] == START:  # still there
        # Only the dots may follow (while there are none, their label is empty and may not show).
        if [node[:2] for node in start_screen[3:]] not in ([], [(0, "label")]):
            fail("start screen: %r" % (start_screen,))
    dots = wait_for("the dots to grow",
                    lambda: "grown" if [node[2][:1] for node in tree()[3:4]] == ["."] else
                    "over" if names("radio button") else None)
    if dots == "over":
        print("note: the loading screen ended before its dots could be read")
else:
    print("note: the game reached the accessibility bus after its start screen")

# The choice, once the loading animation is over; the player's name blinks above it.
wait_for("the choice screen", lambda: len(names("radio button")) == 4, seconds=60)
characters = ["Mosse Tut", "Pille Sk\u00e6vhue", "F\u00e6tter Brasko", "Kvik Gedden"]
expect("choice screen", [node for node in tree() if node[2] != "Player 1"],
       [(0, "label", "Flimmerholt"), (0, "label", "Dered &  Vidud"), (0, "panel", "Player 1, V\u00e6lg din brik")]
       + [(1, "image", name) for name in characters] + [(1, "label", "V\u00e6lg din brik")]
       + [(1, "radio button", name) for name in characters])
wait_for("the blinking 'Player 1'", lambda: (0, "label", "Player 1") in tree())
for name, node in shown("radio button"):
    expect(name + " at the start", states(node), {pyatspi.STATE_SENSITIVE, pyatspi.STATE_FOCUSABLE})
expect("push buttons before a choice", names("push button"), [])


def choose(character):
    press(control("radio button", character), character)
    wait_for(character + " checked and OK shown",
             lambda: pyatspi.STATE_CHECKED in states(control("radio button", character))
             and control("push button", "OK"))
    press(control("push button", "OK"), "OK")


choose("Mosse Tut")
wait_for("player 2's turn to choose", lambda: "Player 2" in names("label"), seconds=10)
taken = control("radio button", "Mosse Tut")
expect("player 1's character for player 2", states(taken), {pyatspi.STATE_FOCUSABLE})
choose("Kvik Gedden")

# The board: nine squares in reading order, each saying what stands on it.
wait_for("the board", lambda: title() == TURN1)
expect("squares", names("push button"), ["Felt %d, tom" % n for n in range(1, 10)])


def square(n):
    for name, node in shown("push button"):
        if name.startswith("Felt %d" % n):
            return node
    fail("no square %d" % n)


def play(n, caption, content):
    heard = len(announced)
    press(square(n), "square %d" % n)
    wait_for("the title %r after square %d" % (caption, n), lambda: title() == caption)
    # The square's new name, then the new title, each announced with its text.
    name = "Felt %d, %s" % (n, content)
    wait_for("%r and %r announced" % (name, caption),
             lambda: announced[heard:] == [("push button", name), ("frame", caption)])


for n, caption, content in ((1, TURN2, P1), (4, TURN1, P2), (3, TURN2, P1), (5, TURN1, P2), (8, TURN2, P1),
                            (9, TURN1, P2)):
    play(n, caption, content)
expect("square 5", square(5).name, "Felt 5, " + P2)
expect("square 8", square(8).name, "Felt 8, " + P1)

# Player 1 tries player 2's piece: the message box says no, and is read and closed through its OK.
press(square(4), "square 4")
alert = wait_for("the message box", lambda: (windows(pyatspi.ROLE_ALERT) or [None])[0])
# Its OK, which takes the focus, says the text.
box_ok = control("push button", "OK. Dette er ikke din!", alert)
if not box_ok:
    fail("the message box's text cannot be read: %r" % ([alert.name] + names("label", alert) + names("push button", alert)))
press(box_ok, "the message box's OK")
wait_for("the message box to close", lambda: not windows(pyatspi.ROLE_ALERT))

press(square(8), "square 8")
wait_for("the lifted piece", lambda: square(8).name == "Felt 8, " + P1 + ", i h\u00e5nden")
heard = len(announced)
press(square(2), "square 2")
# The winning move: the piece leaves square 8 and stands on square 2, and the turn passes.
# (The end screen's OK, which now tells the winner, is renamed along with them.)
wait_for("the move announced", lambda: [a for a in announced[heard:] if not a[1].startswith("OK. ")] == [
    ("push button", "Felt 2, " + P1), ("push button", "Felt 8, tom"), ("frame", TURN2)])

# The end screen names the winner, and so does its OK, which ends the game.
wait_for("the winner", lambda: "Spiller 1 vinder!" in names("label"))
end_ok = [node for name, node in shown("push button") if name.startswith("OK. Spiller 1 vinder! Tre p\u00e5 stribe")]
if not end_ok:
    fail("the end screen's OK does not tell the winner: %r" % names("push button"))
press(end_ok[0], "the end screen's OK")
expect_clean_exit(30)
print("screen reader: whole game played through AT-SPI, exit code 0")
