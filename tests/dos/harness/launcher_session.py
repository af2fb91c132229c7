"""Steps of a player at TESSMORA's screens, each waiting for the
screen to answer rather than for a fixed time."""

import collections
import time

from PIL import ImageChops

from . import launcher_screens as shown
from .best_list_records import PLACES
from . import screen_text
from .mouse_pointer import HOST_BOTTOM, HOST_RIGHT, NAME_ENTRY_WINDOW, arrow_position, \
    host_position
from .player import Button, Point
from .pointer_steering import steer_pointer

# The launcher pauses 0.2 s (up to 0.255 s on the BIOS clock) after each
# input before it polls again.
PAUSE_OVER = 0.35
# Pressed while the launcher polls, a button held this long is seen once:
# the next poll comes only after the pause.
SHORT_HOLD = 0.1
# An input that changes nothing may be taken more than once; held this
# long it is surely taken.
LONG_HOLD = 0.6
# How long an ignored input is given to show an effect it must not have.
SETTLE = 0.5
# How long a press or a click is given to show its effect.
ANSWER_TIME = 5
# A machine this slow takes seconds from the launcher's start to its first
# graphics screen.
SLOW_CYCLES = "fixed 100"
# Run before the launcher, it holds each switch to the graphics screen for
# half a second: the text screen of the hand-over, which the launcher
# leaves as soon as it has searched the window, stands long enough then for
# grabs of the window to catch it.
HOLD_TEXT_SCREEN = "HOLDMODE.COM"
GRAPHICS_HEIGHT = 480
GRAPHICS_CELL, _ = screen_text.LAYOUTS[(640, GRAPHICS_HEIGHT)]
# The indicator is written a character at a time: the last grabs before
# the graphics screen show it whole.
KEPT_GRABS = 8


def wait_for_text_screen(session, texts, timeout=20):
    """The text screen with every (row, text) on it, which is up only while
    the score window is read (and HOLD_TEXT_SCREEN's half second after
    that). The window is grabbed as fast as it can be
    until the graphics screen comes; the grabs that differ from the one
    before and have something on each of the rows are kept, and decoded
    only then, newest first, so that no decoding holds up the grabbing.
    The texts are looked for together: DOSBox draws a frame's rows as the
    emulated beam passes them, so a frame may show a lower row written
    last and not yet an upper one written just before."""
    kept = collections.deque(maxlen=KEPT_GRABS)
    deadline = time.monotonic() + timeout
    while True:
        if time.monotonic() > deadline:
            raise AssertionError(f"no graphics screen within {timeout} s")
        image = session.grab()
        if image.height == GRAPHICS_HEIGHT:
            break
        rows = [image.crop((0, (row - 1) * screen_text.CELL_HEIGHT, image.width,
                            row * screen_text.CELL_HEIGHT)) for row, _ in texts]
        if all(row.getbbox() for row in rows) and (
                not kept or ImageChops.difference(kept[-1], image).getbbox()):
            kept.append(image)
    for image in reversed(kept):
        screen = session.screen(image)
        if all(text in screen.row_bytes(row) for row, text in texts):
            return screen
    session.screen(image)
    raise AssertionError(f"the graphics screen came before {texts} were seen")


def name_line(name):
    return shown.NAME_LABEL + name[:shown.SHOWN_NAME].ljust(shown.SHOWN_NAME)


def wait_for_name(session, name, timeout=5):
    return session.wait_for(name_line(name), row=shown.NAME_ROW, timeout=timeout)


def wait_for_arrow(session, expected, timeout=3):
    deadline = time.monotonic() + timeout
    while (found := arrow_position(session.screenshot())) != expected:
        assert time.monotonic() < deadline, f"the arrow stands at {found}, not at {expected}"


def move_pointer(session, host_x, host_y, expected):
    """Moves the host pointer and waits until the arrow stands at the
    expected pixel; steers the arrow there on an engine whose mouse moves
    by relative steps."""
    if session.relative_mouse:
        steer_pointer(session, host_x, host_y, expected)
        return
    # By way of a neighbouring pixel: DOSBox places its pointer only on a
    # motion, and the host pointer may already stand at the target.
    session.perform([Point(host_x - 1 if host_x else 1, host_y), Point(host_x, host_y)])
    wait_for_arrow(session, expected)


def park_pointer(session, window):
    """Moves the arrow to the window's bottom-right corner, right of the
    letter panel and below the list."""
    _, _, right, bottom = window
    move_pointer(session, HOST_RIGHT, HOST_BOTTOM, (right, bottom))


def wait_for_name_entry(session):
    session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=20)
    park_pointer(session, NAME_ENTRY_WINDOW)
    return wait_for_name(session, b"")


def type_name(session, name, typed=0):
    """Types the name key by key from its first untyped character, each
    shown on the name line before the next is typed; a character the
    keyboard layout has no key for is clicked on the letter panel."""
    screen = None
    for length in range(typed + 1, len(name) + 1):
        code = name[length - 1]
        key = session.layout.key_for(code)
        if key is None:
            pick(session, *panel_point(code), name[:length])
        else:
            session.key(key)
        screen = wait_for_name(session, name[:length])
    return screen


def panel_point(code):
    """The pixel in the middle of the character on the letter panel."""
    row, column = shown.panel_cell(code)
    width, height = GRAPHICS_CELL, screen_text.CELL_HEIGHT
    return (column - 1) * width + width // 2, (row - 1) * height + height // 2


def edit_name(session, key, name):
    session.key(key)
    return wait_for_name(session, name)


def point_at(session, x, y, window):
    move_pointer(session, *host_position(x, y, window), (x, y))


def click_at(session, x, y, window, hold=SHORT_HOLD, button=Button.LEFT):
    point_at(session, x, y, window)
    time.sleep(PAUSE_OVER)
    session.hold(hold, button)


def press_until(session, x, y, window, answered, button=Button.LEFT):
    """A button pressed on the pixel and held until answered() finds its
    effect, for the replay question, which looks at the buttons as they
    stand rather than at the presses the driver counts. DOSBox reads the
    host's events once an emulated millisecond: when the host keeps it
    from running for longer than a short hold, it reads press and release
    at once, and a program that polls never sees the button down. Held
    until the program has answered, the button is seen however late the
    engine runs, and is let go before the next screen could take it."""
    point_at(session, x, y, window)
    session.press(button)
    deadline = time.monotonic() + ANSWER_TIME
    while not answered():
        if time.monotonic() > deadline:
            session.release(button)
            raise AssertionError(f"a press at ({x}, {y}) had no effect within {ANSWER_TIME} s")
        time.sleep(0.05)
    # A machine that has ended has no button left to let go.
    if session.running():
        session.release(button)


def pick(session, x, y, name, button=Button.LEFT):
    """A click on the letter panel after which the name line shows the
    name. The name entry takes the presses the driver counts, which a
    click leaves however briefly the engine sees the button down, and
    polls for them without a pause: one click as soon as the arrow stands
    there, and a wait for its letter."""
    point_at(session, x, y, NAME_ENTRY_WINDOW)
    session.hold(SHORT_HOLD, button)
    return wait_for_name(session, name, timeout=ANSWER_TIME)


# The box's bottom line is drawn last.
REPLAY_BOTTOM_ROW = shown.REPLAY_TOP_ROW + len(shown.REPLAY_BOX) - 1


def replay_box_shown(session):
    return shown.REPLAY_BOX[-1] in session.screen().row_bytes(REPLAY_BOTTOM_ROW)


def wait_for_replay_box(session, timeout=10):
    """The screen with the replay question under the list, from a frame
    drawn after the box came (wait_for): one drawn while the list came can
    show the box, drawn last, below rows of the screen before it."""
    return session.wait_for(shown.REPLAY_BOX[-1], row=REPLAY_BOTTOM_ROW, timeout=timeout)


def enter_first_place(session, name, records):
    """Types the name for a score that takes the first place and ends the
    entry; returns the list screen and the records it shows."""
    wait_for_name_entry(session)
    type_name(session, name)
    session.key("enter")
    screen = wait_for_replay_box(session)
    new = shown.list_record(screen, 1)
    assert new.startswith(name.ljust(18) + b" "), new
    records = [new] + records[:PLACES - 1]
    shown.expect_list(screen, records, rank=1)
    return screen, records


def report_bytes(path):
    """A report's bytes as the disk shows them now; None while it is
    missing, as it is for a moment where a game rewrites it through a copy
    (a disk image read between its renames)."""
    try:
        return path.read_bytes()
    except FileNotFoundError:
        return None


def read_report(path):
    """name=value lines in decimal, as the game and its stand-ins write
    their memory reports."""
    values = {}
    for line in path.read_text().splitlines():
        name, _, value = line.partition("=")
        values[name] = int(value)
    return values
