"""While the game runs only TESSMORA's resident part stays in memory; the
rest is read back from TESSMORA.COM afterwards. Games in a row find the
launcher as small each time, a game that writes all of its memory finds
it whole and the launcher comes back, handlers a game leaves behind in
its memory are undone, a launcher file changed while the game runs and a
program the game leaves resident each end the run with their message on
the text screen, and the best list stays as it was.
Under DOS 2, which names no program file, the launcher keeps all of
itself."""

import time

import pytest

from harness import launcher_screens as shown
from harness.best_list_records import BLANK_RECORD, FILE_NAME, PLACES, full_list, split
from harness.launcher_session import SETTLE, enter_first_place, read_report, report_bytes, \
    wait_for_replay_box
from harness.program_symbols import program_symbols
from harness.screen_checks import expect_blank, expect_text

# The launcher's block while the game runs, as the game finds it.
RESIDENT_LIMIT = 1024
HIT_ANY_KEY = b"Hit any key to return to system"
OLD_LIST = full_list([b"%06d" % (1000 - 50 * place) for place in range(PLACES)])
TEXT_ROWS = 25


def expect_report(session, lines, timeout=15):
    """The lines from the top of the cleared text screen in light grey, the
    rest blank but for the cursor below them, and the program waiting for a
    key; a key ends it."""
    screen = session.wait_for(lines[-1], row=len(lines), timeout=timeout)
    assert screen.rows == TEXT_ROWS
    for row, line in enumerate(lines, start=1):
        expect_text(screen, row, 1, line, shown.LIGHT_GREY)
    expect_blank(screen, len(lines) + 1, 2, 79)
    for row in range(len(lines) + 2, TEXT_ROWS + 1):
        expect_blank(screen, row, 1, 80)
    time.sleep(SETTLE)
    assert session.running(), "the program ended without waiting for a key"
    session.key("space")
    session.wait_for_exit()


def program_bytes(dos_build, name):
    return (dos_build / name).read_bytes()


def test_games_in_a_row_find_the_launcher_as_small_each_time(dosbox):
    session = dosbox(["set FRUXOLIN_SCORE=001234", "set FRUXOLIN_MEMORY_REPORT=MEM.TXT",
                      "TESSMORA.COM"])
    records = [BLANK_RECORD] * PLACES
    reports = []
    for name, answer in ((b"Eins", "j"), (b"Zwei", "j"), (b"Drei", "n")):
        _, records = enter_first_place(session, name, records)
        reports.append(read_report(session.drive_c / "MEM.TXT"))
        session.key(answer)
    session.wait_for_exit()

    assert (session.drive_c / FILE_NAME).read_bytes() == b"".join(records)
    for report in reports:
        assert report == reports[0]
        assert report["launcher_block_bytes"] <= RESIDENT_LIMIT, report


def test_a_game_that_writes_all_of_its_memory_finds_it_whole_and_the_launcher_comes_back(
        dosbox, dos_build):
    session = dosbox(["TESSMORA.COM"],
                     files={"FRUXOLIN.EXE": program_bytes(dos_build, "MEMCHECK.COM")})
    records = [BLANK_RECORD] * PLACES
    for name, answer in ((b"Voll", "j"), (b"Wieder", "n")):
        _, records = enter_first_place(session, name, records)
        assert records[0].endswith(b" 004321"), records[0]
        report = read_report(session.drive_c / "MEMCHECK.TXT")
        assert report["wrong_bytes"] == 0, report
        assert report["launcher_block_bytes"] <= RESIDENT_LIMIT, report
        # The game wrote over memory that held the launcher's code before.
        launcher_end = report["launcher_psp"] * 16 + report["launcher_block_bytes"]
        game_end = report["game_psp"] * 16 + report["game_block_bytes"]
        checked_from = game_end - report["checked_bytes"]
        assert checked_from < launcher_end + (dos_build / "TESSMORA.COM").stat().st_size, report
        session.key(answer)
    session.wait_for_exit()
    assert split((session.drive_c / FILE_NAME).read_bytes()) == records


def test_the_stack_kept_while_the_game_runs_is_as_deep_as_the_live_stack(dosbox, dos_build):
    # The resident part keeps the live part of the program's stack while
    # the game runs, in room the build sizes by this measurement.
    symbols = program_symbols(dos_build / "tessmora.elf")
    session = dosbox([f"set MEMCHECK_PEEK={symbols['resident_sp']:X}", "TESSMORA.COM"],
                     files={"FRUXOLIN.EXE": program_bytes(dos_build, "MEMCHECK.COM")})
    enter_first_place(session, b"Tief", [BLANK_RECORD] * PLACES)
    session.key("n")
    session.wait_for_exit()
    report = read_report(session.drive_c / "MEMCHECK.TXT")
    live = symbols["resident_stack_top"] - report["peeked_word"]
    assert live == symbols["__kept_stack_bytes"], \
        f"the live stack is {live} bytes: TESSMORA.COM's KEPT_STACK_BYTES must be {live}"


FILE_CHANGES = {
    "rename": b"Program file not found",
    "change": b"Program file changed",
    "shorten": b"Program file changed",
    "lengthen": b"Program file changed",
}


@pytest.mark.parametrize("change", FILE_CHANGES)
def test_a_launcher_file_changed_while_the_game_runs_ends_the_run(dosbox, dos_build, change):
    old_file = b"".join(OLD_LIST)
    session = dosbox(["set TAMPER=" + change, "TESSMORA.COM"],
                     files={"FRUXOLIN.EXE": program_bytes(dos_build, "TAMPER.COM"),
                            FILE_NAME: old_file})
    expect_report(session, [FILE_CHANGES[change], session.dos_path(b"TESSMORA.COM"), HIT_ANY_KEY])
    assert (session.drive_c / FILE_NAME).read_bytes() == old_file


@pytest.mark.parametrize("left", ["9", "1C", "mouse"])
def test_handlers_a_game_leaves_in_the_memory_it_held_are_undone_before_it_is_filled(
        dosbox, dos_build, left):
    # The keyboard interrupt is called at the first key, the timer tick at
    # the next tick, the mouse event handler at the first move: each would
    # run whatever the launcher has read back over it.
    session = dosbox(["set HANDLERS=" + left, "TESSMORA.COM"],
                     files={"FRUXOLIN.EXE": program_bytes(dos_build, "HANDLERS.COM")})
    records = [BLANK_RECORD] * PLACES
    for name, answer in ((b"Eins", "j"), (b"Zwei", "n")):
        _, records = enter_first_place(session, name, records)
        assert records[0].endswith(b" 004711"), records[0]
        session.key(answer)
    session.wait_for_exit()
    assert split((session.drive_c / FILE_NAME).read_bytes()) == records


@pytest.mark.only_on("dosbox-x", reason="its drive on the host's folder can fail a read")
def test_a_launcher_file_that_cannot_be_read_back_is_no_changed_file(dosbox):
    old_file = b"".join(OLD_LIST)
    session = dosbox(["TESSMORA.COM"], files={FILE_NAME: old_file})
    # The game waits at its title: meanwhile the medium fails. A round
    # ended at once; its box is left to go by itself after ten seconds, as
    # a key for it could come late and answer the report instead.
    session.wait_for(b"F R U X O L I N")
    session.fail_reads("TESSMORA.COM")
    session.key("space")
    session.wait_for(b"Punkte: ", row=1)
    session.key("escape")
    session.wait_for(b"Spielende!")
    expect_report(session, [b"Program file not readable", session.dos_path(b"TESSMORA.COM"),
                            HIT_ANY_KEY], timeout=40)
    assert (session.drive_c / FILE_NAME).read_bytes() == old_file


def test_a_program_left_resident_right_above_the_launcher_leaves_it_too_little_memory(
        dosbox, dos_build):
    old_file = b"".join(OLD_LIST)
    session = dosbox(["TESSMORA.COM"],
                     files={"FRUXOLIN.EXE": program_bytes(dos_build, "STAYRES.COM"),
                            FILE_NAME: old_file})
    expect_report(session, [b"Not enough memory", HIT_ANY_KEY])
    assert (session.drive_c / FILE_NAME).read_bytes() == old_file


def test_a_block_left_in_the_score_window_is_never_cleared(dosbox, dos_build):
    session = dosbox(["set STAYRES=window", "TESSMORA.COM"],
                     files={"FRUXOLIN.EXE": program_bytes(dos_build, "STAYRES.COM")})
    report = session.drive_c / "STAYRES.TXT"

    def expect_unranked_with_report(expected):
        screen = wait_for_replay_box(session, timeout=20)
        expect_text(screen, shown.NOT_RANKED_ROW, shown.NOT_RANKED_COLUMN,
                    shown.not_ranked_line(b"000000"), shown.YELLOW)
        assert report.read_bytes() == expected

    expect_unranked_with_report(b"placed=1")
    session.key("j")
    # The second game rewrites its report: only then is the box on the
    # screen the second cycle's, as the first one's stands until the key.
    # While it is being written, a disk image may show no such file.
    deadline = time.monotonic() + 20
    while report_bytes(report) in (b"placed=1", None):
        assert time.monotonic() < deadline, "the second game wrote no report"
        time.sleep(0.05)
    expect_unranked_with_report(b"intact=1")
    session.key("n")
    session.wait_for_exit()


@pytest.mark.only_on("dosbox", "dosbox-x",
                     reason="only DOSBox's VER SET makes DOS report version 2")
def test_under_dos_2_which_names_no_program_file_the_launcher_keeps_all_of_itself(dosbox):
    session = dosbox(["ver set 2 0", "set FRUXOLIN_SCORE=001234",
                      "set FRUXOLIN_MEMORY_REPORT=MEM.TXT", "TESSMORA.COM"])
    records = [BLANK_RECORD] * PLACES
    for name, answer in ((b"Alt", "j"), (b"Zwei", "n")):
        _, records = enter_first_place(session, name, records)
        report = read_report(session.drive_c / "MEM.TXT")
        assert report["launcher_block_bytes"] > RESIDENT_LIMIT, report
        session.key(answer)
    session.wait_for_exit()
    assert (session.drive_c / FILE_NAME).read_bytes() == b"".join(records)
