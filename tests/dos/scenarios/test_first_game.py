"""A first game with no best-list file yet: the indicator while the score
is read, the letter panel, a name typed with umlauts and corrected, the
list, the replay box, and "N" back to the text screen of the start."""

from harness import launcher_screens as shown
from harness.best_list_records import BLANK_RECORD, FILE_NAME, PLACES, check_new_record, now, split
from harness.launcher_session import HOLD_TEXT_SCREEN, edit_name, type_name, wait_for_name_entry, \
    wait_for_replay_box, wait_for_text_screen
from harness.screen_checks import expect_blank, expect_lines, expect_text

SCORE = b"001234"


def test_a_first_game_creates_the_list_with_a_typed_name(dosbox):
    session = dosbox([HOLD_TEXT_SCREEN, "set FRUXOLIN_SCORE=" + SCORE.decode(), "TESSMORA.COM",
                      "pause"])
    started = now()
    screen = wait_for_text_screen(session, [(shown.INDICATOR_ROW, shown.INDICATOR)])
    expect_text(screen, shown.INDICATOR_ROW, shown.INDICATOR_COLUMN, shown.INDICATOR,
                shown.LIGHT_MAGENTA)

    screen = wait_for_name_entry(session)
    expect_lines(screen, shown.PANEL_TOP_ROW, shown.PANEL_COLUMN, shown.PANEL,
                 shown.LIGHT_MAGENTA)
    expect_text(screen, shown.NAME_ROW, 1, shown.NAME_LABEL, shown.LIGHT_MAGENTA)
    # The indicator's place was blanked on the graphics screen.
    expect_blank(screen, shown.INDICATOR_ROW, shown.INDICATOR_COLUMN, len(shown.INDICATOR))

    type_name(session, b"\x8enne x")  # A umlaut
    edit_name(session, "backspace", b"\x8enne ")
    type_name(session, b"\x8enne \x99\x9a\x84", typed=5)  # O, U, a umlaut
    edit_name(session, "delete", b"\x8enne \x99\x9a")
    name = b"\x8enne \x99\x9a\x94\x81"  # o, u umlaut
    screen = type_name(session, name, typed=7)
    expect_text(screen, shown.NAME_ROW, shown.NAME_COLUMN, name, shown.LIGHT_MAGENTA)

    session.key("enter")
    screen = wait_for_replay_box(session)
    expect_text(screen, shown.HEADING_ROW, shown.HEADING_COLUMN, shown.HEADING, shown.LIGHT_CYAN)
    # Its date and time are checked in the file.
    first = shown.list_record(screen, 1)
    shown.expect_list(screen, [first] + [BLANK_RECORD] * (PLACES - 1), rank=1)
    expect_text(screen, shown.TITLE_ROW, shown.TITLE_COLUMN, shown.TITLE_LINE, shown.LIGHT_GREY)
    expect_lines(screen, shown.REPLAY_TOP_ROW, 1, shown.REPLAY_BOX, shown.LIGHT_MAGENTA)
    # The panel and the name line are gone.
    for row in (3, 4, 6, 11, shown.NAME_ROW):
        expect_blank(screen, row, 35, 80 - 34)

    session.key("shift+n")
    screen = session.wait_for(b"Press any key", timeout=10)
    ended = now()
    assert screen.rows == 25, "not back in the 80x25 text mode"
    # The start's text screen was cleared: only the prompt's lines are left.
    assert all(not screen.row_bytes(row).strip() for row in range(6, 26)), screen
    # The window is 720x400 again: keys need the pointer over it.
    session.focus_window()
    session.key("space")
    session.wait_for_exit()

    best_list = (session.drive_c / FILE_NAME).read_bytes()
    assert len(best_list) == PLACES * 40
    records = split(best_list)
    check_new_record(records[0], name, SCORE, started, ended)
    assert records[0] == first
    assert records[1:] == [BLANK_RECORD] * (PLACES - 1)
