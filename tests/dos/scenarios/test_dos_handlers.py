"""The launcher's own Ctrl+Break and critical-error handlers stay its own:
the game starts with the vectors the launcher found, and they are back
when the launcher has ended. VECTORS.COM writes down the INT 23h and 24h
vectors it finds, run before the launcher, as the game and after it."""

from harness.launcher_session import wait_for_replay_box


def test_the_game_and_the_programs_after_the_launcher_find_dos_vectors(dosbox, dos_build):
    # The launcher runs VECTORS.COM as its game.
    session = dosbox(["VECTORS.COM", "TESSMORA.COM", "VECTORS.COM"],
                     files={"FRUXOLIN.EXE": (dos_build / "VECTORS.COM").read_bytes()})
    wait_for_replay_box(session, timeout=20)
    session.key("n")
    session.wait_for_exit()
    found, in_the_game, after = (session.drive_c / "VECTORS.TXT").read_bytes().splitlines()
    assert in_the_game == found, (found, in_the_game)
    assert after == found, (found, after)


def test_the_critical_error_handler_answers_fail_where_dos_takes_it(dosbox):
    session = dosbox(["CRITERR.COM"])
    session.wait_for_exit()
    answers = (session.drive_c / "CRITERR.TXT").read_bytes().splitlines()
    # Fail (3) where AH allows it, else Ignore (0); the error code is kept
    # for the failing call's report, and DI is left as it was.
    assert answers == [b"3 02 ", b"0 0C "]
