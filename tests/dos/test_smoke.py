"""The whole road once: TESSMORA runs the game, which leaves 001234; a name
is typed on the keyboard, the list is shown and saved, "N" ends it."""

import datetime

RECORD = 40
NAME = b"Anna L\x81ders"  # u umlaut
# X key names of the name; under "keyb gr", the [ key gives the u umlaut.
NAME_KEYS = ["shift+a", "n", "n", "a", "space", "shift+l", "bracketleft", "d", "e", "r", "s"]
YELLOW = 14


def type_name(session):
    for typed, key in enumerate(NAME_KEYS, start=1):
        session.key(key)
        # One key is taken per pause of the entry: wait until it shows.
        session.wait_for(b"Name: " + NAME[:typed], timeout=5, row=23)


def test_a_ranked_score_is_entered_shown_and_saved(dosbox):
    session = dosbox(["set FRUXOLIN_SCORE=001234", "TESSMORA.COM"])
    started = datetime.datetime.now().replace(second=0, microsecond=0)
    session.wait_for(b"Name: ", row=23)
    type_name(session)
    session.key("Return")

    screen = session.wait_for(b"Noch ein Spiel ?", row=21)
    line = b" 1. " + NAME.ljust(18)
    assert screen.text(7, 18, len(line)) == line
    assert screen.text(7, 56, 6) == b"001234"
    assert screen.colours(7, 18, 44) == {YELLOW}

    session.key("n")
    session.wait_for_exit()
    ended = datetime.datetime.now()

    best_list = (session.drive_c / "FRUXOLIN.HIG").read_bytes()
    assert len(best_list) == 10 * RECORD
    first = best_list[:RECORD]
    assert first[:19] == NAME.ljust(18) + b" "
    assert first[33:] == b" 001234"
    # dd.mm.yy hh:mm as the emulated clock had it, taken from the host's.
    stamp = datetime.datetime.strptime(first[19:33].decode("ascii"), "%d.%m.%y %H:%M")
    drift = datetime.timedelta(minutes=1)
    assert started - drift <= stamp <= ended + drift, (stamp, started, ended)
    for number in range(2, 11):
        assert best_list[(number - 1) * RECORD:number * RECORD] == b" " * RECORD, number
