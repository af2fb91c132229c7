"""The mouse pointer in DOSBox: where to put the host pointer so that the
emulated one lands on a pixel, and where a screenshot shows the arrow.
The DOSBox-X session takes host positions the same way; on FreeDOS the
arrow is steered (pointer_steering)."""

from PIL import Image

from .launcher_screens import BLACK, LIGHT_CYAN, LIGHT_GREY, LIGHT_MAGENTA, YELLOW
from .screen_text import palette_indices

# With autolock=false DOSBox scales the host position to the upper limit
# of the driver's window and then clamps it to the lower limit.
HOST_RIGHT, HOST_BOTTOM = 639, 479

# Pointer windows as (left, top, right, bottom) pixels.
NAME_ENTRY_WINDOW = (32, 24, 584, 168)
REPLAY_WINDOW = (32, 24, 584, 392)

# The arrow the launcher installs, tip first; X marks an inverted pixel.
ARROW = [
    "X",
    "XXX",
    "XXXXX",
    "XXXXXXX",
    "XX.XX",
    "....XX",
    ".....XX",
    "......XX",
    ".......XX",
    "........XX",
    ".........XX",
]
ARROW_PIXELS = frozenset((x, y) for y, row in enumerate(ARROW)
                         for x, mark in enumerate(row) if mark == "X")

# The arrow inverts all four bits of the colours the launcher draws in,
# so its pixels are the inverses.
INVERTED_COLOURS = {colour ^ 0xF
                    for colour in (BLACK, LIGHT_GREY, LIGHT_CYAN, LIGHT_MAGENTA, YELLOW)}


def host_coordinate(target, upper_limit, host_extent):
    """The host pixel whose scaled value lies in the middle of the target
    pixel, clear of rounding on either side."""
    return min(host_extent, round((target + 0.5) * host_extent / upper_limit))


def host_position(x, y, window):
    _, _, right, bottom = window
    return host_coordinate(x, right, HOST_RIGHT), host_coordinate(y, bottom, HOST_BOTTOM)


# 1 for a pixel of an inverted colour, by palette index.
IS_INVERTED = bytes(index in INVERTED_COLOURS for index in range(256))


def arrow_position(screen):
    """The pixel under the arrow's tip on a screenshot (its file, or the
    image itself); None when the inverted pixels do not form one whole
    arrow (none shown, or a frame caught while the driver redrew it)."""
    image = screen if isinstance(screen, Image.Image) else Image.open(screen)
    width = image.size[0]
    marks = palette_indices(image).translate(IS_INVERTED)
    inverted = set()
    at = marks.find(1)
    while at >= 0:
        inverted.add((at % width, at // width))
        at = marks.find(1, at + 1)
    if not inverted:
        return None
    tip_x, tip_y = min(inverted, key=lambda pixel: (pixel[1], pixel[0]))
    if {(x - tip_x, y - tip_y) for x, y in inverted} != ARROW_PIXELS:
        return None
    return tip_x, tip_y
