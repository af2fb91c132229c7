"""The arrow moved by relative mouse counts, as QEMU's PS/2 mouse gives
them to CuteMouse. CuteMouse moves the pointer 0.4 pixels a count for up
to four counts a packet and speeds bigger packets up (eight counts move
it 6.4 pixels), and QEMU merges the moves the driver has not read yet
into one packet (keeping what its queue has no room for until the next
move): so the arrow is steered in paced packets of known sizes, the
bulk of a way in packets of eight counts, the rest in packets of at most
four, each round closing the loop on where a grab of the screen shows
it."""

import itertools

import time

from .mouse_pointer import HOST_BOTTOM, HOST_RIGHT, arrow_position

# The most counts of a packet that CuteMouse does not speed up, and the
# pixels a count moves it then.
FINE_COUNTS = 4
FINE_PIXELS_A_COUNT = 0.4
# A packet for the bulk of a way, and the pixels it moves the arrow.
BULK_COUNTS = 8
BULK_PIXELS = 6.4
# Between two packets, so that the driver has read the first when the
# second comes.
PACE = 0.003
# Counts that take the arrow past any edge of the screen, even unspeeded,
# in packets of at most PUSH_STEP.
PUSH = 2000
PUSH_STEP = 100
ROUNDS = 10
SETTLE = 0.02
FIND_TIMEOUT = 3


def find_arrow(session, timeout=FIND_TIMEOUT):
    """Where the arrow stands; a grab caught while the driver redraws it
    shows none, so grabs are taken until one does."""
    deadline = time.monotonic() + timeout
    while (found := arrow_position(session.grab())) is None:
        assert time.monotonic() < deadline, f"no arrow shown within {timeout} s"
    return found


def push(host, extent):
    """Counts that hold the arrow at the edge a host pointer at the edge of
    the window stands for, 0 elsewhere."""
    if host <= 0:
        return -PUSH
    if host >= extent:
        return PUSH
    return 0


def steer_pointer(session, host_x, host_y, expected):
    """Moves the arrow to the expected pixel. A host position at an edge of
    DOSBox's window puts the arrow at the edge of its window there: the
    arrow is pushed past that edge and must stand at the expected place on
    that axis without more steering."""
    pushed = push(host_x, HOST_RIGHT), push(host_y, HOST_BOTTOM)
    if any(pushed):
        move_in_steps(session, pushed, PUSH_STEP)
        found = settled_arrow(session)
        for axis, counts in enumerate(pushed):
            assert not counts or found[axis] == expected[axis], (
                f"pushed past the edge the arrow stands at {found}, not at {expected}")
    found = settled_arrow(session)
    for _ in range(ROUNDS):
        if found == expected:
            return
        move_by(session, *(want - have for want, have in zip(expected, found)))
        found = settled_arrow(session)
    raise AssertionError(f"the arrow stands at {found} after {ROUNDS} rounds, not at {expected}")


def settled_arrow(session, timeout=FIND_TIMEOUT):
    """Where the arrow stands once two grabs agree. A move without counts
    sends on what QEMU's queue had no room for."""
    deadline = time.monotonic() + timeout
    found = None
    while True:
        session.nudge(0, 0)
        time.sleep(SETTLE)
        found, before = find_arrow(session), found
        if found == before or time.monotonic() > deadline:
            return found


def move_by(session, dx, dy):
    """About dx, dy pixels."""
    packets = itertools.zip_longest(packets_for(dx), packets_for(dy), fillvalue=0)
    for packet in packets:
        session.nudge(*packet)
        time.sleep(PACE)


def packets_for(pixels):
    """The counts of the packets that move the arrow about that far on one
    axis: bulk packets for all but the last few pixels, fine ones for them."""
    sign = 1 if pixels > 0 else -1
    bulk = int(abs(pixels) // BULK_PIXELS)
    rest = abs(pixels) - bulk * BULK_PIXELS
    fine = round(rest / FINE_PIXELS_A_COUNT) if rest else 0
    if pixels and not bulk and not fine:
        fine = 1
    whole, part = divmod(fine, FINE_COUNTS)
    packets = [BULK_COUNTS] * bulk + [FINE_COUNTS] * whole + ([part] if part else [])
    return [sign * counts for counts in packets]


def move_in_steps(session, counts, step_limit):
    counts = list(counts)
    while any(counts):
        step = [max(-step_limit, min(step_limit, count)) for count in counts]
        session.nudge(*step)
        counts = [count - part for count, part in zip(counts, step)]
        time.sleep(PACE)
