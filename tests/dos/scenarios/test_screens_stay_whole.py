"""The screens stay whole: the pointer driven without pause over every
screen TESSMORA draws (the letter panel, the name line as it is typed, the
list and the replay box), for several cycles, leaves each of them pixel
for pixel as a run with the mouse standing still does, the arrow's box
excepted; and the letter panel is drawn alike in every cycle, also when
the game ends at once and the graphics screen comes back right after the
text screen (DOSBox's display follows a change of mode only some 50 ms
later). The mouse driver draws its arrow into the same video memory as
the launcher, from its interrupt or, in DOSBox, from the emulator's own
event handling between any two instructions."""

import random
import threading

import pytest
from PIL import Image, ImageChops, ImageDraw

from harness import launcher_screens as shown
from harness.best_list_records import PLACES
from harness.launcher_session import park_pointer, type_name, wait_for_replay_box
from harness.mouse_pointer import HOST_BOTTOM, HOST_RIGHT, NAME_ENTRY_WINDOW, REPLAY_WINDOW, \
    arrow_position
from harness.player import Point
from harness import screen_text

CYCLES = 4
MOVING_CYCLES = "fixed 3000"
NAME = b"Maus"
# Wide enough for the arrow, which the driver draws 16 by 16 pixels.
ARROW_BOX = 16
CELL_WIDTH = 8
# Where the time of day stands in a record: hh:mm after the name and the date.
TIME_IN_RECORD = 18 + 1 + 8 + 1
TIME = len(b"hh:mm")
MOVES_AT_ONCE = 40


class Mover:
    """Moves the host pointer to random places over the window, without
    pause, until it is held; held, it stands where it was put. The places
    lie below the top quarter of the window, where the list, its title
    line and the replay box are drawn, and, within the name entry's
    pointer window, over the panel."""

    def __init__(self, session):
        self.session = session
        self.running = threading.Event()
        self.idle = threading.Event()
        self.stopped = False
        self.places = random.Random(18)
        self.thread = threading.Thread(target=self.move, daemon=True)
        self.thread.start()

    def move(self):
        while not self.stopped:
            if not self.running.wait(0.05):
                continue
            self.idle.clear()
            self.session.perform([Point(self.places.randint(0, HOST_RIGHT),
                                        self.places.randint(HOST_BOTTOM // 4, HOST_BOTTOM))
                                  for _ in range(MOVES_AT_ONCE)])
            self.idle.set()

    def go(self):
        self.running.set()

    def hold(self):
        self.running.clear()
        self.idle.wait()

    def stop(self):
        self.hold()
        self.stopped = True
        self.thread.join()


def grab(session, window, mover):
    """The screen with the arrow standing still: with the mouse moving, it is
    parked at the window's bottom-right corner, away from every text. Taken
    from a frame drawn after the one that showed the arrow there, which may
    still show it at its last place in the rows above as well."""
    if mover is not None:
        mover.hold()
        park_pointer(session, window)
    path = session.later_screenshot()
    if mover is not None:
        mover.go()
    return path


def play(session, mover):
    """The screens of each cycle: the panel, the typed name, the list with
    the replay box."""
    screens = []
    if mover is not None:
        mover.go()
    for cycle in range(CYCLES):
        session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=30)
        panel = grab(session, NAME_ENTRY_WINDOW, mover)
        type_name(session, NAME)
        name = grab(session, NAME_ENTRY_WINDOW, mover)
        session.key("enter")
        wait_for_replay_box(session, timeout=20)
        screens.append((panel, name, grab(session, REPLAY_WINDOW, mover)))
        session.key("j" if cycle < CYCLES - 1 else "n")
    session.wait_for_exit()
    return screens


def cells(first_row, first_column, last_row, last_column):
    """The pixel box of a block of text cells of the graphics screen."""
    return ((first_column - 1) * CELL_WIDTH, (first_row - 1) * screen_text.CELL_HEIGHT,
            last_column * CELL_WIDTH - 1, last_row * screen_text.CELL_HEIGHT - 1)


def expect_same(what, first, second, also_apart=()):
    """The two screens alike outside the boxes of the arrows they show and
    the given boxes."""
    images = [Image.open(path).convert("RGB") for path in (first, second)]
    boxes = [(x, y, x + ARROW_BOX - 1, y + ARROW_BOX - 1)
             for x, y in filter(None, (arrow_position(path) for path in (first, second)))]
    for image in images:
        draw = ImageDraw.Draw(image)
        for box in [*boxes, *also_apart]:
            draw.rectangle(box, fill=(0, 0, 0))
    difference = ImageChops.difference(*images).getbbox()
    assert difference is None, f"{what}: {first.name} and {second.name} differ in {difference}"


@pytest.mark.only_on("dosbox", "dosbox-x", reason="the mover puts the host pointer at places of "
                     "the window; FreeDOS's PS/2 mouse only moves by steps")
@pytest.mark.parametrize("machine", ["vgaonly", "svga_s3"])
def test_the_screens_stay_whole(dosbox, machine):
    commands = ["set FRUXOLIN_SCORE=001234", "TESSMORA.COM"]
    still = play(dosbox(commands, machine=machine), None)
    # Slower, so that the arrow moves many times while a screen is drawn.
    session = dosbox(commands, machine=machine, cycles=MOVING_CYCLES)
    mover = Mover(session)
    try:
        moving = play(session, mover)
    finally:
        mover.stop()

    # The time each place was taken: the two runs may reach it a minute
    # apart.
    time_column = shown.LIST_COLUMN + len(shown.list_line(1, b"")) + TIME_IN_RECORD
    times = cells(shown.list_row(1), time_column, shown.list_row(PLACES), time_column + TIME - 1)
    for cycle, (still_screens, moving_screens) in enumerate(zip(still, moving), start=1):
        panel, name, listed = still_screens
        moving_panel, moving_name, moving_list = moving_screens
        expect_same(f"cycle {cycle}, panel", panel, moving_panel)
        expect_same(f"cycle {cycle}, name", name, moving_name)
        expect_same(f"cycle {cycle}, list", listed, moving_list, [times])
        # Nothing on the panel changes from one cycle to the next.
        expect_same(f"cycle {cycle}, panel against the first", still[0][0], panel)
