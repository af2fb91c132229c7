"""Real critical errors, which DOSBox never raises: TESSMORA's folder on a
write-protected floppy, with a score that ranks and with one that does
not, the floppy taken out while the name panel waits, and taken out while
the game runs. Each run ends with a report that names the cause and waits
for a key; the list stays byte for byte as it was, and nothing of a save
is left beside it."""

import time

import pytest

from harness import launcher_screens as shown
from harness.best_list_records import FILE_NAME, PLACES, data_files, full_list
from harness.screen_checks import expect_blank, expect_text

OLD_LIST = full_list([b"%06d" % (1000 - 50 * place) for place in range(PLACES)])
RANKED, NOT_RANKED = "001234", "000001"
HIT_ANY_KEY = b"Hit any key to return to system"
# Below the list's title line.
LIST_REPORT_ROW = shown.TITLE_ROW + 1
TEXT_ROWS = 25
# How long the program must go on waiting for the key.
WAITING = 0.5

pytestmark = pytest.mark.only_on("freedos", reason="DOSBox's drives raise no critical errors")


def start(dosbox, commands, **options):
    return dosbox(commands, files={FILE_NAME: b"".join(OLD_LIST)}, drive="b", **options)


def expect_list_report(session, report):
    """The list with the report below its title line, in the list's colour."""
    screen = session.wait_for(HIT_ANY_KEY, row=LIST_REPORT_ROW + 1, timeout=20)
    expect_text(screen, shown.HEADING_ROW, shown.HEADING_COLUMN, shown.HEADING)
    expect_text(screen, LIST_REPORT_ROW, 1, report + b" ", shown.LIGHT_MAGENTA)
    expect_text(screen, LIST_REPORT_ROW + 1, 1, HIT_ANY_KEY, shown.LIGHT_MAGENTA)
    return screen


def end_and_expect_the_old_list(session):
    """The report waits for a key, the key ends the run, and the disk holds
    the old list alone."""
    time.sleep(WAITING)
    assert session.running(), "the program ended without waiting for a key"
    session.key("space")
    session.wait_for_exit()
    assert (session.drive_c / FILE_NAME).read_bytes() == b"".join(OLD_LIST)
    assert data_files(session.drive_c) == [FILE_NAME]


@pytest.mark.parametrize("score", [RANKED, NOT_RANKED])
def test_a_write_protected_floppy_is_named_and_the_list_stays(dosbox, score):
    session = start(dosbox, ["set FRUXOLIN_SCORE=" + score, "TESSMORA.COM"],
                    write_protected=True)
    if score == RANKED:
        session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=20)
        session.key("enter")
        screen = expect_list_report(session, b"Write protect error")
        expect_text(screen, shown.list_row(1), shown.LIST_COLUMN, b" 1. " + b" " * 18,
                    shown.YELLOW)
    else:
        screen = expect_list_report(session, b"Write protect error")
        expect_text(screen, shown.NOT_RANKED_ROW, shown.NOT_RANKED_COLUMN,
                    shown.not_ranked_line(score.encode()), shown.YELLOW)
        shown.expect_list(screen, OLD_LIST)
    end_and_expect_the_old_list(session)


def test_a_floppy_taken_out_while_the_name_is_entered_is_named_and_the_list_stays(dosbox):
    session = start(dosbox, ["set FRUXOLIN_SCORE=" + RANKED, "TESSMORA.COM"])
    session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=20)
    session.eject()
    session.key("enter")
    expect_list_report(session, b"General failure")
    session.insert()
    end_and_expect_the_old_list(session)


def test_a_floppy_taken_out_while_the_game_runs_makes_the_program_file_not_readable(dosbox):
    session = start(dosbox, ["TESSMORA.COM"])
    # The game waits at its title while the floppy is out. A round ended
    # at once; its box goes by itself after ten seconds.
    session.wait_for(b"F R U X O L I N", timeout=20)
    session.eject()
    session.key("space")
    session.wait_for(b"Punkte: ", row=1)
    session.key("escape")
    lines = [b"Program file not readable", session.dos_path(b"TESSMORA.COM"), HIT_ANY_KEY]
    screen = session.wait_for(lines[-1], row=len(lines), timeout=40)
    assert screen.rows == TEXT_ROWS
    for row, line in enumerate(lines, start=1):
        expect_text(screen, row, 1, line, shown.LIGHT_GREY)
    expect_blank(screen, len(lines) + 1, 2, 79)
    # The floppy back in its drive, DOS goes on there after the program.
    session.insert()
    end_and_expect_the_old_list(session)
