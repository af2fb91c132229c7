"""Beside the best list stands what a save left and cannot be removed: a
folder named like the new copy (FRUXOLIN.HI$), or an old version
(FRUXOLIN.HI~) the engine cannot delete. The list is saved in place, the
run goes on without a report, and what stood there stays."""

import os

import pytest

from harness import launcher_screens as shown
from harness.best_list_records import FILE_NAME, check_new_record, full_list, now, split
from harness.launcher_session import wait_for_replay_box

SCORE = b"001234"
OLD_LIST = full_list([b"%06d" % (1000 - 50 * place) for place in range(10)])
COPY_NAME = "FRUXOLIN.HI$"
OLD_NAME = "FRUXOLIN.HI~"
LEFT_OVER = OLD_LIST[0]

SET_UPS = {
    "a folder of the copy's name": dict(folders=[COPY_NAME]),
    "an old version that cannot be deleted": dict(files={OLD_NAME: LEFT_OVER},
                                                  read_only=[OLD_NAME]),
}


@pytest.mark.parametrize("set_up", SET_UPS)
def test_a_leftover_that_cannot_be_removed_leaves_the_list_saved_in_place(dosbox, set_up):
    options = SET_UPS[set_up]
    if options.get("read_only") and os.geteuid() != 0:
        pytest.skip("only root keeps the engine from deleting a file of its folder")
    files = {FILE_NAME: b"".join(OLD_LIST), **options.get("files", {})}
    session = dosbox(["set FRUXOLIN_SCORE=" + SCORE.decode(), "TESSMORA.COM"],
                     **{**options, "files": files})
    started = now()
    session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=20)
    session.key("enter")
    screen = wait_for_replay_box(session)
    first = shown.list_record(screen, 1)
    shown.expect_list(screen, [first] + OLD_LIST[:9], rank=1)
    session.key("n")
    session.wait_for_exit()

    saved = split((session.drive_c / FILE_NAME).read_bytes())
    check_new_record(saved[0], b"", SCORE, started, now())
    assert saved[1:] == OLD_LIST[:9]
    for folder in options.get("folders", []):
        assert (session.drive_c / folder).is_dir()
    for name, data in options.get("files", {}).items():
        assert (session.drive_c / name).read_bytes() == data
