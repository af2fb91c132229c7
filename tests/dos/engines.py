"""The engines a scenario can run on, by the names scenarios use: DOSBox
0.74 under Xvfb, DOSBox-X of the npm package "emulators" under node, and
FreeDOS under QEMU. Each gives a session class, a font dump for the screen
decoder, why it cannot run here (None when it can), the options of a
session of the bench (on FreeDOS the probe needs upper memory), and what
DOSBox's cycles setting is on it in words (None where it is DOSBox's)."""

from collections import namedtuple

import dosbox_session
import dosbox_x_session
import freedos_session

Engine = namedtuple("Engine", "session dump_font missing bench_options speed")


def present():
    return None


def as_set(cycles):
    return None


ENGINES = {
    "dosbox": Engine(dosbox_session.DosBoxSession, dosbox_session.dump_font, present, {},
                     as_set),
    "dosbox-x": Engine(dosbox_x_session.DosBoxXSession, dosbox_x_session.dump_font, present, {},
                       as_set),
    "freedos": Engine(freedos_session.FreeDosSession, freedos_session.dump_font,
                      freedos_session.missing, dict(memory="upper"), freedos_session.speed),
}
