"""DOS shares the current drive and folder with the game: a game that goes
to another folder or drive before it ends leaves the launcher there. The
best list stays in the folder TESSMORA was started in, also when it was
started by a relative path, and the next game is found there."""

import pytest

from harness import launcher_screens as shown
from harness.best_list_records import FILE_NAME, split
from harness.launcher_session import wait_for_name_entry, wait_for_replay_box
from harness.scenario_table import cases

SCORE = b"002468"  # what WANDER.COM leaves
SET_UPS = {
    "a folder from the root": dict(wander="\\SUB"),
    "a folder from the current one": dict(wander="SUB"),
    "another drive": dict(wander="Z:", only_on=pytest.mark.only_on(
        "dosbox", "dosbox-x", reason="Z: is DOSBox's own drive")),
    "a folder, TESSMORA started by a relative path": dict(wander="SUB", started_as="BIN"),
}


@pytest.mark.parametrize("set_up", cases(SET_UPS))
def test_the_list_stays_where_the_launcher_was_started(dosbox, dos_build, set_up):
    wander, started_as = SET_UPS[set_up]["wander"], SET_UPS[set_up].get("started_as")
    files = {"FRUXOLIN.EXE": (dos_build / "WANDER.COM").read_bytes()}
    program = "TESSMORA.COM"
    if started_as:
        files[f"{started_as}/{program}"] = (dos_build / program).read_bytes()
        program = f"{started_as}\\{program}"
    session = dosbox([f"set WANDER={wander}", program], files=files,
                     folders=["SUB", "BIN"])
    for answer in ("j", "n"):
        wait_for_name_entry(session)
        session.key("enter")
        screen = wait_for_replay_box(session)
        session.key(answer)
    session.wait_for_exit()

    # Both games ranked first, the second above the first.
    assert [shown.list_record(screen, place)[34:] for place in (1, 2)] == [SCORE, SCORE]
    saved = split((session.drive_c / FILE_NAME).read_bytes())
    assert [record[34:] for record in saved[:2]] == [SCORE, SCORE]
    assert not (session.drive_c / "SUB" / FILE_NAME).exists()
