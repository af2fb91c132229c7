"""Failures that end a run before anything is saved: no command
interpreter named in the environment, a best-list file that is a
directory, too little memory left for the interpreter. Each is named on
the screen in force, the report waits for a key pressed after it is
shown, and the program then ends without a file written."""

import time

import pytest

from harness import launcher_screens as shown
from harness.best_list_records import FILE_NAME, data_files, full_list
from harness.scenario_table import cases
from harness.screen_checks import expect_text

HIT_ANY_KEY = b"Hit any key to return to system"
# How long the program must go on waiting for the key.
WAITING = 0.5

# The text screen of the cycle's head is cleared, so its report comes
# below an empty first row; on the graphics screen it follows the line of
# the "scanning RAM ..." indicator, which the list never replaced.
TEXT_REPORT_ROW = 2
GRAPHICS_REPORT_ROW = shown.INDICATOR_ROW + 1

SET_UPS = {
    "no COMSPEC": dict(commands=["set COMSPEC=", "TESSMORA.COM"],
                       report=b"Command interpreter not found", row=TEXT_REPORT_ROW),
    "list file a directory": dict(commands=["mkdir " + FILE_NAME, "set FRUXOLIN_SCORE=1234",
                                            "TESSMORA.COM"],
                                  report=b"Access denied", row=GRAPHICS_REPORT_ROW),
}
# LOADFIX holds 590 KB below the launcher: it still loads, but what it
# leaves free while the game would run is too little for an interpreter of
# 60,000 bytes.
TOO_LITTLE_MEMORY = dict(commands=["set COMSPEC=C:\\BIGSHELL.COM", "loadfix -590 TESSMORA.COM"],
                         files={"BIGSHELL.COM": b"\xc3" + bytes(59_999)},
                         report=b"Not enough memory", row=TEXT_REPORT_ROW)


@pytest.mark.parametrize("set_up", cases(SET_UPS))
def test_a_failure_before_the_list_is_named_and_waits_for_a_key(dosbox, set_up):
    expect_report_waiting_for_a_key(dosbox, set_up, SET_UPS[set_up])


@pytest.mark.only_on("dosbox", reason="DOSBox-X's LOADFIX at times dies freeing its block "
                     "before the program ran (RuntimeError from DOS_FreeMemory in LOADFIX::Run); "
                     "the FreeDOS floppy has no LOADFIX")
def test_too_little_memory_for_the_interpreter_is_named_and_waits_for_a_key(dosbox):
    expect_report_waiting_for_a_key(dosbox, "too little memory", TOO_LITTLE_MEMORY)


def expect_report_waiting_for_a_key(dosbox, set_up, given):
    commands, report, row = (given[key] for key in ("commands", "report", "row"))
    session = dosbox(commands, files=given.get("files"))
    # Looked for anywhere: the game's text screen has fewer rows.
    screen = session.wait_for(HIT_ANY_KEY, timeout=20)
    expect_text(screen, row, 1, report + b" ")
    expect_text(screen, row + 1, 1, HIT_ANY_KEY)
    time.sleep(WAITING)
    assert session.running(), "the program ended without waiting for a key"
    session.key("space")
    session.wait_for_exit()
    if set_up == "list file a directory":
        assert (session.drive_c / FILE_NAME).is_dir()
    else:
        assert data_files(session.drive_c) == []


@pytest.mark.only_on("dosbox", "dosbox-x", reason="the disk fills at a length set on the host's "
                     "folder; a FAT disk fills by whole clusters")
def test_a_key_typed_before_a_failure_report_does_not_take_it_away(dosbox):
    # A full disk, met right after the name is entered: a key typed on the
    # heels of its Enter waits in the keyboard buffer when the report comes.
    nine = b"".join(full_list([b"%06d" % (1000 - 50 * place) for place in range(10)])[:9])
    # Slow enough that the report comes some 200 ms after the Enter: a
    # busy host may hold back the second key for tens of milliseconds.
    session = dosbox(["set FRUXOLIN_SCORE=1234", "TESSMORA.COM"], files={FILE_NAME: nine},
                     file_size_limit=len(nine), cycles="fixed 150")
    session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=30)
    session.keys(["enter", "space"], gap=0.02)
    screen = session.wait_for(HIT_ANY_KEY, row=shown.TITLE_ROW + 2)
    expect_text(screen, shown.TITLE_ROW + 1, 1, b"Disk full")
    time.sleep(WAITING)
    assert session.running(), "the key typed before the report ended it"
    session.key("space")
    session.wait_for_exit()
    assert (session.drive_c / FILE_NAME).read_bytes() == nine
    assert data_files(session.drive_c) == [FILE_NAME]
