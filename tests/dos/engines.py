"""The engines a scenario can run on, by the names scenarios use: DOSBox
0.74 under Xvfb, DOSBox-X of the npm package "emulators" under node, and
FreeDOS under QEMU. Each gives a session class, a font dump for the screen
decoder, why it cannot run here (None when it can), and the options of a
session of the bench: on FreeDOS the probe needs upper memory."""

from collections import namedtuple

import dosbox_session
import dosbox_x_session
import freedos_session

Engine = namedtuple("Engine", "session dump_font missing bench_options")


def present():
    return None


ENGINES = {
    "dosbox": Engine(dosbox_session.DosBoxSession, dosbox_session.dump_font, present, {}),
    "dosbox-x": Engine(dosbox_x_session.DosBoxXSession, dosbox_x_session.dump_font, present, {}),
    "freedos": Engine(freedos_session.FreeDosSession, freedos_session.dump_font,
                      freedos_session.missing, dict(memory="upper")),
}
