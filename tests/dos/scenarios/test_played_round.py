"""A round really played: the test moves the basket under the falling
fruit by what it reads on the screen, and the score the game shows at its
end is the one TESSMORA puts into the best list."""

import re
import time

BASKET_ROW = 24
BASKET_LEFT = 0xC8  # the basket's left corner glyph
FRUIT = {0x03, 0x04, 0x05, 0x0F}  # heart, diamond, club, sun
BASKET_MIDDLE = 3
STEP = 3  # columns a key press moves the basket
KEY_AGAIN_AFTER = 1.5
BOX_TIMEOUT = 30
# The longest the round is played for its first catch.
PLAYING_TIME = 20
# The status line's score while the round runs.
STATUS_SCORE = (1, 22)
NO_SCORE = b"000000"


def steer(session, screen):
    """Presses the arrow keys that bring the basket under the lowest fruit."""
    basket = screen.find(bytes([BASKET_LEFT]))
    if basket is None or basket[0] != BASKET_ROW:
        return
    fruit = [(row, column) for row in range(2, BASKET_ROW)
             for column in range(1, 81) if screen.cell(row, column).code in FRUIT]
    if not fruit:
        return
    _, column = max(fruit)
    presses = round((column - basket[1] - BASKET_MIDDLE) / STEP)
    if presses:
        session.keys(["right" if presses > 0 else "left"] * abs(presses), gap=0.02)


def test_the_score_of_a_played_round_reaches_the_best_list(dosbox):
    session = dosbox(["TESSMORA.COM"])
    session.wait_for(b"F R U X O L I N")
    session.key("space")
    session.wait_for(b"Punkte: ", row=1)
    # Ended once the status line counts a catch: a score above nothing is
    # all the list needs, and a longer round only adds time.
    playing_until = time.monotonic() + PLAYING_TIME
    while time.monotonic() < playing_until:
        screen = session.screen()
        shown = screen.text(*STATUS_SCORE, len(NO_SCORE))
        if shown.isdigit() and shown != NO_SCORE:
            break
        steer(session, screen)
    session.key("escape")

    end = session.wait_for(b"Spielende!")
    score = re.search(rb"Punkte: (\d{6})", end.row_bytes(12)).group(1)
    assert score != NO_SCORE, "the round caught no fruit"
    # The box ignores keys for its first second of the machine's time,
    # which falls behind the host's on a loaded machine, and nothing on
    # the screen tells when that second is over: the key is given again
    # while the box still stands a while after it. A key that comes after
    # the box has gone reaches the launcher before its name entry, which
    # drops every key typed before "Name: " shows (test_name_input_counts_once).
    deadline = time.monotonic() + BOX_TIMEOUT
    while session.screen().find(b"Spielende!") is not None:
        assert time.monotonic() < deadline, "the box took no key"
        time.sleep(KEY_AGAIN_AFTER)
        if session.screen().find(b"Spielende!") is not None:
            session.key("space")

    session.wait_for(b"Name: ", row=23)
    session.key("enter")
    screen = session.wait_for(b"Noch ein Spiel ?", row=21)
    assert screen.text(7, 56, 6) == score
    session.key("n")
    session.wait_for_exit()
