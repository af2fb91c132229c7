"""The best list is saved all or nothing: a disk that is full at any
length, an engine killed at any moment of a save, and a directory that
cannot take one more file, where the list is written in place.

Saving writes a complete new copy beside the list (FRUXOLIN.HI$), then
renames the list away (FRUXOLIN.HI~), the copy into its place, and deletes
the old one; the next start finishes or undoes what a cut interrupted."""

import time

import pytest

from harness import launcher_screens as shown
from harness.best_list_records import FILE_NAME, PLACES, check_new_record, data_files, full_list, \
    now, record, split
from harness.launcher_session import report_bytes, wait_for_replay_box
from harness.screen_checks import expect_text

COPY_NAME = "FRUXOLIN.HI$"

# --- a disk full at every length -------------------------------------------

NINE = full_list([b"%06d" % (1000 - 50 * place) for place in range(PLACES)])[:9]
# What SAVELIST.COM makes of them: its entry, fixed, at place 1.
SAVED_ENTRY = record(b"Gespeichert", b"005000")
READY = "READY.FLG"
HIT_ANY_KEY = b"Hit any key to return to system"
# SAVELIST.COM starts on a cleared text screen: the report's empty line
# comes first.
REPORT_ROW = 2
# Far above any length swept; DOSBox writes its log under the limit too.
NO_LIMIT = 1 << 30
LONGEST = 440
# Lengths at which the failure report's text is checked as well.
REPORTS_READ = (0, 127, 128, 360, 399)


def wait_until(condition, what, timeout=10):
    """Polls the host folder."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"{what} not within {timeout} s")
        time.sleep(0.0005)


def report_shown(session):
    return HIT_ANY_KEY in session.screen().row_bytes(REPORT_ROW + 1)


@pytest.mark.only_on("dosbox", "dosbox-x", reason="a disk full at any length is a file-size limit "
                     "on the host's folder; a FAT disk fills by whole clusters")
def test_a_disk_full_at_every_length_leaves_the_old_list_or_the_new_one_whole(dosbox):
    old_file = b"".join(NINE)
    new_file = SAVED_ENTRY + old_file
    # One run saves again and again: SAVELIST.COM saves once a "g", and the
    # file-size limit of the engine is changed in between.
    session = dosbox([":again", "SAVELIST.COM", "goto again"], files={FILE_NAME: old_file},
                     file_size_limit=NO_LIMIT)
    list_path = session.drive_c / FILE_NAME
    ready = session.drive_c / READY
    outcomes = {}
    for limit in range(LONGEST + 1):
        wait_until(ready.exists, "SAVELIST.COM waiting")
        list_path.write_bytes(old_file)
        session.set_file_size_limit(limit)
        session.key("g")
        # Taken once SAVELIST.COM has removed the flag, or, where the save
        # succeeds, once the list has changed: the next run may have put up
        # its flag again before it is looked for.
        wait_until(lambda: not ready.exists() or list_path.read_bytes() != old_file,
                   f"SAVELIST.COM taking the key under {limit} bytes")
        # The next run's flag once the save is done, or the failure report,
        # which ends with a key pressed after it is shown.
        wait_until(lambda: ready.exists() or report_shown(session),
                   f"the save under {limit} bytes")
        if not ready.exists():
            # report_shown() has seen the report's last line; only a report
            # that is read waits for a screen that shows its first as well.
            if limit in REPORTS_READ:
                screen = session.wait_for(HIT_ANY_KEY, row=REPORT_ROW + 1)
                expect_text(screen, REPORT_ROW, 1, b"Disk full")
            session.key("space")
            wait_until(ready.exists, f"the end of the report under {limit} bytes")
        saved = list_path.read_bytes()
        assert saved in (old_file, new_file), f"under {limit} bytes: {split(saved)}"
        assert data_files(session.drive_c) == [FILE_NAME, READY], limit
        outcomes[limit] = saved == new_file
    # The new list is 400 bytes long: every shorter limit keeps the old one.
    assert [limit for limit, done in outcomes.items() if not done] == list(range(400))


# --- a save killed at many moments -------------------------------------------

TEN = full_list([b"%06d" % (1000 - 50 * place) for place in range(PLACES)])
# Records after the tenth are kept byte for byte whatever happens.
AFTER_TENTH = [record(b"Nachz\x81gler 11", b"999999"), record(b"Nachz\x81gler 12", b"999998")]
OLD_LIST = b"".join(TEN + AFTER_TENTH)
SCORE = b"001234"
# Slow enough that the save, from the copy's first appearance on the disk
# to the end, takes about 16 ms: the kills below fall all over it, the
# first while the copy is being written. None: once the save is over.
SLOW_MACHINE = "fixed 500"
KILLED_AFTER_MS = (0, 2, 4, 6, 8, 10, 12, 14, None)


# The host polls for the copy, which stands on the disk for some 16 ms: a
# host busy with other engines may not look in that time. The cut then
# could not fall where it was meant to, and the scenario is run again.
ATTEMPTS = 3


def kill_during_save(session, delay_ms):
    """Ends the engine like a power cut, delay_ms after the copy of the list
    first shows on the disk; returns what the disk then holds, or None
    where the save was over before the copy was seen."""
    copy = session.drive_c / COPY_NAME

    def save_over():
        return data_files(session.drive_c) == [FILE_NAME] and \
            report_bytes(session.drive_c / FILE_NAME) not in (None, OLD_LIST)

    wait_until(lambda: copy.exists() or save_over(), "the copy of the list")
    if delay_ms is None:
        wait_until(save_over, "the end of the save")
    elif save_over():
        return None
    else:
        start = time.monotonic()
        while time.monotonic() < start + delay_ms / 1000:
            pass
    session.power_cut()
    return {name: (session.drive_c / name).read_bytes() for name in data_files(session.drive_c)}


def started_and_killed(dosbox, delay_ms):
    """A run of TESSMORA with a score that ranks, cut delay_ms into the save
    of its name; returns the moment it started and what the disk holds."""
    for _ in range(ATTEMPTS):
        killed = dosbox(["set FRUXOLIN_SCORE=" + SCORE.decode(), "TESSMORA.COM"],
                        files={FILE_NAME: OLD_LIST}, cycles=SLOW_MACHINE)
        started = now()
        killed.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=30)
        killed.key("enter")
        left = kill_during_save(killed, delay_ms)
        killed.close()
        if left is not None:
            return started, left
        print("\nthe save was over before the host saw its copy; once more")
    raise AssertionError(f"the copy of the list was not seen in {ATTEMPTS} runs")


@pytest.mark.only_on("dosbox", "dosbox-x", reason="on FreeDOS the power cuts fall on a real FAT, "
                     "a floppy's and a hard disk's, in test_freedos_power_cuts")
@pytest.mark.parametrize("delay_ms", KILLED_AFTER_MS,
                         ids=lambda delay: "after the save" if delay is None else f"{delay} ms")
def test_a_save_killed_at_any_moment_leaves_the_old_list_or_the_new_one(dosbox, delay_ms):
    started, left = started_and_killed(dosbox, delay_ms)
    moment = "after the save" if delay_ms is None else f"{delay_ms} ms after the copy showed"
    print(f"\nkilled {moment}:", {name: len(data) for name, data in left.items()})
    if delay_ms == 0:
        assert COPY_NAME in left, "the kill came after the save"

    # Started again, with a game that does not rank: the list it shows and
    # saves back is the one the start found.
    again = dosbox(["set FRUXOLIN_SCORE=0", "TESSMORA.COM"], files=left)
    screen = wait_for_replay_box(again, timeout=20)
    again.key("n")
    again.wait_for_exit()
    saved = (again.drive_c / FILE_NAME).read_bytes()
    records = split(saved)
    assert data_files(again.drive_c) == [FILE_NAME], sorted(left)
    if delay_ms is None or records[0] != TEN[0]:
        check_new_record(records[0], b"", SCORE, started, now())
        assert records[1:] == TEN[:9] + AFTER_TENTH, sorted(left)
    else:
        assert saved == OLD_LIST, sorted(left)
    shown.expect_list(screen, records[:PLACES])


# --- a directory that cannot take one more file ------------------------------


@pytest.mark.only_on("dosbox", "dosbox-x", reason="a folder made read-only on the host; "
                     "a FAT folder takes new files whatever its attributes")
def test_where_no_copy_can_be_made_the_list_is_written_in_place(dosbox):
    # The folder of drive C cannot change: no file can be added, renamed or
    # deleted, while the list in it can still be written.
    session = dosbox(["set FRUXOLIN_SCORE=" + SCORE.decode(), "TESSMORA.COM"],
                     files={FILE_NAME: OLD_LIST}, read_only=["."])
    started = now()
    session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=20)
    session.key("enter")
    screen = wait_for_replay_box(session)
    session.key("n")
    session.wait_for_exit()
    saved = split((session.drive_c / FILE_NAME).read_bytes())
    check_new_record(saved[0], b"", SCORE, started, now())
    assert saved[1:] == TEN[:9] + AFTER_TENTH
    shown.expect_list(screen, saved[:PLACES], rank=1)
    assert data_files(session.drive_c) == [FILE_NAME]
