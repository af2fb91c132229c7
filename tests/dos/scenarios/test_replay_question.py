"""The replay question over four cycles: "J", "j" and a click on the last
pixel of "Ja" start the game again, each cycle showing the list it loaded
from the file; a click on the first pixel of "Nein" ends. Other keys and
clicks beside the fields are ignored."""

import time

from harness import launcher_screens as shown
from harness.best_list_records import BLANK_RECORD, FILE_NAME, PLACES
from harness.launcher_session import LONG_HOLD, SETTLE, click_at, enter_first_place, press_until, \
    replay_box_shown
from harness.mouse_pointer import REPLAY_WINDOW
from harness.player import Button
from harness.screen_checks import expect_lines, expect_text

FIELD_Y = 328  # the row of "Ja" and "Nein"
RIGHT_BUTTON = Button.RIGHT  # any button answers
IGNORED_KEYS = ["z", "enter", "escape", "space"]  # "z" types y under the German layout
IGNORED_CLICKS = [
    (156, FIELD_Y),  # one pixel left of "Ja"
    (251, FIELD_Y),  # one pixel right of "Nein"
    (175, 313),  # one pixel above "Ja"
    (220, 344),  # one pixel below "Nein"
    (80, FIELD_Y),  # on the question
    (32, 310),  # on the outer frame
    (400, 200),  # on the list
]


def play_cycle(session, name, records):
    """Enters the name for the new first place; returns the list shown."""
    screen, records = enter_first_place(session, name, records)
    expect_lines(screen, shown.REPLAY_TOP_ROW, 1, shown.REPLAY_BOX, shown.LIGHT_MAGENTA)
    return records


def expect_question(session):
    """Still the list's screen: an answer would have left it for the text
    screen, whether for the next game or for the end."""
    time.sleep(SETTLE)
    assert session.running()
    expect_text(session.later_screen(), shown.HEADING_ROW, shown.HEADING_COLUMN, shown.HEADING)


def test_the_replay_question_answers_only_to_its_keys_and_fields(dosbox):
    session = dosbox(["set FRUXOLIN_SCORE=001234", "TESSMORA.COM"])
    records = play_cycle(session, b"Eins", [BLANK_RECORD] * PLACES)
    for key in IGNORED_KEYS:
        session.key(key)
        expect_question(session)
    for x, y in IGNORED_CLICKS:
        click_at(session, x, y, REPLAY_WINDOW, hold=LONG_HOLD)
        expect_question(session)

    # Shift held while j is tapped, as a player types "J".
    session.press("shift")
    session.key("j")
    session.release("shift")
    records = play_cycle(session, b"Zwei", records)
    session.key("j")
    records = play_cycle(session, b"Drei", records)
    press_until(session, 195, FIELD_Y, REPLAY_WINDOW, lambda: not replay_box_shown(session))
    records = play_cycle(session, b"Vier", records)
    press_until(session, 196, FIELD_Y, REPLAY_WINDOW, lambda: not session.running(),
                button=RIGHT_BUTTON)

    assert (session.drive_c / FILE_NAME).read_bytes() == b"".join(records)
