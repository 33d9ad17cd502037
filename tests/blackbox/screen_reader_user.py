"""The real program as a screen reader user drives it: through AT-SPI only
(python3-pyatspi), never a mouse or a key event.

  screen_reader_user.py alarm CLOCK_FILE
      Start Alarm Clock, the cover's Start, Pick Wav File Path, Yes,
      Alarm.wav, "7:00 am" written into the alarm-time box, Set Alarm; the
      wall clock (libfaketime's offset in CLOCK_FILE) is moved to just before
      7:00: the ring must be heard on the null sink and told to the screen
      reader, STOP / RESET ALARM must silence it and EXIT end the program.
  screen_reader_user.py alarm CLOCK_FILE notification
      The same, but the ring is stopped on the desktop's notification: at
      the checkpoint "ringing" the test that started this one answers it.
  screen_reader_user.py table
      Every window of the layout the screen chose, in the states that show
      its controls: every showing control that takes the focus has a role
      and a name, and the buttons are push buttons named by their captions.

Started by test_screen_reader.sh, which runs the program on a private X
server, session bus and accessibility bus.
"""
import array
import datetime
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# The roles that tell a screen reader nothing about what a control is.
NO_ROLE = {pyatspi.ROLE_INVALID, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_FILLER, pyatspi.ROLE_REDUNDANT_OBJECT}

# The buttons each window shows in every layout, by caption.
WELCOME_BUTTONS = ["Start Alarm Clock", "Start Clock Only"]
CLOCK_BUTTONS = ["Restart Alarm", "STOP / RESET ALARM", "Restore Alarm", "Bright", "Medium", "Dim", "EXIT"]
PANEL_BUTTONS = ["Pick Wav File Path", "Set Alarm", "Snooze", "Test Wav Sound", "About Tocsinet"]
ABOUT_BUTTONS = ["E X I T"]
DEFAULT_SOUNDS = ["Alarm.wav", "BigBen.wav", "Rooster.wav", "Cuckoo.wav", "Glass.wav", "AlarmBeep.wav",
                  "Aoogah.wav", "BuzzerX.wav", "CarHornX.wav", "Rooster2.wav"]


def pause(seconds):
    """Waits, taking in the events the program sends meanwhile."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.05)


# The names the program told screen readers of, as it renamed things:
# (role, new name).
renamed = []


def listen_to_names():
    def heard(event):
        try:
            renamed.append((event.source.getRole(), event.source.name))
        except Exception:  # the object is gone
            pass
    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    try:
        print("--- what the screen reader sees", file=sys.stderr)
        for top in windows():
            tell(top, 0)
    except Exception as error:  # the program is gone
        print(error, file=sys.stderr)
    sys.exit(1)


def tell(node, depth):
    state = node.getState()
    marks = "".join(mark for mark, s in (("F", pyatspi.STATE_FOCUSABLE), ("-", pyatspi.STATE_ENABLED))
                    if state.contains(s))
    print("%s%s %r %s" % ("  " * depth, node.getRoleName(), node.name, marks), file=sys.stderr)
    for child in node:
        if child is not None and showing(child):
            tell(child, depth + 1)


def wait_for(what, find, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the tree changes under the walk: ask again
            found = None
        if found:
            return found
        pause(0.2)
    fail("no " + what)


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Tocsinet":
            return app
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def windows():
    return [w for w in program() if w is not None and showing(w)]


def shown_window(name):
    """The shown window of that title (message boxes are alerts, not frames),
    or a window of that title made inside another (natively on Wayland the
    alarm panel lies within its clock, as a pane)."""
    for w in windows():
        if w.name == name and w.getRole() == pyatspi.ROLE_FRAME:
            return w
    for w in windows():
        for node in controls(w):
            if node.name == name and node.getRole() == pyatspi.ROLE_PANEL:
                return node
    return None


def window(name):
    return wait_for("window " + name, lambda: shown_window(name))


def controls(root):
    """Every showing control below root."""
    return pyatspi.findAllDescendants(root, showing)


def control(role, name, root=None):
    def find():
        for top in [root] if root else windows():
            for node in controls(top):
                if node.getRole() == role and node.name == name:
                    return node
        return None
    return wait_for("%s %r" % (role, name), find)


def act(node, action):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            actions.doAction(i)
            return
    fail("%r has no %s action" % (node.name, action))


def press(name, role=pyatspi.ROLE_PUSH_BUTTON, root=None):
    node = control(role, name, root)
    wait_for(name + " enabled", lambda: node.getState().contains(pyatspi.STATE_ENABLED))
    act(node, "Toggle" if role in (pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX) else "Press")


def answer_boxes_until(name):
    """Presses OK on each message box that comes before the window `name`
    (the screen saver, a laptop that cannot wake)."""
    def answered():
        found = shown_window(name)
        if found:
            return found
        for w in windows():
            if w.getRole() == pyatspi.ROLE_ALERT:
                press("OK", root=w)
                pause(0.5)
        return None
    return wait_for("window " + name, answered, 30)


def check_table(top, buttons):
    """Every showing control of `top` that takes the focus has a role and a
    name; each caption in `buttons` is a push button of that name."""
    problems = []
    for node in controls(top):
        if not node.getState().contains(pyatspi.STATE_FOCUSABLE):
            continue
        if node.getRole() in NO_ROLE or not node.name.strip():
            problems.append("%s %r (%s)" % (node.getRoleName(), node.name, node.description))
    names = {(node.getRole(), node.name) for node in controls(top)}
    for caption in buttons:
        if (pyatspi.ROLE_PUSH_BUTTON, caption) not in names:
            problems.append("no push button %r" % caption)
    if problems:
        fail("in %r: %s" % (top.name, "; ".join(problems)))
    print("%s: %d controls, every one named" % (top.name, len(controls(top))))


def set_clock(clock_file, hhmmss):
    """libfaketime's offset: the wall clock shows hhmmss today from now on."""
    wanted = datetime.datetime.combine(datetime.date.today(), datetime.time.fromisoformat(hhmmss))
    with open(clock_file, "w") as f:
        f.write("%+d\n" % round(wanted.timestamp() - time.time()))


def loudness(seconds, step=0.25):
    """The loudest sample on the null sink in each step of the next seconds, 0 to 1."""
    rate = 48000
    # Into a file, which never makes parec wait: from a pipe read only at the
    # end, parec would keep what it records in memory, and how much of it
    # reached the pipe before it quit would be left to chance.
    with tempfile.TemporaryFile() as heard:
        rec = subprocess.Popen(["parec", "-d", "nullsink.monitor", "--raw", "--format=s16le", "--rate=%d" % rate,
                                "--channels=2", "--latency-msec=50"], stdout=heard)
        pause(seconds)
        rec.terminate()
        rec.wait()
        heard.seek(0)
        data = heard.read()
    samples = array.array("h", data[: len(data) // 2 * 2])
    per_step = int(rate * 2 * step)
    return [max((abs(s) for s in samples[i:i + per_step]), default=0) / 32768
            for i in range(0, len(samples), per_step)]


def peak(seconds):
    """The loudest sample on the null sink over the next seconds, 0 to 1."""
    return max(loudness(seconds), default=0)


def sound_server_state():
    """What the sound server plays now, for a failure's report."""
    listing = subprocess.run(["pactl", "list", "sink-inputs"], capture_output=True, text=True).stdout
    return [line.strip() for line in listing.splitlines()
            if line.strip().startswith(("Sink Input", "Corked", "Mute", "Volume", "Sample", "Sink:"))]


def checkpoint(name, *values):
    """Where the test that started this one asks for it (TOCSINET_CHECKPOINT
    names a file), tells it that the program is at `name`, with values, and
    waits until it has looked through the compositor's eyes and removed the
    file."""
    path = os.environ.get("TOCSINET_CHECKPOINT")
    if not path:
        return
    with open(path + ".new", "w") as f:
        f.write(" ".join([name] + [str(v) for v in values]) + "\n")
    os.rename(path + ".new", path)
    wait_for("the check at " + name, lambda: not os.path.exists(path), 60)


def resolution_shown():
    """The screen resolution the welcome window shows, "1024x768"."""
    def find():
        for node in controls(window("Tocsinet Welcome")):
            if node.getRole() == pyatspi.ROLE_TEXT and node.name == "Screen Resolution":
                shown = node.queryText().getText(0, -1)
                if re.fullmatch(r"\d+ x \d+", shown):
                    return shown.replace(" ", "")
        return None
    return wait_for("the screen resolution", find)


def alarm(clock_file, stop_on_notification=False):
    listen_to_names()
    checkpoint("welcome-shown", resolution_shown())
    press("Start Alarm Clock")
    # The panel comes in front of the clock (natively on Wayland: is seen at
    # all) at the cover's Start.
    press("Start", root=answer_boxes_until("Tocsinet"))
    panel = window("Alarm Clock")
    place = panel.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    checkpoint("panel-shown", place.x, place.y, place.width, place.height)
    press("Pick Wav File Path", root=panel)
    question = wait_for("the default-sounds question",
                        lambda: next((w for w in windows() if w.getRole() == pyatspi.ROLE_ALERT), None))
    checkpoint("question-shown")
    press("Yes", root=question)
    press("Alarm.wav", pyatspi.ROLE_RADIO_BUTTON, panel)
    box = control(pyatspi.ROLE_TEXT, "Alarm Time", panel)
    box.queryEditableText().setTextContents("7:00 am")
    press("Set Alarm", root=panel)
    control(pyatspi.ROLE_LABEL, "Alarm Is Activated", panel)
    print("armed at 7:00 am")

    for _ in range(10):  # Set Alarm's confirmation sound ends
        p = peak(1)
        if p < 0.01:
            break
    if p >= 0.01:
        fail("sound long after arming, before the alarm time (peak %.3f)" % p)
    # Heard from the ring at 7:00:00 on, within a second or two; listened to
    # longer, to tell a late ring from none.
    set_clock(clock_file, "06:59:57")
    steps = loudness(12)
    heard = next((i * 0.25 for i, p in enumerate(steps) if p > 0.05), None)
    print("peak heard from 6:59:57 to past 7:00:08: %.3f" % max(steps, default=0))
    if heard is None:
        fail("the alarm was not heard (the sound server plays: %r)" % sound_server_state())
    print("first heard %.2f s after 6:59:57" % heard)
    if heard > 5.5:
        fail("the alarm was heard late: %.2f s after 6:59:57" % heard)
    wait_for("the ring told on the panel's name", lambda: panel.name == "WAKE UP! - Alarm Clock", 5)
    clock = window("Tocsinet")
    control(pyatspi.ROLE_LABEL, "7:00 AM", clock)
    print("the screen reader sees %r and the clock reads 7:00 AM" % panel.name)
    # Told as they changed: the ring on the panel, and the clock once for
    # each minute it showed, never twice the same.
    if (panel.getRole(), "WAKE UP! - Alarm Clock") not in renamed:
        fail("the ring was not told: %r" % renamed)
    clock_names = [name for role, name in renamed if role == pyatspi.ROLE_LABEL and name.endswith(" AM")]
    if "7:00 AM" not in clock_names or any(a == b for a, b in zip(clock_names, clock_names[1:])):
        fail("the clock was not told once a minute: %r" % clock_names)
    print("told to the screen reader: %r" % clock_names)

    if stop_on_notification:
        checkpoint("ringing")
    else:
        press("STOP / RESET ALARM", root=clock)
    pause(0.5)
    p = peak(2)
    print("peak heard after STOP / RESET ALARM: %.3f" % p)
    if p >= 0.01:
        fail("sound after STOP / RESET ALARM")
    press("EXIT", root=clock)
    print("PASS: armed through AT-SPI, rang at 7:00, silent after STOP / RESET ALARM")


def table():
    welcome = window("Tocsinet Welcome")
    check_table(welcome, WELCOME_BUTTONS)
    press("Start Alarm Clock", root=welcome)
    clock = answer_boxes_until("Tocsinet")
    check_table(clock, CLOCK_BUTTONS)
    press("Start", root=clock)
    panel = window("Alarm Clock")
    check_table(panel, PANEL_BUTTONS)
    press("Pick Wav File Path", root=panel)
    question = wait_for("the default-sounds question",
                        lambda: next((w for w in windows() if w.getRole() == pyatspi.ROLE_ALERT), None))
    check_table(question, ["Yes", "No"])
    press("Yes", root=question)
    control(pyatspi.ROLE_RADIO_BUTTON, "Alarm.wav", panel)
    check_table(panel, ["Test " + sound for sound in DEFAULT_SOUNDS])
    press("About Tocsinet", root=panel)
    check_table(window("About Tocsinet"), ABOUT_BUTTONS)
    print("PASS: every control that takes the focus has a role and a name")


if __name__ == "__main__":
    if sys.argv[1] == "alarm":
        alarm(sys.argv[2], sys.argv[3:] == ["notification"])
    else:
        table()
