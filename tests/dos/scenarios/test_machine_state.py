"""A game that ends normally but leaves a piece of the machine's state as
it used it: the timer fast, an interrupt masked, the palette black or
grey, the speaker on, DOS's allocation on upper memory only, keys in the
keyboard's buffer, the pointer hidden and slowed. LEFTOVER.COM stands in
for the game and leaves one of them; run before TESSMORA and after it,
it writes the state down. Every cycle goes as after a tidy game (keys,
the arrow and the colours of the panel, the score of the second game,
the entry's real time), and the player gets the machine back as it
was."""

import time

import pytest

from harness.best_list_records import BLANK_RECORD, FILE_NAME, PLACES, check_new_record, \
    full_list, now, split
from harness.launcher_session import SETTLE, enter_first_place, wait_for_replay_box
from harness.scenario_table import cases

SCORE = b"004711"
REPORT = "LEFTOVER.TXT"

LEFTOVERS = {
    # Channel 0 at 1,000 or 4,000 Hz, the game played for 5 s: the DOS
    # clock would run 4.6 or 18 minutes ahead.
    "timer1000": {},
    "timer4000": {},
    # IRQ 1 masked: no key would reach the panel.
    "keyboard": {},
    # IRQ 0 masked: the waits of the replay question would never end.
    "timer": {},
    # IRQ 2 and 12 masked: no PS/2 mouse behind the cascade.
    "cascade": {},
    # Palette loading off, and the colour registers or the attribute
    # controller's palette all black: so would the panel be.
    "dac": {},
    "attributes": {},
    "grey": {},
    "speaker": {},
    # Upper memory only, the UMBs linked: the next game would load there
    # and leave no score where TESSMORA looks.
    "upper": {"only_on": pytest.mark.only_on(
        "dosbox", "dosbox-x", reason="no upper memory without a driver for it")},
    # Hidden ten times over and slowed: CuteMouse keeps both over a mode set.
    "pointer": {},
}


def report_lines(session):
    return (session.drive_c / REPORT).read_bytes().splitlines()


@pytest.mark.parametrize("left", cases(LEFTOVERS))
def test_what_a_game_leaves_of_the_machine_is_put_back(dosbox, dos_build, left):
    session = dosbox(["set LEFTOVER=report", "LEFTOVER.COM", "set LEFTOVER=" + left,
                      "TESSMORA.COM", "set LEFTOVER=report", "LEFTOVER.COM"],
                     files={"FRUXOLIN.EXE": (dos_build / "LEFTOVER.COM").read_bytes()})
    records = [BLANK_RECORD] * PLACES
    for name, answer in ((b"Eins", "j"), (b"Zwei", "n")):
        started = now()
        _, records = enter_first_place(session, name, records)
        check_new_record(records[0], name, SCORE, started, now())
        session.key(answer)
    session.wait_for_exit()
    assert split((session.drive_c / FILE_NAME).read_bytes()) == records
    before, after = report_lines(session)
    assert after == before, (before, after)


def test_keys_the_game_left_do_not_answer_the_replay_question(dosbox, dos_build):
    best = full_list([b"%06d" % (9000 - 100 * place) for place in range(PLACES)])
    session = dosbox(["set LEFTOVER=keys", "TESSMORA.COM"],
                     files={"FRUXOLIN.EXE": (dos_build / "LEFTOVER.COM").read_bytes(),
                            FILE_NAME: b"".join(best)})
    wait_for_replay_box(session, timeout=20)
    # Fifteen "n" stood in the buffer; each wait of the question takes one.
    time.sleep(15 * 0.2 + SETTLE)
    assert session.running(), "keys the player never typed answered the question"
    session.key("n")
    session.wait_for_exit()
    assert split((session.drive_c / FILE_NAME).read_bytes()) == best
