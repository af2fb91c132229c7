"""A player's cycle on the FreeDOS kernel, where TESSMORA runs the game
itself: the score the demo game leaves is shown and stored, without XMS,
with HIMEMX (the kernel then lies in the HMA and FreeCOM swaps itself to
XMS) and under FreeCOM 0.84. The boot screen shows that the machine is
set up as asked."""

import pytest

from harness.best_list_records import BLANK_RECORD, FILE_NAME, PLACES, check_new_record, now, split
from harness.launcher_session import enter_first_place

SCORE = b"001234"
NAME = b"Fritz"
SET_UPS = {
    "no XMS": dict(options={}, shown=b"FreeCom version 0.82"),
    "HIMEMX": dict(options=dict(memory="xms"), shown=b"HimemX"),
    "FreeCOM 0.84": dict(options=dict(shell="0.84"), shown=b"FreeCom version 0.84"),
}


@pytest.mark.only_on("freedos", reason="the FreeDOS kernel, its XMS driver and its interpreters")
@pytest.mark.parametrize("set_up", SET_UPS)
def test_the_score_the_game_leaves_is_shown_and_stored(dosbox, set_up):
    options, shown = SET_UPS[set_up]["options"], SET_UPS[set_up]["shown"]
    session = dosbox(["pause", "set FRUXOLIN_SCORE=" + SCORE.decode(), "TESSMORA.COM"],
                     **options)
    assert session.wait_for(b"Press any key").find(shown) is not None, session.last_screen
    session.key("space")
    started = now()
    _, records = enter_first_place(session, NAME, [BLANK_RECORD] * PLACES)
    assert records[0].endswith(b" " + SCORE), records[0]
    session.key("n")
    session.wait_for_exit()

    saved = (session.drive_c / FILE_NAME).read_bytes()
    check_new_record(split(saved)[0], NAME, SCORE, started, now())
    assert saved == b"".join(records)
