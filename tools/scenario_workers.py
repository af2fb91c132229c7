"""How many scenarios make test runs side by side: one more than the
processors this process may use that are free now.

A scenario's engine keeps to its emulated machine's time only while it
gets a processor the moment it has work; it spends much of its time
waiting for the moment of a timed input, so one scenario more than free
processors keeps them busy without holding an engine back. Processors
that other work keeps busy (a build, another test run) are not counted:
they would give the engines no time.

    scenario_workers.py [SECONDS]

prints the number, from the processors' idle time over SECONDS (1 by
default).
"""

import os
import sys
import time


def processor_times(processors):
    """(idle, all) clock ticks of the processors, summed, since boot."""
    idle = total = 0
    with open("/proc/stat") as stat:
        for line in stat:
            name, *ticks = line.split()
            if name.startswith("cpu") and name[3:].isdigit() and int(name[3:]) in processors:
                values = [int(tick) for tick in ticks]
                # user nice system idle iowait irq softirq steal; guest time
                # is counted in user already.
                idle += values[3] + values[4]
                total += sum(values[:8])
    return idle, total


def free_processors(seconds):
    processors = os.sched_getaffinity(0)
    idle_before, total_before = processor_times(processors)
    time.sleep(seconds)
    idle_after, total_after = processor_times(processors)
    if total_after == total_before:
        return len(processors)
    return len(processors) * (idle_after - idle_before) / (total_after - total_before)


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 1.0
    print(max(round(free_processors(seconds)), 0) + 1)


if __name__ == "__main__":
    main()
