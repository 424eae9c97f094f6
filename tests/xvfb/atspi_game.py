"""Driving the real game window through AT-SPI, the interface screen readers use.

Call connect() first, inside a D-Bus session of the test's own on a display:
it starts the accessibility bus and returns pyatspi. Every wait is for a
condition, with a generous time limit.
"""
import atexit
import os
import re
import signal
import subprocess
import sys
import time

TITLE = "Dered & Vidud"
TURN1 = "Dered & Vidud: Spiller 1\u00b4s tur"
TURN2 = "Dered & Vidud: Spiller 2\u00b4s tur"

pyatspi = None  # set by connect(): the module connects to the bus as it loads
game = None  # the game process started last, and its output
game_log = None
failure_notes = []  # callables that print what helps to understand a failure
processes = []  # each leads a process group of its own: the bus launcher's buses and registry go with it


def start(command, **options):
    process = subprocess.Popen(command, start_new_session=True, **options)
    processes.append(process)
    return process


@atexit.register
def stop_all():
    """Ends every process group started here, and waits until each is gone: a
    process still ending when the run's folder is removed can write into it
    again (libpulse makes its folder in XDG_RUNTIME_DIR), and leave it in /tmp."""
    def group_alive(pid):
        try:
            os.killpg(pid, 0)
            return True
        except (ProcessLookupError, PermissionError):
            return False

    for process in processes:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    for process in processes:
        deadline = time.monotonic() + 10
        while group_alive(process.pid) and time.monotonic() < deadline:
            try:
                process.poll()  # reaps the leader, which the group check would count
            except Exception:
                pass
            time.sleep(0.05)
        if group_alive(process.pid):
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def read_text(path):
    """A file's text; empty if there is no such file."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def fail(message):
    print("FAIL: " + message)
    for note in failure_notes:
        note()
    if pyatspi:
        try:
            print("the game window: %r" % (tree(),))
        except Exception as error:  # the tree may be what is broken
            print("the game window cannot be read: %s" % error)
    if game_log:
        print("--- the game's output:")
        print(read_text(game_log))
    sys.exit(1)


def pump_events():
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition, seconds=30):
    """Returns condition()'s first true value; fails after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        pump_events()
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(0.05)


def connect(work):
    """Starts the accessibility bus (its socket in `work`) and its registry; returns pyatspi."""
    global pyatspi
    os.environ["XDG_RUNTIME_DIR"] = work
    with open(os.path.join(work, "at-spi.log"), "w") as bus_log:
        start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], stdout=bus_log,
              stderr=subprocess.STDOUT)
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def bus_running():
        reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)), None,
                                  Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    wait_for("the accessibility bus", bus_running)
    import pyatspi as module  # connects to the accessibility bus as it loads
    pyatspi = module
    # A call into the game fails after 800 ms by default. The tests look for a
    # game that stops answering, not for a slow answer: a sanitizer build on a
    # loaded machine took longer at times.
    from gi.repository import Atspi
    Atspi.set_timeout(10000, 15000)

    def registry_answers():
        try:
            return pyatspi.Registry.getDesktop(0).childCount >= 0
        except Exception:
            return False

    # The registry, which the game announces itself to, is started on demand: have it
    # running before the game starts, so a slow start cannot make the game miss it.
    wait_for("the accessibility registry", registry_answers)
    return pyatspi


def start_game(path, log_path, always_on=True):
    """Starts the game, with Qt's accessibility always on unless told not to
    (False: the variable unset; a text: set to it); its output goes to log_path."""
    global game, game_log
    env = dict(os.environ)
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    if always_on:
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = always_on if isinstance(always_on, str) else "1"
    env.pop("QT_QPA_PLATFORM", None)
    game_log = log_path
    with open(log_path, "w") as log:
        game = start([path], stdout=log, stderr=subprocess.STDOUT, env=env)
    return game


def expect_clean_exit(seconds, what=""):
    """Waits for the game to end: with exit code 0 and no sanitizer report."""
    try:
        code = game.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        fail(" ".join(filter(None, ["the game is still running %d s" % seconds, what])))
    if code != 0:
        fail(" ".join(filter(None, ["exit code %d" % code, what])))
    if re.search("Sanitizer|runtime error", read_text(game_log)):
        fail("sanitizer report")


def application():
    """The accessible application of the game started last."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "dered-vidud":
            continue
        try:
            if game is not None and app.get_process_id() != game.pid:
                continue  # a game of an earlier round, not yet gone from the bus
        except Exception:
            continue
        app.clear_cache()
        return app
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def windows(role):
    app = application()
    if app is None:
        return []
    return [w for w in app if w is not None and w.getRole() == role and showing(w)]


def game_window():
    frames = windows(pyatspi.ROLE_FRAME)
    return frames[0] if frames else None


def title():
    window = game_window()
    return window.name if window else None


def role_name(node):
    """The role's name as at-spi2-core 2.46 spells it: 2.56 says "button" for a push button."""
    name = node.getRoleName()
    return "push button" if name == "button" else name


def read(node, depth=0):
    """The shown part of the tree: (depth, role name, name, node), depth first."""
    found = []
    for child in node:
        if child is None or not showing(child):
            continue
        found.append((depth, role_name(child), child.name, child))
        found.extend(read(child, depth + 1))
    return found


def shown(role_name, window=None):
    """(name, node) of the shown controls of a role, in the order a screen reader finds them."""
    window = window or game_window()
    return [(name, node) for _, role, name, node in (read(window) if window else []) if role == role_name]


def names(role_name, window=None):
    return [name for name, _ in shown(role_name, window)]


def control(role_name, name, window=None):
    for found_name, node in shown(role_name, window):
        if found_name == name:
            return node
    return None


def press(node, what):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click"):
            # Must come back at once, whatever the press opens.
            started = time.monotonic()
            action.doAction(i)
            if time.monotonic() - started > 5:
                fail("pressing " + what + " held up the caller")
            return
    fail(what + " has no press action")


def states(node):
    state = node.getState()
    return {s for s in (pyatspi.STATE_CHECKED, pyatspi.STATE_SENSITIVE, pyatspi.STATE_FOCUSABLE) if state.contains(s)}


def expect(what, got, want):
    if got != want:
        fail("%s: got %r, expected %r" % (what, got, want))


def tree():
    """(depth, role, name) of everything shown in the game window."""
    window = game_window()
    return [(depth, role, name) for depth, role, name, _ in read(window)] if window else []
