"""A game that leaves the characters '0' to '9' behind its marker instead
of the digits' values has left no score there: alone it ranks nowhere,
and a marker after it with digit values counts instead. Nothing but six
digits reaches the list or the file."""

from harness import launcher_screens as shown
from harness.best_list_records import BLANK_RECORD, FILE_NAME, PLACES, split
from harness.launcher_session import enter_first_place, wait_for_replay_box
from harness.screen_checks import expect_text

EMPTY_LIST = [BLANK_RECORD] * PLACES


def character_digits_game(dos_build):
    return {"FRUXOLIN.EXE": (dos_build / "CHARDIGS.COM").read_bytes()}


def test_digit_characters_behind_the_marker_score_nothing(dosbox, dos_build):
    session = dosbox(["TESSMORA.COM"], files=character_digits_game(dos_build))
    screen = wait_for_replay_box(session, timeout=20)
    expect_text(screen, shown.NOT_RANKED_ROW, shown.NOT_RANKED_COLUMN,
                shown.not_ranked_line(b"000000"), shown.YELLOW)
    shown.expect_list(screen, EMPTY_LIST)
    session.key("n")
    session.wait_for_exit()
    assert split((session.drive_c / FILE_NAME).read_bytes()) == EMPTY_LIST


def test_the_next_marker_with_digit_values_counts_instead(dosbox, dos_build):
    session = dosbox(["set CHARDIGS=then-values", "TESSMORA.COM"],
                     files=character_digits_game(dos_build))
    _, records = enter_first_place(session, b"Zweiter", EMPTY_LIST)
    assert records[0].endswith(b" 004321"), records[0]
    session.key("n")
    session.wait_for_exit()
    assert split((session.drive_c / FILE_NAME).read_bytes()) == records
