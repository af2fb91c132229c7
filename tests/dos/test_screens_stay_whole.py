"""The screens stay whole: the letter panel is drawn alike in every cycle,
also when the game ends at once and the graphics screen comes back right
after the text screen (DOSBox's display follows a change of mode only
some 50 ms later)."""

import pytest
from PIL import Image, ImageChops, ImageDraw

import launcher_screens as shown
from launcher_session import type_name, wait_for_replay_box
from mouse_pointer import arrow_position

CYCLES = 4
NAME = b"Maus"
# Wide enough for the arrow, which the driver draws 16 by 16 pixels.
ARROW_BOX = 16


def play(session):
    """The screens of each cycle: the panel, the typed name, the list with
    the replay box."""
    screens = []
    for cycle in range(CYCLES):
        session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=30)
        panel = session.screenshot()
        type_name(session, NAME)
        name = session.screenshot()
        session.key("Return")
        wait_for_replay_box(session, timeout=20)
        screens.append((panel, name, session.screenshot()))
        session.key("j" if cycle < CYCLES - 1 else "n")
    session.wait_for_exit()
    return screens


def expect_same(decoder, what, first, second):
    """The two screens alike outside the boxes of the arrows they show."""
    images = [Image.open(path).convert("RGB") for path in (first, second)]
    boxes = [(x, y, x + ARROW_BOX - 1, y + ARROW_BOX - 1)
             for x, y in filter(None, (arrow_position(decoder, path) for path in (first, second)))]
    for image in images:
        draw = ImageDraw.Draw(image)
        for box in boxes:
            draw.rectangle(box, fill=(0, 0, 0))
    difference = ImageChops.difference(*images).getbbox()
    assert difference is None, f"{what}: {first.name} and {second.name} differ in {difference}"


@pytest.mark.parametrize("machine", ["vgaonly", "svga_s3"])
def test_the_screens_stay_whole(dosbox, decoder, machine):
    still = play(dosbox(["set FRUXOLIN_SCORE=001234", "TESSMORA.COM"], machine=machine))
    for cycle, (panel, _, _) in enumerate(still, start=1):
        # Nothing on the panel changes from one cycle to the next.
        expect_same(decoder, f"cycle {cycle}, panel against the first", still[0][0], panel)
