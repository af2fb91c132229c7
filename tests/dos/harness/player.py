"""What a player does at the emulated PC, in steps every engine performs
alike: keys tapped, keys and mouse buttons pressed and released, the
pointer put at a place or moved by counts, pauses in between. A session
performs a list of them in one go (perform(steps)), so that an engine
driven through a program of its own gives them without that program's
start-up between them.

Keys are named as key_names names them. Places are those of the host
pointer over DOSBox's 640x480 window: (x, y) puts the DOS pointer at
x / 639 and y / 479 of the driver's range, as DOSBox does with
autolock=false."""

import enum
from collections import namedtuple

# A tap holds its key this long, about as a typist does.
KEY_HOLD = 0.01
# From one key to the next of a typed text.
KEY_GAP = 0.012
# A press long enough for a program that polls the button state.
CLICK_HOLD = 0.35


class Button(enum.Enum):
    LEFT = "left"
    MIDDLE = "middle"
    RIGHT = "right"


Tap = namedtuple("Tap", "key hold")
Press = namedtuple("Press", "input")  # a key name or a Button
Release = namedtuple("Release", "input")
Wait = namedtuple("Wait", "seconds")
Point = namedtuple("Point", "x y")
Nudge = namedtuple("Nudge", "dx dy")


def taps(keys, gap):
    """Steps that tap the keys in order, gap seconds from one to the next."""
    steps = []
    for key in keys:
        if steps:
            steps.append(Wait(max(0.0, gap - KEY_HOLD)))
        steps.append(Tap(key, KEY_HOLD))
    return steps


def held(button, seconds):
    return [Press(button), Wait(seconds), Release(button)]
