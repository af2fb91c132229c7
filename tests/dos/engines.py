"""The engines a scenario can run on, by the names scenarios use: DOSBox
0.74 under Xvfb, and DOSBox-X of the npm package "emulators" under node.
Each gives a session class and a font dump for the screen decoder."""

from collections import namedtuple

import dosbox_session
import dosbox_x_session

Engine = namedtuple("Engine", "session dump_font")

ENGINES = {
    "dosbox": Engine(dosbox_session.DosBoxSession, dosbox_session.dump_font),
    "dosbox-x": Engine(dosbox_x_session.DosBoxXSession, dosbox_x_session.dump_font),
}
