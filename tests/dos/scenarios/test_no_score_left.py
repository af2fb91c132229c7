"""Games that leave no score behind: a game program that is not there, a
game that ends without a marker, and a second game after one that scored.
None of them enters the list."""

from harness import launcher_screens as shown
from harness.best_list_records import BLANK_RECORD, FILE_NAME, PLACES, record, split
from harness.launcher_session import HOLD_TEXT_SCREEN, wait_for_replay_box, wait_for_text_screen
from harness.screen_checks import expect_text

NO_SCORE = b"000000"
GAME = b"FRUXOLIN.EXE"
# RET: back to the INT 20h at the start of the PSP. A game that ends at
# once and leaves nothing in memory.
GAME_THAT_LEAVES_NOTHING = b"\xc3"


def expect_not_ranked(session, records):
    """The list as the file holds it and the line of a score of 0; "N"
    ends the program."""
    screen = wait_for_replay_box(session)
    shown.expect_list(screen, records)
    expect_text(screen, shown.NOT_RANKED_ROW, shown.NOT_RANKED_COLUMN,
                shown.not_ranked_line(NO_SCORE), shown.YELLOW)
    session.key("n")
    session.wait_for_exit()


def test_a_missing_game_is_reported_by_the_interpreter_and_scores_nothing(dosbox):
    session = dosbox([HOLD_TEXT_SCREEN, "del FRUXOLIN.EXE", "TESSMORA.COM"])
    missing_game = session.missing_program_report(GAME)
    screen = wait_for_text_screen(session, [(1, missing_game),
                                            (shown.INDICATOR_ROW, shown.INDICATOR)])
    expect_text(screen, 1, 1, missing_game, shown.LIGHT_GREY)
    expect_text(screen, shown.INDICATOR_ROW, shown.INDICATOR_COLUMN, shown.INDICATOR,
                shown.LIGHT_MAGENTA)
    expect_not_ranked(session, [BLANK_RECORD] * PLACES)
    assert split((session.drive_c / FILE_NAME).read_bytes()) == [BLANK_RECORD] * PLACES


def test_a_game_that_leaves_no_marker_is_not_ranked(dosbox):
    # Seven free places: any score above 0 would take one.
    old = [record(b"Spieler %d" % place, b"000%d00" % (6 - place)) for place in (1, 2, 3)]
    session = dosbox(["set FRUXOLIN_SCORE=none", "TESSMORA.COM"],
                     files={FILE_NAME: b"".join(old)})
    records = old + [BLANK_RECORD] * (PLACES - len(old))
    expect_not_ranked(session, records)
    assert split((session.drive_c / FILE_NAME).read_bytes()) == records


def test_the_marker_of_an_earlier_game_never_counts_twice(dosbox):
    session = dosbox(["set FRUXOLIN_SCORE=001234", "TESSMORA.COM"])
    session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=20)
    session.key("enter")
    screen = wait_for_replay_box(session)
    first = shown.list_record(screen, 1)
    assert first.endswith(b" 001234"), first

    # The next game is one that leaves nothing; the first one's marker and
    # digits would still stand in memory had the window not been cleared.
    (session.drive_c / "FRUXOLIN.EXE").write_bytes(GAME_THAT_LEAVES_NOTHING)
    session.key("j")
    session.wait_for(b"Sie haben", row=shown.NOT_RANKED_ROW)
    records = [first] + [BLANK_RECORD] * (PLACES - 1)
    expect_not_ranked(session, records)
    assert split((session.drive_c / FILE_NAME).read_bytes()) == records
