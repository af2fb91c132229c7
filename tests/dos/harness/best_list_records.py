"""Records of FRUXOLIN.HIG: 40 bytes each, name (18), blank, dd.mm.yy,
blank, hh:mm, blank, score (6)."""

import datetime

RECORD = 40
PLACES = 10
BLANK_RECORD = b" " * RECORD
FILE_NAME = "FRUXOLIN.HIG"
CLOCK_DRIFT = datetime.timedelta(minutes=1)


def record(name, score, stamp=b"24.12.93 18:05"):
    assert len(name) <= 18 and len(score) == 6 and len(stamp) == 14
    return name.ljust(18) + b" " + stamp + b" " + score


def full_list(scores):
    """Ten records with the given six-digit scores, from the top."""
    assert len(scores) == PLACES
    return [record(b"Spieler %d" % place, score) for place, score in enumerate(scores, start=1)]


def split(data):
    """The whole records of a file; a shorter trailing piece is none."""
    return [data[start:start + RECORD] for start in range(0, len(data) - RECORD + 1, RECORD)]


def now():
    return datetime.datetime.now().replace(second=0, microsecond=0)


def stamps_between(started, ended):
    """The dd.mm.yy and hh:mm texts the emulated clock can give for a
    moment between the two host times. DOSBox takes the date from the host
    when it starts and keeps it past midnight."""
    dates = {moment.strftime("%d.%m.%y").encode() for moment in (started, ended)}
    minutes = int((ended - started + 2 * CLOCK_DRIFT).total_seconds()) // 60
    times = {(started - CLOCK_DRIFT + datetime.timedelta(minutes=m)).strftime("%H:%M").encode()
             for m in range(minutes + 1)}
    return dates, times


def check_new_record(found, name, score, started, ended):
    """A record the launcher composed between the two host times."""
    assert found[:19] == name[:18].ljust(18) + b" ", found
    assert found[33:] == b" " + score, found
    dates, times = stamps_between(started, ended)
    assert found[19:27] in dates and found[27:28] == b" " and found[28:33] in times, (
        found, started, ended)


def data_files(drive_c):
    """The names of the files on drive C other than the programs: after a
    run the best list alone, nothing that a save stood beside it."""
    return sorted(path.name for path in drive_c.iterdir()
                  if path.suffix.upper() not in (".COM", ".EXE"))
