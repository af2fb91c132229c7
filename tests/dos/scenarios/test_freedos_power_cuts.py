"""Power cuts on a real FAT: the FreeDOS machine is killed at delays after
the Enter that ends the name, through the save on the floppy and on a
FAT16 hard disk. The next start finishes or undoes what the cut left: the
list is the old one or the new one whole, shown as it is stored, with
nothing left beside it. fsck.fat finds nothing worse on the disk than
clusters to reclaim, or the FAT's two copies apart but whole; right after
the cut it may also find the copy being written cut short (FreeDOS writes
a file's length into its folder before its clusters into the FAT), which
the next start removes.

Each cut's outcome (what the cut left, which list the next start kept,
what fsck.fat found) is written to cut.txt in its session folder."""

import re
import time
from pathlib import PurePosixPath

import pytest

from harness import launcher_screens as shown
from harness.best_list_records import FILE_NAME, PLACES, check_new_record, data_files, full_list, \
    now, record, split
from harness.launcher_session import wait_for_replay_box

TEN = full_list([b"%06d" % (1000 - 50 * place) for place in range(PLACES)])
# Records after the tenth are kept byte for byte whatever happens.
AFTER_TENTH = [record(b"Nachz\x81gler 11", b"999999"), record(b"Nachz\x81gler 12", b"999998")]
OLD_LIST = b"".join(TEN + AFTER_TENTH)
SCORE = b"001234"
# The drive of each medium, and the cuts after the Enter that ends the name.
# The save runs from about 40 ms after the Enter to some 130 ms on the
# floppy and to 300 or 400 ms on the hard disk; the cuts fall before, all
# over and after it.
MEDIA = {
    "floppy": ("a", (0, 30, 50, 70, 90, 110, 130, 150, 180, 250)),
    "hard disk": ("c", (0, 40, 80, 120, 160, 200, 250, 300, 350, 500)),
}
CUTS = [(medium, delay) for medium, (_, delays) in MEDIA.items() for delay in delays]
CUT_NAMES = [f"{medium}-{delay} ms" for medium, delay in CUTS]
# What fsck.fat may find after a cut: clusters a file was being given, and
# the FAT's two copies apart, as DOS writes one sector of each in turn.
HARMLESS = re.compile(r"Reclaimed \d+ unused clusters? \(\d+ bytes\)( in \d+ chains?)?\.|"
                      r"FATs differ but appear to be intact\.|Using first FAT\.")
# The files beside the list while it is saved.
SIDE_FILES = {"FRUXOLIN.HI$", "FRUXOLIN.HI~"}
CUT_REPORT = "cut.txt"

pytestmark = pytest.mark.only_on("freedos", reason="a kill of QEMU cuts the power of a FAT disk")


def worse_than_reclaimed(findings, side_files=()):
    """The findings of fsck.fat beyond clusters to reclaim (and the FAT's
    copies apart) and what it says of the side files named. It names a
    file on a line of its own, then what it found there."""
    worse, about = [], None
    for finding in findings:
        if finding.startswith("/"):
            about = PurePosixPath(finding).name
            if about not in side_files:
                worse.append(finding)
        elif not HARMLESS.fullmatch(finding) and about not in side_files:
            worse.append(finding)
    return worse


@pytest.mark.parametrize("medium, delay_ms", CUTS, ids=CUT_NAMES)
def test_a_save_cut_at_any_moment_leaves_the_old_list_or_the_new_one(dosbox, medium, delay_ms):
    drive = MEDIA[medium][0]
    killed = dosbox(["set FRUXOLIN_SCORE=" + SCORE.decode(), "TESSMORA.COM"],
                    files={FILE_NAME: OLD_LIST}, drive=drive)
    started = now()
    killed.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=20)
    killed.key("enter")
    cut_at = time.monotonic() + delay_ms / 1000
    while time.monotonic() < cut_at:
        pass
    killed.power_cut()
    left = data_files(killed.drive_c)
    after_cut = killed.check_disk()
    killed.close()
    assert not worse_than_reclaimed(after_cut, SIDE_FILES), after_cut

    # Started again from the disk the cut left, with a game that does not
    # rank: the list it shows and saves back is the one the start found.
    again = dosbox(["set FRUXOLIN_SCORE=0", "TESSMORA.COM"], drive=drive, disk=killed.disk.path)
    screen = wait_for_replay_box(again, timeout=20)
    again.key("n")
    again.wait_for_exit()
    saved = (again.drive_c / FILE_NAME).read_bytes()
    records = split(saved)
    kept_new = records[0] != TEN[0]
    after_start = again.check_disk()
    (again.folder / CUT_REPORT).write_text(
        f"{medium}, cut {delay_ms} ms after the Enter: left {left}, "
        f"kept the {'new' if kept_new else 'old'} list, fsck.fat after the cut {after_cut}, "
        f"after the next start {after_start}\n")
    assert data_files(again.drive_c) == [FILE_NAME], left
    if kept_new:
        check_new_record(records[0], b"", SCORE, started, now())
        assert records[1:] == TEN[:9] + AFTER_TENTH, left
    else:
        assert saved == OLD_LIST, left
    shown.expect_list(screen, records[:PLACES])
    assert not worse_than_reclaimed(after_start), after_start
