"""Every key and every click given on the name entry counts exactly once:
keys typed 20, 50 and 100 ms apart, more than the keyboard BIOS holds,
all arrive in order; a press picks one letter whether it lasts 0.05 s or
1 s; five clicks 0.1 s apart give five letters. What was typed or clicked
before the panel appeared is still dropped."""

import time

import pytest

from harness import launcher_screens as shown
from harness.best_list_records import FILE_NAME, split
from harness.launcher_session import HOLD_TEXT_SCREEN, SETTLE, SLOW_CYCLES, name_line, point_at, \
    wait_for_name, wait_for_name_entry, wait_for_replay_box
from harness.mouse_pointer import NAME_ENTRY_WINDOW
from harness.player import Button, Wait, held
from harness.screen_checks import expect_text

SCORE = "001234"

# 20 characters, typed with one mistake put right: 22 keys, more than the
# 15 the keyboard BIOS holds.
NAME = b"Moritz Uwe M\x81llerhof"  # u umlaut
MISTAKE_AT = 12


def name_and_keys(layout):
    """The name and the keys that type it; on a layout without keys for
    umlauts the name has a plain u."""
    name = NAME if layout.types(NAME) else NAME.replace(b"\x81", b"u")
    keys = [layout.key_for(code) for code in name]
    return name, keys[:MISTAKE_AT] + [layout.key_for(ord("x")), "backspace"] + keys[MISTAKE_AT:]


# Pointer y in the middle of the first and third character rows' bands.
UPPER_ROW_Y, LOWER_ROW_Y = 56, 120


def cell_x(cell):
    """The middle of cell 1..17."""
    return 32 * cell + 20


def start(dosbox, **options):
    return dosbox(["set FRUXOLIN_SCORE=" + SCORE, "TESSMORA.COM"], **options)


def finish(session, name):
    """Enter, the list, "N"; the record keeps the name's first 18 characters."""
    session.key("enter")
    screen = wait_for_replay_box(session)
    expect_text(screen, shown.list_row(1), shown.LIST_COLUMN + 4, name[:18].ljust(18),
                shown.YELLOW)
    session.key("n")
    session.wait_for_exit()
    first = split((session.drive_c / FILE_NAME).read_bytes())[0]
    assert first[:18] == name[:18].ljust(18), first


def expect_name_stays(session, name):
    """The name line shows the name, and still does a while later."""
    wait_for_name(session, name)
    time.sleep(SETTLE)
    expect_text(session.later_screen(), shown.NAME_ROW, 1, name_line(name), shown.LIGHT_MAGENTA)


@pytest.mark.parametrize("apart_ms", [20, 50, 100])
def test_keys_typed_fast_all_arrive_in_order(dosbox, apart_ms):
    session = start(dosbox)
    name, keys = name_and_keys(session.layout)
    wait_for_name_entry(session)
    session.keys(keys, gap=apart_ms / 1000)
    expect_name_stays(session, name)
    finish(session, name)


def test_keys_and_clicks_before_the_panel_are_dropped(dosbox):
    # The keys and the click follow at once on the key that lets the
    # launcher start: on the slow machine they reach it while it starts
    # and the game runs, and at the latest while the switch to the panel's
    # screen is held.
    session = dosbox([HOLD_TEXT_SCREEN, "set FRUXOLIN_SCORE=" + SCORE, "pause", "TESSMORA.COM"],
                     cycles=SLOW_CYCLES)
    session.wait_for(b"Press any key")
    session.keys(["space", "x", "y", "enter"], gap=0.02)
    session.hold(0.05)
    assert session.screen().rows == 25, "the panel came before the keys were typed"

    wait_for_name_entry(session)
    time.sleep(SETTLE)
    expect_text(session.later_screen(), shown.NAME_ROW, 1, name_line(b""), shown.LIGHT_MAGENTA)
    session.type(b"Anna", gap=0.05)
    expect_name_stays(session, b"Anna")
    finish(session, b"Anna")


# A cell, its row and how long its button is held, in seconds.
PRESSES = [(1, UPPER_ROW_Y, 0.05), (2, UPPER_ROW_Y, 0.1), (3, UPPER_ROW_Y, 0.3),
           (4, UPPER_ROW_Y, 0.5), (5, UPPER_ROW_Y, 1.0)]


def test_each_press_picks_once_however_long_it_is_held(dosbox):
    session = start(dosbox)
    wait_for_name_entry(session)
    name = b""
    for cell, y, hold in PRESSES:
        point_at(session, cell_x(cell), y, NAME_ENTRY_WINDOW)
        session.hold(hold)
        name += b"ABCDE"[cell - 1:cell]
        expect_name_stays(session, name)
    finish(session, name)


def test_five_clicks_a_tenth_of_a_second_apart_give_five_letters(dosbox):
    session = start(dosbox)
    wait_for_name_entry(session)
    point_at(session, cell_x(15), LOWER_ROW_Y, NAME_ENTRY_WINDOW)  # o
    # One performance, so that no start-up of the engine's input program
    # spaces the clicks.
    session.perform([step for _ in range(5) for step in [*held(Button.LEFT, 0.04), Wait(0.06)]])
    expect_name_stays(session, b"ooooo")
    finish(session, b"ooooo")
