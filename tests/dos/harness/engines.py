"""The engines a scenario can run on, by the names scenarios use: DOSBox
0.74 under Xvfb, DOSBox-X of the npm package "emulators" under node, and
FreeDOS under QEMU. Each is a session class, which also dumps the font
for the screen decoder, tells why it cannot run here (None when it can),
gives the options of a session of the bench and what DOSBox's cycles
setting is on it in words (None where it is DOSBox's)."""

from .dosbox_session import DosBoxSession
from .dosbox_x_session import DosBoxXSession
from .freedos_session import FreeDosSession

ENGINES = {session.engine: session for session in (DosBoxSession, DosBoxXSession, FreeDosSession)}
