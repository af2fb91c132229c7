"""The start-up checks on the machine types DOSBox emulates: a processor
before the 386 is refused, an adapter below VGA is refused before the
mouse driver is touched, a machine without a mouse driver gets its
message, and the VGA-class types run the cycle."""

import time

import pytest

from harness import launcher_screens as shown
from harness.best_list_records import BLANK_RECORD, FILE_NAME, PLACES, check_new_record, now, split
from harness.launcher_session import wait_for_replay_box
from harness.screen_checks import expect_text

VGA_NEEDED = b"VGA-Karte wird ben\x94tigt !"  # o umlaut
NO_MOUSE = b"Die Katze hat wohl die Maus gefressen, oder?"
NEEDS_386 = b"Prozessor ab 80386 wird ben\x94tigt !"  # o umlaut
# Printed after TESSMORA by the shell when its exit code is not 0, the code
# of every refusal.
NOT_ZERO = b"Exit code not 0"
# TESSMORA is followed by a pause, so its last screen can be looked at.
PAUSED = b"Press any key to continue"


def shell_echo(session):
    """The shell's echo of the line that started TESSMORA."""
    return session.dos_folder + b">TESSMORA.COM"


def start_refused(dosbox, helper, machine="vgaonly"):
    """Runs the helper, then TESSMORA, and waits for the pause after it.
    Cleared first, the screen does not scroll while a pointer is drawn
    into it."""
    # The remarks move the shell's echoes down, below the rows that the
    # message and the pause write over and the cursor then blinks in,
    # whether the shell leaves a blank line after each command (DOSBox) or
    # not (DOSBox-X).
    session = dosbox(["cls", "rem", "rem", "rem", helper, "TESSMORA.COM", "pause"],
                     machine=machine)
    screen = session.wait_for(PAUSED)
    # Still there, the shell's line shows that the screen was neither
    # cleared nor switched to another mode.
    started = screen.find(shell_echo(session))
    assert started is not None and started[0] > 1, screen
    assert not (session.drive_c / FILE_NAME).exists()
    return session, screen


def end_refused(session):
    session.key("space")
    session.wait_for_exit()


def pointer_cells(screen):
    """Cells drawn on a background other than black; the text-mode pointer
    turns its cell's colours round."""
    return [(row, column) for row in range(1, screen.rows + 1) for column in range(1, 81)
            if screen.cell(row, column).background != 0]


def wait_for_pointer(session, column, timeout=5):
    deadline = time.monotonic() + timeout
    while True:
        cells = pointer_cells(session.screen())
        if [found for _, found in cells] == [column]:
            return
        if time.monotonic() > deadline:
            raise AssertionError(f"pointer cells {cells}, expected one in column {column}")
        time.sleep(0.1)


@pytest.mark.only_on("dosbox-x", reason="DOSBox 0.74 and QEMU emulate no processor before the 386")
@pytest.mark.parametrize("cputype", ["8086", "80186", "286"])
def test_a_processor_before_the_386_is_refused_with_one_line(dosbox, cputype):
    # Only the shell runs besides TESSMORA: every helper needs a 386 too.
    # The remarks move the line that started TESSMORA below the rows that
    # the message and the shell's lines after it write over.
    session = dosbox(["cls", *["rem"] * 5, "TESSMORA.COM",
                      "if errorlevel 1 echo " + NOT_ZERO.decode(), "pause"], cputype=cputype)
    screen = session.wait_for(PAUSED)
    expect_text(screen, 1, 1, NEEDS_386, shown.LIGHT_GREY)
    started = screen.find(shell_echo(session))
    assert started is not None and started[0] > 1, screen
    assert not any(screen.row_bytes(row).startswith(NOT_ZERO)
                   for row in range(1, screen.rows + 1)), screen
    assert screen.find(VGA_NEEDED) is None and screen.find(NO_MOUSE) is None
    assert not (session.drive_c / FILE_NAME).exists()
    end_refused(session)


@pytest.mark.only_on("dosbox", "dosbox-x", reason="QEMU emulates no adapter below VGA")
@pytest.mark.parametrize("machine", ["hercules", "cga", "ega"])
def test_an_adapter_below_vga_is_refused_and_the_mouse_driver_left_alone(dosbox, machine):
    session, screen = start_refused(dosbox, "SHOWPTR.COM", machine)
    expect_text(screen, 1, 1, VGA_NEEDED, shown.LIGHT_GREY)
    assert screen.find(NO_MOUSE) is None
    # A reset would have hidden the pointer that SHOWPTR showed: it still
    # follows the host pointer across the blank lower half of the screen.
    for x, column in ((600, 76), (200, 26)):
        session.point(x, 300)
        wait_for_pointer(session, column)
    end_refused(session)


def test_without_a_mouse_driver_the_launcher_ends_with_its_message(dosbox):
    session, screen = start_refused(dosbox, "NOMOUSE.COM")
    expect_text(screen, 1, 1, NO_MOUSE, shown.LIGHT_GREY)
    assert screen.find(VGA_NEEDED) is None
    end_refused(session)


@pytest.mark.parametrize("machine", ["vgaonly", "svga_s3"])
def test_a_vga_class_adapter_runs_a_cycle_to_the_list(dosbox, machine):
    score = b"001234"
    session = dosbox(["set FRUXOLIN_SCORE=" + score.decode(), "TESSMORA.COM"], machine=machine)
    started = now()
    session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=20)
    session.key("enter")

    screen = wait_for_replay_box(session)
    expect_text(screen, shown.HEADING_ROW, shown.HEADING_COLUMN, shown.HEADING, shown.LIGHT_CYAN)
    first = shown.list_record(screen, 1)
    check_new_record(first, b"", score, started, now())
    shown.expect_list(screen, [first] + [BLANK_RECORD] * (PLACES - 1), rank=1)
    session.key("n")
    session.wait_for_exit()
    stored = split((session.drive_c / FILE_NAME).read_bytes())
    assert stored == [first] + [BLANK_RECORD] * (PLACES - 1)
