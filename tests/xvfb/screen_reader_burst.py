"""Presses every control of the real window through AT-SPI at random moments.

Plays several games, each a burst of a few hundred accessibility actions at
random moments of the game on every object of its accessibility tree, hidden
ones and those of closed message boxes included. A model of the rules, kept here
on its own, says what each action must do: something only when a mouse player
could act on that control at that moment (shown, enabled, on the screen that
is showing, and no message box open, except for the box's own "OK"), nothing
otherwise. After every step the window's title, the nine squares' names, the
shown controls and their states must be what the model says. Each game ends
with a window close at a random point; the game must then end with exit code 0
within a few seconds.
Usage: screen_reader_burst.py GAME WM_CLOSE WORKDIR
Environment: DV_BURST_SEED replays a run (the seed is printed first).
"""
import copy
import os
import random
import re
import subprocess
import sys
import time

import atspi_game as ag
from gi.repository import GLib

GAME, WM_CLOSE, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
CHARACTERS = ("Mosse Tut", "Pille Sk\u00e6vhue", "F\u00e6tter Brasko", "Kvik Gedden")
LINES = (7, 56, 448, 73, 146, 292, 273, 84)  # rows, columns, diagonals as masks of square bits
NOT_YOURS = "Dette er ikke din!"
WINNER = {1: "Spiller 1 vinder!", 2: "Spiller 2 vinder!"}
CLOSE_WITHIN = 10  # seconds from the window close to the end of the program
ACTION_WITHIN = 5  # seconds an action call may take: it must come back at once


def square_name(square, player=None, character=None, in_hand=False):
    """What a screen reader reads for a square: empty, or whose piece stands on it."""
    if player is None:
        return "Felt %d, tom" % square
    return "Felt %d, Spiller %d\u00b4s brik, %s%s" % (square, player, character, ", i h\u00e5nden" if in_hand else "")


class Model:
    """One game as a player sees it: the screens, the choice, the rules of the board."""

    def __init__(self):
        self.screen = "start"  # start, choice, board, end
        self.box = False  # "Dette er ikke din!" is open
        self.exited = False
        self.stage = 1  # who is choosing; 3 once the board shows
        self.chosen = None  # the character pressed last
        self.checked = None
        self.ok_shown = False
        self.character = {1: None, 2: None}
        self.title = ag.TITLE
        self.turn = 1
        self.occupied = 0
        self.owned = {1: 0, 2: 0}
        self.next_piece = {1: 1, 2: 1}
        self.moving = 0
        self.lifted_square = 0
        self.lifted_bit = 0
        self.winner = 0
        self.winner_labels = set()
        self.board = [0] * 10

    def may_act(self, control):
        kind = control[0]
        if self.box:
            return kind == "box_ok"
        if kind == "radio":
            return self.screen == "choice" and not (self.stage == 2 and control[1] == self.character[1])
        if kind == "ok":
            return self.screen == "choice" and self.ok_shown
        if kind == "end_ok":
            return self.screen == "end"
        if kind == "square":
            return self.screen in ("board", "end")
        return False

    def act(self, control):
        """What a press on `control` does; a refused press does nothing."""
        if not self.may_act(control):
            return None
        kind = control[0]
        if kind == "box_ok":
            self.box = False
        elif kind == "radio":
            self.chosen = self.checked = control[1]
            self.ok_shown = True
        elif kind == "ok" and self.stage == 1:
            self.character[1] = self.chosen
            self.ok_shown = False
            self.checked = None
            self.stage = 2
        elif kind == "ok":
            self.character[2] = self.chosen
            self.ok_shown = False
            self.stage = 3
            self.screen = "board"
            self.title = ag.TURN1
        elif kind == "end_ok":
            self.exited = True
        elif kind == "square":
            opened = not self.box
            self.click(control[1])
            return "box opened" if opened and self.box else None
        return None

    def click(self, square):
        if self.winner:
            return  # once a player has won, the board takes no more clicks
        bit = 1 << (square - 1)
        player = self.turn
        if not self.occupied & bit:
            piece = self.next_piece[player]
            if piece not in (1, 2, 3):
                return
            self.occupied += bit - self.lifted_bit
            self.owned[player] += bit - self.lifted_bit
            self.board[self.lifted_square] = 0
            self.board[square] = piece if player == 1 else piece + 3
            if self.moving == 0:
                self.next_piece[player] = piece + 1
                if player == 2 and piece == 3:
                    self.moving = 1
            else:
                self.next_piece[player] = 4
                self.check_lines()
            self.turn = 3 - player
            self.title = ag.TURN1 if self.turn == 1 else ag.TURN2
        elif self.moving == 1:
            if not self.owned[player] & bit:
                self.box = True
                return
            piece = self.board[square] - (0 if player == 1 else 3)
            assert piece in (1, 2, 3), "the model lost a piece"
            self.lifted_square = square
            self.lifted_bit = bit
            self.next_piece[player] = piece

    def check_lines(self):
        if self.owned[1] in LINES:
            self.winner = 1
        if self.owned[2] in LINES:
            self.winner = 2
        if self.winner:
            self.screen = "end"
            self.winner_labels.add(self.winner)

    def winning_square(self):
        """A square whose press wins the game or lifts the piece that can win it, if any."""
        player = self.turn
        owned = self.owned[player]
        empty = [square for square in range(1, 10) if not self.occupied & 1 << (square - 1)]
        if self.moving != 1:
            return None
        if self.next_piece[player] in (1, 2, 3):
            for square in empty:
                if owned - self.lifted_bit + (1 << (square - 1)) in LINES:
                    return square
        for lift in range(1, 10):
            if owned & 1 << (lift - 1):
                if any(owned - (1 << (lift - 1)) + (1 << (square - 1)) in LINES for square in empty):
                    return lift
        return None

    def square_names(self):
        names = []
        for square in range(1, 10):
            piece = self.board[square]
            if not piece:
                names.append(square_name(square))
                continue
            player = 1 if piece <= 3 else 2
            in_hand = (self.moving == 1 and self.turn == player and self.next_piece[player] in (1, 2, 3)
                       and self.lifted_square == square)
            names.append(square_name(square, player, CHARACTERS[self.character[player]], in_hand))
        return names

    def view(self):
        """What the accessibility tree must show; compared with Observation.view()."""
        on_board = self.screen in ("board", "end")
        return {
            "title": self.title,
            "screen": self.screen,
            # name and whether it is sensitive, for each square that shows
            "squares": [(name, not self.box) for name in self.square_names()] if on_board else [],
            # name, checked, sensitive, for each round button that shows
            "radios": [(name, self.checked == i, not (self.stage == 2 and self.character[1] == i))
                       for i, name in enumerate(CHARACTERS)] if self.screen == "choice" else [],
            # the shown "OK" buttons of the game window, whether each is sensitive
            "buttons": [True] if self.screen == "choice" and self.ok_shown else
                       [not self.box] if self.screen == "end" else [],
            "winner": sorted(WINNER[w] for w in self.winner_labels) if self.screen == "end" else [],
            "boxes": [NOT_YOURS] if self.box else [],
        }


class Observation:
    """One reading of the game's whole accessibility tree, hidden parts included."""

    def __init__(self, app):
        self.nodes = []  # dicts: node, key, role, name, showing, sensitive, checked, in_alert
        self.frame = None
        self.alerts = []
        for window in app:
            if window is None:
                continue
            role = window.getRole()
            if role == pyatspi.ROLE_FRAME and self.frame is None:
                self.frame = window
                self.frame_name = window.name
                self.walk(window, None)
            elif role == pyatspi.ROLE_ALERT:
                shows = ag.showing(window)
                if shows:
                    # Its OK says its text, as part of its name.
                    texts = [node.name.split(". ", 1)[-1] for _, role, _, node in ag.read(window)
                             if role == "push button"]
                    self.alerts.append(NOT_YOURS if NOT_YOURS in texts else repr(texts))
                self.walk(window, window if shows else False)

    def walk(self, node, alert):
        for child in node:
            if child is None:
                continue
            state = child.getState()
            self.nodes.append({
                "node": child, "key": child.path, "role": child.getRole(), "name": child.name,
                "showing": state.contains(pyatspi.STATE_SHOWING) and alert is not False,
                "sensitive": state.contains(pyatspi.STATE_SENSITIVE),
                "checked": state.contains(pyatspi.STATE_CHECKED), "in_alert": alert is not None,
            })
            self.walk(child, alert)

    def shown(self, role, in_alert=False):
        return [n for n in self.nodes if n["role"] == role and n["showing"] and n["in_alert"] == in_alert]

    def screen(self):
        labels = [n["name"] for n in self.shown(pyatspi.ROLE_LABEL)]
        if "Loading" in labels:
            return "start"
        if self.shown(pyatspi.ROLE_RADIO_BUTTON):
            return "choice"
        if any(name in WINNER.values() for name in labels):
            return "end"
        if any(square_number(n) for n in self.shown(pyatspi.ROLE_PUSH_BUTTON)):
            return "board"
        return "none"

    def blinking(self):
        """The shown "Player N" label of the choice, if it shows at the moment."""
        return [n["name"] for n in self.shown(pyatspi.ROLE_LABEL) if n["name"].startswith("Player")]

    def view(self):
        buttons = self.shown(pyatspi.ROLE_PUSH_BUTTON)
        squares = sorted((square_number(n), n["name"], n["sensitive"]) for n in buttons if square_number(n))
        labels = [n["name"] for n in self.shown(pyatspi.ROLE_LABEL)]
        return {
            "title": self.frame_name,
            "screen": self.screen(),
            "squares": [(name, sensitive) for _, name, sensitive in squares],
            "radios": [(n["name"], n["checked"], n["sensitive"]) for n in self.shown(pyatspi.ROLE_RADIO_BUTTON)],
            "buttons": [n["sensitive"] for n in buttons if not square_number(n)],
            "winner": sorted(name for name in labels if name in WINNER.values()),
            "boxes": self.alerts,
        }


def square_number(node):
    match = re.match(r"Felt (\d)\b", node["name"]) if node["role"] == pyatspi.ROLE_PUSH_BUTTON else None
    return int(match.group(1)) if match else 0


def control_of(node, oks):
    """Which control of the model a node of the last reading is."""
    if node["role"] == pyatspi.ROLE_RADIO_BUTTON and node["name"] in CHARACTERS:
        return ("radio", CHARACTERS.index(node["name"]))
    if node["role"] == pyatspi.ROLE_PUSH_BUTTON:
        if square_number(node):
            return ("square", square_number(node))
        if node["in_alert"]:
            return ("box_ok",) if node["showing"] else ("closed box's OK",)
        # The game window's two "OK"s look alike; each is known once it has shown.
        for control, key in oks.items():
            if key == node["key"]:
                return (control,)
        return ("ok or end_ok",)
    return ("other", node["role"])


def describe(node, control):
    return "%s %r (%s%s)" % (control[0], node["name"], "shown" if node["showing"] else "hidden",
                             "" if node["sensitive"] else ", not sensitive")


PRESS_NAMES = ("press", "click", "toggle", "activate")
action_names = {}  # key -> the names of a node's actions, read once


def action_index(node, names):
    """The index of the node's first action of one of `names`, or None."""
    if node["key"] not in action_names:
        try:
            action = node["node"].queryAction()
            action_names[node["key"]] = [action.getName(i).lower() for i in range(action.nActions)]
        except NotImplementedError:
            action_names[node["key"]] = []
        except GLib.GError:  # gone before it was ever asked
            return None
    for i, name in enumerate(action_names[node["key"]]):
        if name in names:
            return i
    return None


class Round:
    """One game from its start to the end of its process."""

    def __init__(self, number, rng, target):
        self.number, self.rng, self.target = number, rng, target
        self.model = Model()
        self.oks = {}  # "ok" (the choice's) and "end_ok": the key of each, once it has shown
        self.known = {}  # key -> the latest reading of every node ever seen, hidden and closed ones included
        self.history = []  # the latest steps, for the report of a failure
        self.steps = 0
        self.actions = 0
        self.dots = ""
        # Steps to spend on the target screen before the window is closed.
        # The choice takes about fifteen, the board about a hundred.
        self.close_after = {"start": rng.randint(1, 15), "choice": rng.randint(0, 10),
                            "board": rng.randint(5, 50), "message": rng.randint(1, 10),
                            "end": rng.randint(1, 60)}[target]
        self.on_target = 0

    def note(self):
        print("round %d (closing on the %s screen), step %d; the latest steps:" % (self.number, self.target,
                                                                                   self.steps))
        for line in self.history[-12:]:
            print("  " + line)
        print("(what an action does may show only a step or two later)")

    def start(self):
        ag.start_game(GAME, os.path.join(WORK, "burst_game_%d.log" % self.number))
        ag.wait_for("the game on the accessibility bus", lambda: ag.application() is not None, seconds=60)
        self.window = ag.wait_for("the game's X window", self.x_window, seconds=60)
        self.reading = ag.wait_for("the game window to be read", self.read, seconds=60)
        self.verify("at the start")

    def x_window(self):
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(ag.game.pid),
                                "--name", "^Dered & Vidud"], capture_output=True, text=True).stdout.split()
        return found[0] if len(found) == 1 else None  # no box can be open yet

    def read(self):
        app = ag.application()
        if app is None:
            return None
        try:
            reading = Observation(app)
        except GLib.GError as error:  # a node went away while being read
            self.read_error = error
            return None
        if reading.frame is None:
            return None
        # A node missing from this reading has gone, as the closed boxes' do.
        self.known = {key: dict(node, showing=False) for key, node in self.known.items()}
        for node in reading.nodes:
            self.known[node["key"]] = node
        for node in reading.shown(pyatspi.ROLE_LABEL):
            if re.fullmatch(r"\.*", node["name"]):
                self.dots = node["name"]
        return reading

    def verify(self, what, models=None):
        """Waits until the tree shows what one of `models` says, which then is the model."""
        models = models or [self.model]
        deadline = time.monotonic() + 5
        while True:
            if ag.game.poll() is not None:
                ag.fail("the game ended with exit code %d %s" % (ag.game.returncode, what))
            self.reading = self.read()
            if self.reading is not None:
                got = self.reading.view()
                for model in models:
                    # The loading ends on a timer, at a moment nothing here can know.
                    if model.screen == "start" and got["screen"] == "choice":
                        model.screen = "choice"
                    want = model.view()
                    blinking = self.reading.blinking()
                    if got == want and (model.screen != "choice" or blinking in ([], ["Player %d" % model.stage])):
                        self.model = model
                        self.learn_oks()
                        return
            if time.monotonic() > deadline:
                break
            time.sleep(0.05)
        if self.reading is None:
            ag.fail("the game window cannot be read %s: %s" % (what, getattr(self, "read_error", "")))
        lines = ["the accessibility tree %s is not what a player's actions can make:" % what]
        for key in got:
            wants = []
            for model in models:
                if model.view()[key] not in wants:
                    wants.append(model.view()[key])
            mark = "  " if got[key] in wants else "->"
            lines.append("%s %s: got %r, expected %s" % (mark, key, got[key], " or ".join(map(repr, wants))))
        if self.model.screen == "choice" and blinking not in ([], ["Player %d" % self.model.stage]):
            lines.append("-> the blinking label: got %r, expected 'Player %d'" % (blinking, self.model.stage))
        ag.fail("\n".join(lines))

    def learn_oks(self):
        oks = [n for n in self.reading.nodes if n["role"] == pyatspi.ROLE_PUSH_BUTTON and not n["in_alert"]
               and not square_number(n)]
        for node in oks:
            if node["showing"]:  # one at most: the reading has been checked
                self.oks["ok" if self.model.screen == "choice" else "end_ok"] = node["key"]
        if len(self.oks) == 1 and len(oks) == 2:
            other = "end_ok" if "ok" in self.oks else "ok"
            self.oks[other] = [n["key"] for n in oks if n["key"] not in self.oks.values()][0]

    def choose(self):
        """A node to act on: often one that may act, often one that may not."""
        model = self.model
        nodes = [n for n in self.known.values() if action_index(n, PRESS_NAMES + ("setfocus",)) is not None]
        allowed = [n for n in nodes if n["showing"] and model.may_act(control_of(n, self.oks))]
        if model.box and self.rng.random() < 0.75:
            allowed = []  # leave the box open for a while, and press what it holds
        if model.screen == "start" and self.dots == "....":
            # The next tick of the loading shows the choice: a press now could run before or after it.
            nodes = [n for n in nodes if n["role"] != pyatspi.ROLE_RADIO_BUTTON]
        pool = allowed if allowed and self.rng.random() < 0.5 else nodes
        if self.target == "end" and not model.box and model.screen == "board" and self.rng.random() < 0.3:
            # Heads for the end screen: random play alone takes a few hundred presses to get there.
            winning = [n for n in allowed if control_of(n, self.oks) == ("square", model.winning_square())]
            pool = winning or pool
        if self.target == "end" or self.rng.random() < 0.98:
            # Mostly the game goes on after the end, to reach the screen it is to be closed on.
            pool = [n for n in pool if control_of(n, self.oks) != ("end_ok",)] or pool
        return self.rng.choice(pool)

    def step(self):
        try:
            return self.act()
        except (GLib.GError, NotImplementedError) as error:  # a call into the game failed
            if ag.game.poll() is None:
                try:
                    ag.game.wait(timeout=1)
                except subprocess.TimeoutExpired:
                    ag.fail("a call into the game failed: %r" % error)
            ag.fail("the game ended with exit code %d at step %d" % (ag.game.returncode, self.steps))

    def act(self):
        """One action, or a few sent at once, then a reading of the whole tree."""
        # While the loading lasts, one at a time: the choice may show between two of them.
        count = 1 if self.model.screen == "start" or self.rng.random() < 0.8 else self.rng.randint(2, 4)
        picked = [self.choose() for _ in range(count)]
        models = [copy.deepcopy(self.model)]
        if self.model.screen == "start":  # the loading may end before the actions run
            models.append(copy.deepcopy(self.model))
            models[-1].screen = "choice"
        done = []
        box_opened = False
        for node in picked:
            control = control_of(node, self.oks)
            if node["in_alert"] and box_opened:
                continue  # whether it is the new box's is not known here
            focus = self.rng.random() < 0.1
            index = action_index(node, ("setfocus",) if focus else PRESS_NAMES)
            if index is None:
                focus = True
                index = action_index(node, ("setfocus",))
            done.append(("focus on " if focus else "press ") + describe(node, control))
            if not focus:
                if control[0] == "ok or end_ok":  # either, as long as neither has shown
                    if not any(models[0].may_act((kind,)) for kind in ("ok", "end_ok")):
                        done[-1] += ": may not act"
                    models = [m for model in models for m in (model, copy.deepcopy(model))]
                    for i, model in enumerate(models):
                        model.act(("ok",) if i % 2 == 0 else ("end_ok",))
                else:
                    done[-1] += "" if models[0].may_act(control) else ": may not act"
                    for model in models:
                        box_opened |= model.act(control) == "box opened"
            started = time.monotonic()
            self.actions += 1
            try:
                node["node"].queryAction().doAction(index)
            except (GLib.GError, NotImplementedError) as error:
                if not node["in_alert"]:
                    self.steps += 1
                    self.history.append("step %d: %s" % (self.steps, "; ".join(done)))
                    raise
                done[-1] += " (gone: %r)" % error  # the box has closed
            if time.monotonic() - started > ACTION_WITHIN:
                ag.fail("an action call held up the caller for %.1f s" % (time.monotonic() - started))
        self.steps += 1
        self.history.append("step %d: %s" % (self.steps, "; ".join(done)))
        if any(model.exited for model in models):
            return self.expect_exit("after the end screen's OK")
        self.verify("after step %d" % self.steps, models)
        return None

    def screen_now(self):
        return "message" if self.model.box else self.model.screen

    def play(self):
        self.start()
        order = {"start": 0, "choice": 1, "board": 2, "message": 2, "end": 3}
        while self.steps < 600 and order[self.screen_now()] <= order[self.target]:
            if self.screen_now() == self.target:
                self.on_target += 1
                if self.on_target > self.close_after:
                    break
            ended = self.step()
            if ended:
                return ended
        where = self.screen_now()
        # Sometimes with actions still on their way.
        pending = [self.choose() for _ in range(self.rng.choice((0, 0, 1, 3)))]
        for node in pending:
            index = action_index(node, PRESS_NAMES)
            try:
                node["node"].queryAction().doAction(index)
            except Exception:
                pass  # whatever the game does with them, the close must end it
        self.history.append("%d presses, then the window closed on the %s screen" % (len(pending), where))
        subprocess.run([WM_CLOSE, self.window], check=True)
        return self.expect_exit("after the window closed on the %s screen" % where)

    def expect_exit(self, what):
        ag.expect_clean_exit(CLOSE_WITHIN, what)
        return "round %d (to be closed on the %s screen): %d actions in %d steps, exit code 0 %s" % (
            self.number, self.target, self.actions, self.steps, what)


seed = int(os.environ.get("DV_BURST_SEED") or random.SystemRandom().randrange(1 << 32))
print("seed %d (DV_BURST_SEED=%d replays this run)" % (seed, seed))
sys.stdout.flush()
rng = random.Random(seed)
pyatspi = ag.connect(WORK)
targets = ["start", "choice", "board", "message", "end"]
rng.shuffle(targets)
for number, target in enumerate(targets, 1):
    current = Round(number, random.Random(rng.randrange(1 << 32)), target)
    ag.failure_notes[:] = [current.note]
    print(current.play())
    sys.stdout.flush()
print("screen reader burst: %d games, every action did what a mouse player could do, every close ended the game"
      % len(targets))
