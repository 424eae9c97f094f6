"""Plays one game by keyboard while Orca listens, and checks what it says.

Run inside a fresh D-Bus session on a display with a window manager: starts
the accessibility bus, speech-dispatcher with an output module that writes
each text it is given to a file, Orca with its debug log, and the game; then
presses the keys a blind player would and, after each one, waits until
Orca's log shows the expected texts sent to speech. At the points where a
braille display can go stale, it also checks the line Orca's braille shows
once its passing messages are over (32 cells, as without a display). Every
wait is for a line in a log, with a generous time limit.

With "late", the game starts first, with the session's accessibility switched
off and nothing asking Qt for it, and Orca is started once the choice shows,
as a player who turns the screen reader on after opening the game.
Usage: orca_speech.py GAME WORKDIR [late]
"""
import functools
import os
import re
import subprocess
import sys
import time

import atspi_game as ag
from atspi_game import fail, read_text as read

GAME, WORK = sys.argv[1], sys.argv[2]
LATE = sys.argv[3:] == ["late"]
P1 = "Spiller 1\u00b4s brik, Mosse Tut"
P2 = "Spiller 2\u00b4s brik, Pille Sk\u00e6vhue"
TURN1 = "Spiller 1\u00b4s tur"
TURN2 = "Spiller 2\u00b4s tur"
SELECTED = re.compile("(?<!not )selected radio button")  # as Orca says a radio button's state
NOT_SELECTED = "not selected radio button"
OK_BUTTON = re.compile("OK (push )?button")  # Orca 43 says "push button", Orca 48 "button"

orca_log = os.path.join(WORK, "orca.log")
spoken_file = os.path.join(WORK, "spoken.txt")  # what reached the synthesizer
game_log = os.path.join(WORK, "game.log")
wait_for = functools.partial(ag.wait_for, seconds=60)


def start(command, log_name):
    """Starts a process of the session, its output in WORK/log_name."""
    with open(os.path.join(WORK, log_name), "w") as log:
        return ag.start(command, stdout=log, stderr=subprocess.STDOUT)


def tell_what_was_said():
    print("--- Orca sent to speech:")
    for line in utterances():
        print("  " + line)
    print("--- Orca's braille lines (line | cells):")
    for line, cells in braille():
        print("  %s | %s" % (line, cells))
    print("--- the synthesizer was given:")
    print(read(spoken_file))


ag.failure_notes.append(tell_what_was_said)


# Everything the session starts keeps its files in this run's directory: no
# settings of the user running the test are read or changed.
home = os.path.join(WORK, "home")
os.makedirs(home)
os.environ.update(HOME=home, XDG_RUNTIME_DIR=WORK, XDG_CONFIG_HOME=os.path.join(home, "config"),
                  XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"))
os.environ.pop("QT_QPA_PLATFORM", None)
start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi.log")

# speech-dispatcher with one output module, which appends every text it is
# given, after the symbols have been spelled out at Orca's punctuation level, to
# a file. Its audio goes nowhere.
config = os.path.join(WORK, "speechd")
os.makedirs(os.path.join(config, "modules"))
with open(os.path.join(config, "speechd.conf"), "w") as f:
    f.write('LogDir "%s"\n' % WORK)
    f.write('AudioOutputMethod "alsa"\n')
    for dictionary in ("gender-neutral", "font-variants", "symbols", "emojis", "orca", "orca-chars"):
        f.write('SymbolsPreprocFile "%s.dic"\n' % dictionary)
    f.write('SymbolsPreproc "char"\n')
    f.write('AddModule "textfile" "sd_generic" "textfile.conf"\nDefaultModule textfile\n')
with open(os.path.join(config, "modules", "textfile.conf"), "w") as f:
    f.write('GenericExecuteSynth "printf \'%%s\\\\n\' \\\'$DATA\\\' >> %s"\n' % spoken_file)
    f.write('GenericLanguage "en" "en" "utf-8"\nAddVoice "en" "MALE1" "text"\n')
with open(os.path.join(home, ".asoundrc"), "w") as f:
    f.write("pcm.!default { type null }\n")
speech_socket = os.path.join(WORK, "speechd.sock")
start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
       "--communication-method", "unix_socket", "--socket-path", speech_socket], "speechd.log")
wait_for("speech-dispatcher", lambda: os.path.exists(speech_socket))
os.environ["SPEECHD_ADDRESS"] = "unix_socket:" + speech_socket

# Orca's launcher refuses to start while another Orca of the same user runs (a
# developer's own, or another test's), and its debug log is written in blocks.
# A copy of it runs beside others, under a name of its own, and writes each
# line as it comes.
with open("/usr/bin/orca", encoding="utf-8") as f:
    launcher = f.read()
changes = [("setProcessName('orca')", "setProcessName('orca-dv-test')"),
           ("    if otherOrcas():", "    if False:"),
           ("open(args.debug_file, 'w')", "open(args.debug_file, 'w', buffering=1)")]
for old, new in changes:
    if old not in launcher:
        fail("Orca's launcher has changed: %r is not in /usr/bin/orca" % old)
    launcher = launcher.replace(old, new)
orca_launcher = os.path.join(WORK, "orca")
with open(orca_launcher, "w", encoding="utf-8") as f:
    f.write(launcher)

# "SPEECH OUTPUT: 'text'" and the voice, as a dict ({'established': False}) or a list of one.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:\[?\{.*\}\]?)?$")


def utterances():
    """Everything Orca has sent to speech so far, in order, key echo included."""
    found = []
    for line in read(orca_log).splitlines():
        match = SPEECH.search(line)
        if match:
            found.append(match.group(1))
    return found


# "BRAILLE LINE:  'text'" for each line Orca puts on the display, and
# "VISIBLE:  'text', cursor=N" for the part of it that the cells show.
BRAILLE = re.compile(r"BRAILLE LINE:  '(.*)'$")
VISIBLE = re.compile(r"VISIBLE:  '(.*)', cursor=-?\d+$")


def braille():
    """Every (line, shown part) Orca has put on its braille display so far."""
    found = []
    for text in read(orca_log).splitlines():
        if BRAILLE.search(text):
            found.append([BRAILLE.search(text).group(1), ""])
        elif VISIBLE.search(text) and found:
            found[-1][1] = VISIBLE.search(text).group(1)
    return found


# A line built for a control has its role after its name (Orca 48 puts the
# description after that); a passing message has none.
CONTROL_LINE = re.compile(r" ((push )?button|radio button|alert)( |$)")


def resting_line():
    """The line the display goes back to after a passing message: the last one
    built for the control with the focus."""
    built = [line for line in braille() if CONTROL_LINE.search(line[0])]
    return built[-1] if built else ["", ""]


resting = None  # (step, the control's text, its window's title, how the cells begin)


def expect_braille(control, window=None, begins=None):
    """Waits until the display rests on the line of the focused control that
    holds `control` (its name, before its role) and `window` as the title of
    its window, and whose cells begin with `begins`; the next key checks that
    it still rests there. Orca 43 shows the window and the application before
    the control, and pans the cells to the control; Orca 48 shows no window and
    starts the cells with the panel around the control: there only the line is
    checked."""
    global resting
    step = steps[-1][0] if steps else "the start"
    resting = (step, control, window, begins)
    wait_for("%s: the braille line of %r" % (step, control), braille_rests_on_truth)


def braille_rests_on_truth():
    line, cells = resting_line()
    _, control, window, begins = resting
    if not re.search(re.escape(control) + CONTROL_LINE.pattern, line):
        return False
    shows_window = line.startswith("dered-vidud application ")
    if shows_window and window and " %s frame " % window not in line:
        return False
    return not (shows_window and begins and not cells.startswith(begins))


def check_resting_line():
    global resting
    if resting and not braille_rests_on_truth():
        fail("%s: the braille display rests on %r, which does not hold %r" % (resting[0], resting_line(), resting[1:]))
    resting = None


def start_orca():
    start(["/usr/bin/python3", orca_launcher, "--debug-file=" + orca_log], "orca.out")
    wait_for("Orca to start speaking", lambda: any("Screen reader on" in u for u in utterances()))


def wait_for_choice_screen():
    """Waits, without asking the accessibility bus, until the first round button shows on black."""
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Dered & Vidud$"], check=True,
                            capture_output=True, text=True).stdout.split()[0]

    def choice_shows():
        pixel = subprocess.run([os.environ["DV_PIXEL"], window, "86", "296"], capture_output=True, text=True)
        return pixel.returncode == 0 and sum(map(int, pixel.stdout.split())) >= 600
    wait_for("the choice screen", choice_shows)


if LATE:
    game = ag.start_game(GAME, game_log, always_on=False)
    wait_for_choice_screen()
    start_orca()
    # Orca 48 registers what it listens for after it has said it is on, and the
    # game's accessibility bridge learns of it a moment later: a key pressed
    # before then goes unheard. The blinking "Player 1" reaching Orca shows that
    # the game's events do.
    wait_for("the game's events to reach Orca",
             lambda: re.search(r"EVENT MANAGER: object:state-changed:showing for .*Player 1", read(orca_log)))
else:
    start_orca()
    game = ag.start_game(GAME, game_log)


def find(text, phrase, start):
    """Where a phrase (a text, or a pattern) ends in text, found from start; None if not there."""
    if isinstance(phrase, re.Pattern):
        match = phrase.search(text, start)
        return match.end() if match else None
    at = text.find(phrase, start)
    return None if at < 0 else at + len(phrase)


steps = []  # (what was done, where its speech begins in utterances())


def expect_speech(step, phrases, since, seconds=60, in_order=True):
    """Waits until Orca has said each phrase, in this order (or in any, if not
    in_order), after the first `since` utterances; returns where the last one
    was said, plus one."""
    steps.append((step, since))

    def heard():
        # Orca 43 speaks an object's name, role and state as separate
        # utterances, Orca 48 as one: the phrases are looked for in order in
        # everything said, one utterance a line.
        said = "\n".join(utterances()[since:])
        at = 0
        for phrase in phrases:
            end = find(said, phrase, at if in_order else 0)
            if end is None:
                return None
            at = max(at, end) if not in_order else end
        return since + said.count("\n", 0, at) + 1
    deadline = time.monotonic() + seconds
    while True:
        end = heard()
        if end is not None:
            return end
        if game.poll() is not None:
            fail("%s: the game ended with exit code %d" % (step, game.returncode))
        if time.monotonic() > deadline:
            fail("%s: Orca did not say %r; it said %r" % (step, phrases, utterances()[since:]))
        time.sleep(0.05)


def key(name, *phrases, in_order=True):
    """Presses a key and waits for Orca to say the phrases."""
    check_resting_line()
    since = len(utterances())
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
    expect_speech("after %s" % name, phrases, since, in_order=in_order)


if LATE:
    # Orca started on the choice: the next key is heard, where it leads and what it did.
    key("Right", "Player 1, V\u00e6lg din brik", "Pille Sk\u00e6vhue", SELECTED)
else:
    # The loading screen is heard as the window opens, then the choice as it
    # appears, with the focus on the first character: no Tab is needed to begin.
    loaded = expect_speech("the loading screen", ["Dered & Vidud", "Loading"], 0)
    expect_speech("the choice", ["Player 1, V\u00e6lg din brik", "Mosse Tut", NOT_SELECTED], loaded)
    key("Right", "Pille Sk\u00e6vhue", SELECTED)

# Player 1: the arrows choose, Shift+Tab reaches OK, Enter presses it.
key("Left", "Mosse Tut", SELECTED)
# Enter on a round button changes nothing, and says so.
key("Return", "Mosse Tut, allerede valgt")
key("shift+Tab", OK_BUTTON)
# Player 2 chooses now, and the focus is back on the first free character,
# named after the character player 1 has taken.
TAKEN = ". Mosse Tut, ikke til r\u00e5dighed"
key("Return", "Player 2, V\u00e6lg din brik", "Pille Sk\u00e6vhue" + TAKEN, NOT_SELECTED)
expect_braille("Pille Sk\u00e6vhue" + TAKEN, begins="& y Pille Sk\u00e6vhue")
# Round from the first to the last and back, past player 1's character, which is named after the one reached.
key("Left", "Kvik Gedden" + TAKEN, SELECTED)
key("Right", "Pille Sk\u00e6vhue" + TAKEN, SELECTED)
key("shift+Tab", OK_BUTTON)
# The board, whose turn it is, and the focus on its first square (Orca 43 says
# the turn first, Orca 48 the square).
key("space", TURN1, "Felt 1, tom", in_order=False)

# Each action's result, then whose turn it is; a key that changes nothing says why.
key("space", "Felt 1, " + P1, TURN2)
# Once the messages have passed, the display shows the square as it is now, in the window of the new turn.
expect_braille("Felt 1, " + P1, window="Dered & Vidud: " + TURN2, begins="Felt 1, " + P1[:20])
key("space", "Felt 1, " + P1 + ", optaget")
key("Down", "Felt 4, tom")
key("Return", "Felt 4, " + P2, TURN1)
expect_braille("Felt 4, " + P2, window="Dered & Vidud: " + TURN1)
key("Up", "Felt 1, " + P1)
key("Right", "Felt 2, tom")
key("Right", "Felt 3, tom")
key("space", "Felt 3, " + P1, TURN2)
key("Down", "Felt 6, tom")
key("Left", "Felt 5, tom")
key("space", "Felt 5, " + P2, TURN1)
key("Down", "Felt 8, tom")
key("space", "Felt 8, " + P1, TURN2)
key("Up", "Felt 5, " + P2)
key("Right", "Felt 6, tom")
# The sixth piece: the moving begins, said once.
key("space", "Felt 6, " + P2, TURN1, "Alle brikker er sat. Flyt en af dine brikker.")
# Orca's flat review reads the board from its top row. It reads the states of
# every object of the window as it goes, the hidden winner's label too, and
# keeps them: the label must later be reported visible, not only showing.
key("Insert+KP_Home", "Felt 1, " + P1)
key("KP_Subtract", "Leaving flat review")
key("Down", "Felt 9, tom")
key("space", "Felt 9, tom, tag f\u00f8rst en af dine egne brikker op")
# Player 1 tries player 2's piece: the message box, heard once; Enter closes it
# and the focus is back on the square.
key("Up", "Felt 6, " + P2)
key("space", "alert", re.compile("OK. Dette er ikke din! (push )?button"))
expect_braille("OK. Dette er ikke din!")
key("Return", "Felt 6, " + P2)
# A lift, the same piece again, then a move that makes no line: player 2 wins
# with the line left from the setting down.
key("Down", "Felt 9, tom")
key("Left", "Felt 8, " + P1)
key("space", "Felt 8, " + P1 + ", i h\u00e5nden")
expect_braille("Felt 8, " + P1 + ", i h\u00e5nden")
key("space", "Felt 8, " + P1 + ", i h\u00e5nden, s\u00e6t den p\u00e5 et tomt felt")
key("Left", "Felt 7, tom")
# "OK" takes the focus, named with who won and the line, which a braille
# display shows too, and the winning move after it.
WON = "OK. Spiller 2 vinder! Tre p\u00e5 stribe: felt 4, 5 og 6."
key("space", WON, "button", "Felt 7, " + P1 + ".")
expect_braille(WON, begins="OK. Spiller 2 vinder!")
# Orca's flat review (Insert+KP_Home: the top line, KP_Page_Up: the next one)
# reads the finished board and, below its top row, the winner.
key("Insert+KP_Home", "Felt 1, " + P1)
key("KP_Page_Up", "Spiller 2 vinder!")
key("KP_Subtract", "Leaving flat review")
# Tab has nowhere to go on the end screen, and says so.
key("Tab", "Spillet er slut. Enter lukker det.")
# The end screen's OK ends the game.
subprocess.run(["xdotool", "key", "--clearmodifiers", "Return"], check=True)
ag.expect_clean_exit(60)

# Nothing was said twice for one key, nor twice in a row across keys (a late
# repeat may come only after the next key). Orca's echo of the keys pressed is
# left out: Orca 43 says "space ", Orca 48 "space"; "dash" is Orca 43's keypad
# minus, "insert" Orca 48's; arrows are not echoed.
KEY_ECHOES = {"space", "return", "tab", "left shift", "insert", "dash"}
said = utterances()
for (step, begin), (_, end) in zip(steps, steps[1:] + [(None, len(said))]):
    texts = [u for u in said[begin:end] if u.strip() not in KEY_ECHOES]
    twice = sorted({u for u in texts if texts.count(u) > 1})
    if twice:
        fail("%s: said twice: %r" % (step, twice))
spoken = [u for u in said if u.strip() not in KEY_ECHOES]
for earlier, later in zip(spoken, spoken[1:]):
    if earlier == later:
        fail("said twice in a row: %r" % earlier)

# The synthesizer got the square names without a spelled-out colon, and the winner.
synthesized = read(spoken_file)
if re.search(r"Felt \d colon", synthesized):
    fail("a square's name reached the synthesizer with 'colon' in it")
wait_for("the winner to reach the synthesizer", lambda: "Spiller 2 vinder" in read(spoken_file))
print("orca speech: a whole game by keyboard, every step heard")
