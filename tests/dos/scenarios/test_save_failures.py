"""A best list that cannot be saved: a read-only file, a disk that fills
while saving, and a full floppy image, on which DOSBox reports every write
as done. The list is shown with the new entry, the failure is reported, a
key ends the run, and the file keeps the old list whole."""

import re
import subprocess
import time

import pytest

from harness import launcher_screens as shown
from harness.best_list_records import FILE_NAME, check_new_record, data_files, full_list, now
from harness.scenario_table import cases
from harness.screen_checks import expect_text

SCORE = b"001234"
OLD_LIST = full_list([b"%06d" % (1000 - 50 * place) for place in range(10)])
HIT_ANY_KEY = b"Hit any key to return to system"
# Below the title line: a line end, then the failure's name and the prompt.
REPORT_ROW = shown.TITLE_ROW + 1
# How long the program must go on waiting for the key.
WAITING = 0.5

SET_UPS = {
    # A file DOS can read but not write: it is opened for reading only.
    "read-only": dict(records=OLD_LIST, options=dict(read_only=[FILE_NAME]),
                      report=b"Access denied"),
    # Nine records: saving has to lengthen the file by the tenth, and there
    # is no room for it.
    "full disk": dict(records=OLD_LIST[:9], options=dict(file_size_limit=9 * 40),
                      report=b"Disk full",
                      only_on=pytest.mark.only_on(
                          "dosbox", "dosbox-x", reason="the disk fills at a length set on the "
                          "host's folder; a FAT disk fills by whole clusters")),
}


IMAGE = "FULL.IMG"
FLOPPY_KIB = 1440
FILLER = "FILLER.BIN"


def free_bytes(image):
    listing = subprocess.run(["mdir", "-i", str(image), "::"], capture_output=True, text=True,
                             check=True).stdout
    return int(re.search(r"([\d ]+) bytes free", listing).group(1).replace(" ", ""))


def full_floppy(folder, programs, list_file):
    """A floppy image with the programs and the list, and a file that takes
    every cluster left."""
    image = folder / IMAGE
    subprocess.run(["mkfs.fat", "-C", str(image), str(FLOPPY_KIB)], capture_output=True,
                   check=True)
    (folder / FILE_NAME).write_bytes(list_file)
    subprocess.run(["mcopy", "-i", str(image), *map(str, programs), str(folder / FILE_NAME),
                    "::/"], check=True)
    (folder / FILLER).write_bytes(bytes(free_bytes(image)))
    subprocess.run(["mcopy", "-i", str(image), str(folder / FILLER), "::/"], check=True)
    assert free_bytes(image) == 0
    return image.read_bytes()


def list_on_image(image):
    return subprocess.run(["mcopy", "-i", str(image), "::" + FILE_NAME, "-"],
                          capture_output=True, check=True).stdout


@pytest.mark.parametrize("set_up", cases(SET_UPS))
def test_a_list_that_cannot_be_saved_stays_whole(dosbox, set_up):
    records, options, report = (SET_UPS[set_up][key] for key in ("records", "options", "report"))
    old_file = b"".join(records)
    session = dosbox(["set FRUXOLIN_SCORE=" + SCORE.decode(), "TESSMORA.COM"],
                     files={FILE_NAME: old_file}, **options)
    expect_the_old_list_kept(session, report)
    assert (session.drive_c / FILE_NAME).read_bytes() == old_file
    # Nothing of the save was left beside the list.
    assert data_files(session.drive_c) == [FILE_NAME]


@pytest.mark.only_on("dosbox", "dosbox-x", reason="DOSBox's IMGMOUNT of an image on drive C:; "
                     "FreeDOS's disks are all images")
def test_a_list_on_a_full_floppy_image_stays_whole(dosbox, dos_build, tmp_path):
    old_file = b"".join(OLD_LIST)
    image = full_floppy(tmp_path, [dos_build / "TESSMORA.COM", dos_build / "FRUXOLIN.EXE"],
                        old_file)
    session = dosbox([f"imgmount a c:\\{IMAGE} -t floppy", "a:",
                      "set FRUXOLIN_SCORE=" + SCORE.decode(), "TESSMORA.COM"],
                     files={IMAGE: image})
    expect_the_old_list_kept(session, b"Disk full")
    assert list_on_image(session.drive_c / IMAGE) == old_file


def expect_the_old_list_kept(session, report):
    """The list shown with the new entry at the top, the report, the run
    waiting for a key and ended by one."""
    started = now()
    session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=20)
    session.key("enter")

    screen = session.wait_for(HIT_ANY_KEY, row=REPORT_ROW + 1)
    first = shown.list_record(screen, 1)
    check_new_record(first, b"", SCORE, started, now())
    shown.expect_list(screen, [first] + OLD_LIST[:9], rank=1)
    expect_text(screen, REPORT_ROW, 1, report, shown.LIGHT_MAGENTA)
    expect_text(screen, REPORT_ROW + 1, 1, HIT_ANY_KEY, shown.LIGHT_MAGENTA)

    time.sleep(WAITING)
    assert session.running(), "the program ended without waiting for a key"
    session.key("space")
    session.wait_for_exit()
