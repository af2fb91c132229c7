"""Best-list files as the launcher finds them: ties, short and long files,
and records with bytes that are no text. What the list shows and what the
file holds afterwards."""

import pytest

from harness import launcher_screens as shown
from harness.best_list_records import BLANK_RECORD, FILE_NAME, PLACES, check_new_record, \
    full_list, now, record, split
from harness.launcher_session import type_name, wait_for_name_entry, wait_for_replay_box

NAME = b"Neu"
TEN = full_list([b"%06d" % score for score in (900, 800, 700, 600, 500, 400, 300, 200, 100, 50)])
# Records after the tenth are never read, whatever they hold (\x81: u umlaut).
EXTRA = [record(b"Nachz\x81gler %d" % n, b"%06d" % (9000 + n)) for n in range(11, 16)]
# Every control code that a console could act on, in name and stamp, and
# a score field without a number, which counts as 0.
CONTROL = (bytes(range(1, 19)) + b" " + b"\x1b[2J\r\n\b\b\t\x07\x1a\x1e\x1f\x7f" + b" "
           + b"\x04\x05AB\x1a\x06")
NEW = None  # the record the launcher composes


@pytest.mark.parametrize("fixture, score, expected", [
    pytest.param(TEN, b"000600", TEN[:3] + [NEW] + TEN[3:9], id="tie-with-entry-4"),
    pytest.param(TEN, b"000050", TEN[:9] + [NEW], id="tie-with-entry-10"),
    pytest.param(TEN[:3] + [b"STRAYBYTES"], b"000750",
                 TEN[:2] + [NEW] + TEN[2:3] + [BLANK_RECORD] * 6, id="130-bytes"),
    pytest.param(TEN + EXTRA, b"000250", TEN[:7] + [NEW] + TEN[7:9] + EXTRA, id="15-records"),
    # A piece after the tenth record is never read and stays as it is.
    pytest.param(TEN + [b"x"], b"000250", TEN[:7] + [NEW] + TEN[7:9] + [b"x"], id="401-bytes"),
    pytest.param([TEN[0], CONTROL], b"000050",
                 [TEN[0], NEW, CONTROL] + [BLANK_RECORD] * 7, id="control-bytes"),
])
def test_the_list_from_the_file_is_ranked_shown_and_saved(dosbox, fixture, score, expected):
    session = dosbox([f"set FRUXOLIN_SCORE={score.decode()}", "TESSMORA.COM"],
                     files={FILE_NAME: b"".join(fixture)})
    started = now()
    wait_for_name_entry(session)
    type_name(session, NAME)
    session.key("enter")
    screen = wait_for_replay_box(session)
    rank = expected.index(NEW) + 1
    # The new record's date and time are checked in the file.
    new_record = shown.list_record(screen, rank)
    records = [new_record if r is NEW else r for r in expected]
    shown.expect_list(screen, records[:PLACES], rank)
    session.key("n")
    session.wait_for_exit()
    ended = now()

    saved = (session.drive_c / FILE_NAME).read_bytes()
    check_new_record(split(saved)[rank - 1], NAME, score, started, ended)
    assert saved == b"".join(records)
