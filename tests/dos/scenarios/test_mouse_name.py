"""A name picked on the letter panel with the mouse: letters of all four
rows, the blank cell, both halves of "Del", and "O.K."; clicks on the
panel's edges and just outside its bands pick nothing."""

import time

from harness import launcher_screens as shown
from harness.best_list_records import FILE_NAME, check_new_record, now, split
from harness.launcher_session import LONG_HOLD, SETTLE, click_at, name_line, pick, \
    wait_for_name_entry, wait_for_replay_box
from harness.mouse_pointer import NAME_ENTRY_WINDOW
from harness.player import Button
from harness.screen_checks import expect_text

SCORE = b"000777"

# Pointer y in the middle of each character row's band, from the top.
ROW_Y = {4: 56, 6: 88, 8: 120, 10: 152}


def cell_x(cell):
    """The middle of cell 1..17."""
    return 32 * cell + 20


# Either picks. DOSBox's driver has no middle button.
LEFT, RIGHT = Button.LEFT, Button.RIGHT

# (x, y, the name afterwards, button); None where the click picks nothing.
CLICKS = [
    (36, ROW_Y[6], None, LEFT),  # left border, one pixel left of cell 1
    (37, 40, b"A", LEFT),  # first pixel of cell 1, top pixel of the first band
    (581, ROW_Y[8], None, LEFT),  # right border, one pixel right of cell 17
    (cell_x(13), ROW_Y[8], b"Am", RIGHT),
    (cell_x(2), 39, None, LEFT),  # above the first band
    (cell_x(12), ROW_Y[6], b"Am\x9a", LEFT),  # U umlaut
    (cell_x(13), ROW_Y[10], b"Am\x9a ", LEFT),  # the blank cell
    (cell_x(5), 168, None, LEFT),  # below the last band
    (cell_x(9), 167, b"Am\x9a z", LEFT),  # bottom pixel of the last band
    (580, ROW_Y[4], b"Am\x9a zQ", LEFT),  # last pixel of cell 17
    (453, ROW_Y[10], b"Am\x9a z", LEFT),  # Del, its first cell
    (516, ROW_Y[10], b"Am\x9a ", LEFT),  # Del, its second cell
    (cell_x(11), ROW_Y[10], b"Am\x9a \x94", LEFT),  # o umlaut
    (cell_x(14), ROW_Y[6], b"Am\x9a \x94,", LEFT),
]
NAME = CLICKS[-1][2]
OK_FIELD_X = 540


def test_a_name_is_picked_with_the_mouse(dosbox):
    session = dosbox(["set FRUXOLIN_SCORE=" + SCORE.decode(), "TESSMORA.COM"])
    started = now()
    wait_for_name_entry(session)
    name = b""
    for x, y, picked, button in CLICKS:
        if picked is None:
            # Held long enough to be taken, then given time to show.
            click_at(session, x, y, NAME_ENTRY_WINDOW, hold=LONG_HOLD, button=button)
            time.sleep(SETTLE)
            screen = session.later_screen()
            expect_text(screen, shown.NAME_ROW, 1, name_line(name), shown.LIGHT_MAGENTA)
        else:
            pick(session, x, y, picked, button)
            name = picked

    click_at(session, OK_FIELD_X, ROW_Y[10], NAME_ENTRY_WINDOW)
    screen = wait_for_replay_box(session)
    expect_text(screen, shown.list_row(1), shown.LIST_COLUMN, b" 1. " + NAME, shown.YELLOW)
    session.key("n")
    session.wait_for_exit()
    ended = now()

    records = split((session.drive_c / FILE_NAME).read_bytes())
    check_new_record(records[0], NAME, SCORE, started, ended)
