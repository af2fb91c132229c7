"""Two cycles of a player under QEMU on the FreeDOS kernel and on OpenDOS
7.01, a kernel of the DR-DOS family: the score the demo game leaves is
shown and stored, without XMS, with HIMEMX (the kernel then lies in the
HMA and FreeCOM swaps itself to XMS) and with JEMMEX's upper memory,
under FreeCOM 0.82 and 0.84 and under OpenDOS's own COMMAND.COM. Where
the interpreter would lie over the score window (FreeCOM, on either
kernel) TESSMORA starts the game itself, right above its block; elsewhere
through the interpreter, whose part that stays lies between the two. The
boot screen shows that the machine is set up as asked."""

import pytest

from harness.best_list_records import BLANK_RECORD, FILE_NAME, PLACES, check_new_record, now, split
from harness.freedos_session import kernel_missing
from harness.launcher_session import enter_first_place, read_report

SCORE = b"001234"
NAME = b"Fritz"
MEMORY_REPORT = "MEM.TXT"
# What the interpreters say at PAUSE.
FREECOM_PAUSE = b"Press any key"
OPENDOS_PAUSE = b"Strike a key when ready"
# What lies between TESSMORA's block and the game's: where TESSMORA starts
# the game itself, the game's environment and the memory control blocks
# (OpenDOS's kernel gives a smaller environment); where it goes through
# OpenDOS's interpreter, that one's 5,792 bytes and its environment too.
ITSELF = 208
ITSELF_ON_OPENDOS = 144
THROUGH_OPENDOS = 6_656
FREECOM_0_82 = b"FreeCom version 0.82"
FREECOM_0_84 = b"FreeCom version 0.84"
OPENDOS = b"Caldera OpenDOS 7.01"
SET_UPS = {
    "no XMS": dict(options={}, shown=FREECOM_0_82),
    "HIMEMX": dict(options=dict(memory="xms"), shown=b"HimemX"),
    "FreeCOM 0.84": dict(options=dict(shell="0.84"), shown=FREECOM_0_84),
    "kernel 2042": dict(options=dict(kernel="2042"), shown=b"build 2042"),
    "OpenDOS, JEMMEX": dict(options=dict(kernel="opendos", shell="opendos", memory="upper"),
                            shown=b"JemmEx", pause=OPENDOS_PAUSE, game_above=THROUGH_OPENDOS),
    "kernel 2042, JEMMEX": dict(options=dict(kernel="2042", memory="upper"), shown=b"build 2042"),
    "kernel 2042, HIMEMX": dict(options=dict(kernel="2042", memory="xms"), shown=b"build 2042"),
    "OpenDOS": dict(options=dict(kernel="opendos", shell="opendos"), shown=OPENDOS,
                    pause=OPENDOS_PAUSE, game_above=THROUGH_OPENDOS),
    "OpenDOS, HIMEMX": dict(options=dict(kernel="opendos", shell="opendos", memory="xms"),
                            shown=b"HimemX", pause=OPENDOS_PAUSE, game_above=THROUGH_OPENDOS),
    "OpenDOS, FreeCOM 0.82": dict(options=dict(kernel="opendos"), shown=FREECOM_0_82,
                                  game_above=ITSELF_ON_OPENDOS),
    "OpenDOS, FreeCOM 0.82, HIMEMX": dict(options=dict(kernel="opendos", memory="xms"),
                                          shown=FREECOM_0_82, game_above=ITSELF_ON_OPENDOS),
    "OpenDOS, FreeCOM 0.84": dict(options=dict(kernel="opendos", shell="0.84"),
                                  shown=FREECOM_0_84, game_above=ITSELF_ON_OPENDOS),
    "OpenDOS, FreeCOM 0.84, HIMEMX": dict(options=dict(kernel="opendos", shell="0.84",
                                                       memory="xms"), shown=FREECOM_0_84,
                                          game_above=ITSELF_ON_OPENDOS),
}


def cases():
    """The set-ups, each skipped, saying why, where its kernel's floppy or
    its interpreter is not here."""
    for name, set_up in SET_UPS.items():
        options = set_up["options"]
        missing = kernel_missing(options.get("kernel", "2040"), options.get("shell", "0.82"))
        marks = () if missing is None else pytest.mark.skip(reason=missing)
        yield pytest.param(name, marks=marks, id=name)


@pytest.mark.only_on("freedos", reason="the kernels, their XMS driver and their interpreters "
                     "under QEMU")
@pytest.mark.parametrize("set_up", cases())
def test_the_score_the_game_leaves_is_shown_and_stored(dosbox, set_up):
    given = SET_UPS[set_up]
    session = dosbox(["pause", "set FRUXOLIN_SCORE=" + SCORE.decode(),
                      "set FRUXOLIN_MEMORY_REPORT=" + MEMORY_REPORT, "TESSMORA.COM"],
                     **given["options"])
    screen = session.wait_for(given.get("pause", FREECOM_PAUSE))
    assert screen.find(given["shown"]) is not None, session.last_screen
    session.key("space")
    started = now()
    records = [BLANK_RECORD] * PLACES
    # The second game's score, as high, takes the first place too.
    for answer in ("j", "n"):
        _, records = enter_first_place(session, NAME, records)
        assert records[0].endswith(b" " + SCORE), records[0]
        session.key(answer)
    session.wait_for_exit()

    saved = (session.drive_c / FILE_NAME).read_bytes()
    for record in split(saved)[:2]:
        check_new_record(record, NAME, SCORE, started, now())
    assert saved == b"".join(records)
    memory = read_report(session.drive_c / MEMORY_REPORT)
    launcher_end = memory["launcher_psp"] * 16 + memory["launcher_block_bytes"]
    assert memory["game_psp"] * 16 - launcher_end == given.get("game_above", ITSELF), memory
