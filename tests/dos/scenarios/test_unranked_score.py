"""A score below every entry of a full list: the launcher reports it, asks
for no name and writes the list back as it was."""

from harness import launcher_screens as shown
from harness.best_list_records import FILE_NAME, full_list
from harness.launcher_session import park_pointer, wait_for_arrow, wait_for_replay_box
from harness.mouse_pointer import REPLAY_WINDOW
from harness.screen_checks import expect_blank, expect_text

SCORE = b"000042"
LIST = full_list([b"%06d" % score for score in range(1000, 0, -100)])


def test_a_score_that_does_not_rank_leaves_the_list_as_it_was(dosbox):
    fixture = b"".join(LIST)
    session = dosbox(["set FRUXOLIN_SCORE=42", "TESSMORA.COM"], files={FILE_NAME: fixture})
    wait_for_replay_box(session, timeout=20)
    # The pointer is still shown, at its window's top-left corner.
    left, top, _, _ = REPLAY_WINDOW
    wait_for_arrow(session, (left, top))

    park_pointer(session, REPLAY_WINDOW)
    screen = session.later_screen()
    expect_text(screen, shown.NOT_RANKED_ROW, shown.NOT_RANKED_COLUMN,
                shown.not_ranked_line(SCORE), shown.YELLOW)
    shown.expect_list(screen, LIST)
    # No letter panel was drawn: its rows and the parts of them that the
    # list leaves free are empty.
    for row in (3, 4):
        expect_blank(screen, row, 1, 80)
    for row in range(5, 12):
        expect_blank(screen, row, 1, shown.LIST_COLUMN - 1)
        expect_blank(screen, row, 62, 19)

    session.key("n")
    session.wait_for_exit()
    assert (session.drive_c / FILE_NAME).read_bytes() == fixture
