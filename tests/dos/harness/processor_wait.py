"""How long an engine's process waited for a processor while the player's
inputs went in.

An engine keeps to its emulated machine's time only while it gets a
processor the moment it has work. Over an input that a program must take
at its moment (a key 20 ms after another, a button held through a pause),
an engine that waited for a processor much of the time ran late, and the
input may have come to the program at another moment than the scenario
gave it. The kernel counts each thread's time waiting to run
(/proc/PID/task/TID/schedstat: time run, time waited, in nanoseconds);
the thread that ran most over the input is the one that emulates the
machine.
"""

import time
from collections import namedtuple
from pathlib import Path

# Over an input in which the engine waited for a processor longer than
# this share of the time it had work, and at least STARVED_SECONDS, a
# failure's report names the input: a wait that short moves no input of
# the scenarios, the closest of which come 20 ms apart.
STARVED_SHARE = 0.25
STARVED_SECONDS = 0.01

Input = namedtuple("Input", "started seconds ran waited steps")


def thread_times(pid):
    """Time run and time waited of each thread of the process, in seconds."""
    times = {}
    for task in Path(f"/proc/{pid}/task").glob("*"):
        try:
            run, waited, _ = (task / "schedstat").read_text().split()
        except (OSError, ValueError):
            continue  # a thread that ended meanwhile
        times[task.name] = (int(run) / 1e9, int(waited) / 1e9)
    return times


class InputTimes:
    """The inputs given to the process with pid, each with the share of its
    time in which the engine's busiest thread waited for a processor."""

    def __init__(self):
        self.inputs = []

    def measure(self, pid, steps, perform):
        """Runs perform() and notes how long the engine waited meanwhile."""
        before = thread_times(pid) if pid is not None else {}
        started, start = time.strftime("%H:%M:%S"), time.monotonic()
        perform()
        seconds = time.monotonic() - start
        after = thread_times(pid) if pid is not None else {}
        grown = [(run - before[thread][0], waited - before[thread][1])
                 for thread, (run, waited) in after.items() if thread in before]
        if grown and seconds > 0:
            ran, waited = max(grown)
            self.inputs.append(Input(started, seconds, ran, waited, steps))

    def starved(self):
        """Lines for a failure's report: the inputs over which the engine
        waited for a processor much of the time it had work."""
        return [f"at {entry.started}, while {len(entry.steps)} input steps went in "
                f"({entry.steps[0]}...) over {entry.seconds:.2f} s, the engine waited "
                f"{entry.waited * 1000:.0f} ms for a processor, "
                f"{entry.waited / (entry.ran + entry.waited):.0%} of the time it had work: it "
                f"ran late, and the input may have come to the program late"
                for entry in self.inputs
                if entry.waited >= max(STARVED_SECONDS,
                                       STARVED_SHARE * (entry.ran + entry.waited))]
