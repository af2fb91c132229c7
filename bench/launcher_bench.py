#!/usr/bin/python3
"""Measures what TESSMORA costs on each engine and judges every figure that
has a target: its file size, the memory it keeps while the game runs, the
conventional memory the game gets under it against started from the DOS
prompt, the time from the game's end to the list on the screen at two
machine speeds, the deepest stack use, and how much of the host's
processor the engine takes while the name panel waits. Prints one table,
a column an engine, then what the speeds are on an engine without
DOSBox's cycles and why a target is not judged on an engine, and ends
with 1 when a target is missed.

The game reports its own memory when FRUXOLIN_MEMORY_REPORT names a file.
PROBE.COM, which moves itself into upper memory before everything else,
watches the launcher from outside: it logs every program end and the first file write after one,
each with its time and the PSP of the program, and samples the stack
pointer at every interrupt.

A run: the game alone; then TESSMORA with a game that leaves a score,
which takes a place in the empty list (name entry, list, "J"); meanwhile
the list file is filled with better scores, so the second game ranks
nowhere and goes from its end straight to the list, whose saving is
TESSMORA's first write after it: that interval is the one timed. Several
such games in a row give several intervals, and their median is judged,
so that one interval stretched by an interrupt or the timer's phase does
not decide the verdict. "N" ends. The log must show exactly the cycles of
the run, each a game end followed by TESSMORA's write.

Usage: launcher_bench.py [build folder] [engine ...] (all engines by default)
"""

import os
import struct
import sys
import statistics
import time
from collections import namedtuple
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPOSITORY / "tests" / "dos"))

from harness import launcher_screens as shown  # noqa: E402
from harness.best_list_records import FILE_NAME, full_list  # noqa: E402
from harness.engines import ENGINES  # noqa: E402
from harness.launcher_session import read_report, report_bytes  # noqa: E402
from harness.program_symbols import program_symbols  # noqa: E402

MACHINE = "vgaonly"
TICK_MS = 65536 / 1193182 * 1000
SCORE = "001234"
# The game's memory under TESSMORA, written anew by every game of the run.
GAME_REPORT = "UNDER.TXT"
BETTER_SCORES = [b"999999"] * 10
# The games that rank nowhere and are timed, after the one that ranks.
TIMED_CYCLES = 5
CYCLES = 1 + TIMED_CYCLES

# How long the engine's use of the host's processor is measured at the
# still name panel.
IDLE_SECONDS = 4
# The columns of the table, and the machine speeds each engine is run at
# (QEMU paces FreeDOS by -icount to the nearest power of two).
COLUMNS = ["dosbox", "dosbox-x", "freedos"]
SPEEDS = {engine: ["fixed 3000", "fixed 300"] for engine in COLUMNS}

# PROBE.DAT, as laid out in bench/dos/probe_hooks.S, then the segment the
# probe lies in.
PROBE_HEAD = struct.Struct("<4sHHH HH")
PROBE_SAMPLE = struct.Struct("<HHH")
PROBE_SAMPLES = 8
PROBE_EVENT = struct.Struct("<HHIH")
PROBE_EVENTS = 32
END, WRITE = ord("E"), ord("W")

Event = namedtuple("Event", "kind psp ticks")


class Figure(namedtuple("Figure", "name show limit bound engines unjudged", defaults=[{}])):
    """A row of the table. bound: "max" or "min" for a target of limit on
    the engines named (all when None); None for a figure without one.
    unjudged: why the target is not judged on an engine, by engine."""

    def verdict(self, engine, value):
        if self.bound is None or (self.engines is not None and engine not in self.engines):
            return ""
        met = value <= self.limit if self.bound == "max" else value >= self.limit
        return "met" if met else "MISSED"

    def target(self):
        if self.bound is None:
            return ""
        text = ("<= " if self.bound == "max" else ">= ") + self.show(self.limit)
        return text if self.engines is None else f"{text} ({', '.join(self.engines)})"


def count(value):
    return f"{value:,.0f}"


def in_ticks(value):
    return f"{value:.2f}"


def in_ms(value):
    return f"{value:.0f}"


def share(value):
    return f"{value:.4f}"


def cores(value):
    return f"{value:.2f}"


def ticks_range(value):
    lowest, highest = value
    return f"{in_ticks(lowest)}-{in_ticks(highest)}"


# The times are targets of TESSMORA's own work at DOSBox's speeds, where
# DOS, its disks and the mouse driver run outside the emulated processor.
KERNEL_ON_THE_PROCESSOR = {
    "freedos": "the FreeDOS kernel, the BIOS's disk services and CuteMouse run on the emulated "
               "processor, and the interval holds their work too (TESSMORA.COM read back, the "
               "list written)"}

# Where a wait that never halts shows: QEMU runs a busy guest on a whole
# core and an idle one on next to none.
CYCLES_PAID_ANYWAY = {
    engine: "it runs its fixed cycles whatever the program does, and how much a halt saves "
            "of them depends on the host's speed more than on the waits"
    for engine in ("dosbox", "dosbox-x")}

FIGURES = {
    "resident": Figure("resident while the game runs, PSP included (B)", count, 1024, "max", None),
    "ticks 3000": Figure("game end to list, fixed 3000, median (ticks)", in_ticks, 0.4, "max",
                         ["dosbox", "dosbox-x"], KERNEL_ON_THE_PROCESSOR),
    "spread 3000": Figure("game end to list, fixed 3000, min-max (ticks)", ticks_range, None,
                          None, None),
    "ms 3000": Figure("game end to list, fixed 3000, median (ms)", in_ms, None, None, None),
    "ticks 300": Figure("game end to list, fixed 300, median (ticks)", in_ticks, None, None,
                        None),
    "spread 300": Figure("game end to list, fixed 300, min-max (ticks)", ticks_range, None,
                         None, None),
    "ms 300": Figure("game end to list, fixed 300, median (ms)", in_ms, 250, "max", ["dosbox"],
                     KERNEL_ON_THE_PROCESSOR),
    "idle 3000": Figure("host processor at the still name panel, fixed 3000 (cores)", cores, 0.5,
                        "max", ["freedos"], CYCLES_PAID_ANYWAY),
    "file": Figure("TESSMORA.COM (B)", count, 14336, "max", None),
    "ratio": Figure("game memory under TESSMORA / from the prompt", share, 0.996, "min",
                    ["dosbox", "freedos"]),
    "direct": Figure("game memory from the prompt (B)", count, None, None, None),
    "under": Figure("game memory under TESSMORA (B)", count, None, None, None),
    "between": Figure("command interpreter and environments above (B)", count, None, None,
                      None),
    "stack": Figure("deepest stack use at an interrupt (B)", count, None, None, None),
    "stack room": Figure("stack of the launcher (B)", count, None, None, None),
}


class BenchError(Exception):
    pass


def ticks(bios_ticks, down_count):
    """The timer counts down once per tick from 65,536 (read as 0)."""
    return bios_ticks + ((65536 - down_count) % 65536) / 65536


def read_probe(path):
    data = path.read_bytes()
    signature, _, _, _, logged, lost = PROBE_HEAD.unpack_from(data)
    if signature != b"PRB2":
        raise BenchError(f"{path}: not written by this PROBE.COM")
    if lost:
        raise BenchError(f"PROBE.COM's log of {PROBE_EVENTS} events lost {lost} more")
    offset = PROBE_HEAD.size
    samples = {}
    for _ in range(PROBE_SAMPLES):
        segment, lowest, sampled = PROBE_SAMPLE.unpack_from(data, offset)
        offset += PROBE_SAMPLE.size
        if segment:
            samples[segment] = (lowest, sampled)
    events = []
    for number in range(PROBE_EVENTS):
        kind, psp, bios_ticks, down_count = PROBE_EVENT.unpack_from(data, offset)
        offset += PROBE_EVENT.size
        if number < logged:
            events.append(Event(kind, psp, ticks(bios_ticks, down_count)))
    (own_segment,) = struct.unpack_from("<H", data, offset)
    return {"events": events, "samples": samples, "segment": own_segment}


def hand_overs(events, game_psp, launcher_psp):
    """Ticks from each end of the game to the launcher's first write after
    it; a write by any other program in between makes that end no
    hand-over."""
    found = []
    game_end = None
    for event in events:
        if event.kind == END and event.psp == game_psp:
            game_end = event.ticks
        elif event.kind == WRITE:
            if event.psp == launcher_psp and game_end is not None:
                found.append(event.ticks - game_end)
            game_end = None
    return found


def wait_for_game(session, timeout=120):
    """Until the game has written its memory report again: the screen of
    the cycle before looks the same as the next one's."""
    report = session.drive_c / GAME_REPORT
    deadline = time.monotonic() + timeout
    while not report_bytes(report):
        if not session.running():
            raise BenchError(f"the session ended before the game wrote {GAME_REPORT}")
        if time.monotonic() > deadline:
            raise BenchError(f"the game wrote no {GAME_REPORT} within {timeout} s")
        time.sleep(0.2)


def processor_use(session, seconds):
    """The share of one host core that the engine's process takes over the
    next seconds."""
    def used():
        with open(f"/proc/{session.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    before, start = used(), time.monotonic()
    time.sleep(seconds)
    return (used() - before) / (time.monotonic() - start)


def play(session):
    """The run's cycles; returns the engine's use of the host's processor
    while the name panel waits."""
    session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=120)
    idle = processor_use(session, IDLE_SECONDS)
    session.key("enter")
    session.wait_for(b"Noch ein Spiel ?", timeout=120)
    # Read again in the next cycle: the same score now ranks nowhere.
    (session.drive_c / FILE_NAME).write_bytes(b"".join(full_list(BETTER_SCORES)))
    for _ in range(TIMED_CYCLES):
        (session.drive_c / GAME_REPORT).write_bytes(b"")
        session.key("j")
        wait_for_game(session)
        session.wait_for(b"Sie haben", row=shown.NOT_RANKED_ROW, timeout=120)
        session.wait_for(b"Noch ein Spiel ?", timeout=120)
    session.key("n")
    session.wait_for_exit(timeout=120)
    return idle


def measure(build, engine, speed):
    """The figures of one run on the engine at cycles=<speed>."""
    dos_build = build / "dos"
    folder = build / "bench" / "launcher" / engine / speed.replace(" ", "-")
    launcher = program_symbols(dos_build / "tessmora.elf")
    if not {"__stack_top", "__stack_bytes"} <= launcher.keys():
        raise BenchError("tessmora.elf names no __stack_top and __stack_bytes: where is its stack?")
    stack_high = launcher["__stack_top"]
    stack_low = stack_high - launcher["__stack_bytes"]
    decoder = ENGINES[engine].dump_font(dos_build, folder / "font", MACHINE)
    # Not through LOADHIGH: DOSBox-X at fixed 300 dies when the probe it
    # loaded high leaves its copy in upper memory.
    session = ENGINES[engine](folder / "run", dos_build, decoder, [
        f"PROBE.COM {stack_low:X} {stack_high:X}",
        f"set FRUXOLIN_SCORE={SCORE}",
        "set FRUXOLIN_MEMORY_REPORT=DIRECT.TXT",
        "FRUXOLIN.EXE",
        f"set FRUXOLIN_MEMORY_REPORT={GAME_REPORT}",
        "TESSMORA.COM",
        "PROBE.COM",
    ], machine=MACHINE, cycles=speed, **ENGINES[engine].bench_options)
    try:
        idle = play(session)
    finally:
        session.close()

    direct = read_report(session.drive_c / "DIRECT.TXT")
    under = read_report(session.drive_c / GAME_REPORT)
    probe = read_probe(session.drive_c / "PROBE.DAT")
    if probe["segment"] < 0xA000:
        raise BenchError("PROBE.COM found no upper memory: both game figures would lack its own")
    cycles = hand_overs(probe["events"], under["game_psp"], under["launcher_psp"])
    if len(cycles) != CYCLES:
        raise BenchError(f"{engine} at {speed}: PROBE.COM saw {len(cycles)} game ends followed"
                         f" by the launcher's write, not the {CYCLES} of the run")
    if under["launcher_psp"] not in probe["samples"]:
        raise BenchError("PROBE.COM saw no interrupt on the launcher's stack")
    lowest, _ = probe["samples"][under["launcher_psp"]]
    resident = under["launcher_block_bytes"]
    timed = cycles[-TIMED_CYCLES:]
    median = statistics.median(timed)
    cycles_per_ms = speed.split()[-1]
    return {
        "resident": resident,
        f"ticks {cycles_per_ms}": median,
        f"spread {cycles_per_ms}": (min(timed), max(timed)),
        f"ms {cycles_per_ms}": median * TICK_MS,
        f"idle {cycles_per_ms}": idle,
        "file": (dos_build / "TESSMORA.COM").stat().st_size,
        "ratio": under["game_block_bytes"] / direct["game_block_bytes"],
        "direct": direct["game_block_bytes"],
        "under": under["game_block_bytes"],
        "between": direct["game_block_bytes"] - under["game_block_bytes"] - resident,
        "stack": stack_high - lowest,
        "stack room": stack_high - stack_low,
    }


def print_table(results):
    """results: engine -> figures, or the error that stopped its runs.
    Returns whether every target was met."""
    width = max(len(figure.name) for figure in FIGURES.values())
    targets = max(len(figure.target()) for figure in FIGURES.values())
    print(f"TESSMORA on {MACHINE}")
    print(f"{'figure':<{width}}  {'target':<{targets}}" + "".join(f"  {c:>16}" for c in COLUMNS))
    all_met = True
    for key, figure in FIGURES.items():
        cells = []
        for engine in COLUMNS:
            figures = results.get(engine)
            if not isinstance(figures, dict) or key not in figures:
                cells.append("-")
                continue
            value = figures[key]
            verdict = figure.verdict(engine, value)
            all_met &= verdict != "MISSED"
            cells.append(f"{figure.show(value)} {verdict}".rstrip())
        print(f"{figure.name:<{width}}  {figure.target():<{targets}}"
              + "".join(f"  {cell:>16}" for cell in cells))
    for engine in COLUMNS:
        if engine not in results:
            continue
        speeds = [ENGINES[engine].speed(speed) for speed in SPEEDS[engine]]
        if None not in speeds:
            print(f"{engine}: {'; '.join(speeds)}")
        for figure in FIGURES.values():
            if engine in figure.unjudged:
                print(f"{engine}: {figure.name} not judged: {figure.unjudged[engine]}")
    for engine in COLUMNS:
        problem = results.get(engine)
        if problem is None:
            print(f"{engine}: not measured")
        elif not isinstance(problem, dict):
            print(f"{engine}: no figures: {problem}")
            all_met = False
    return all_met


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else REPOSITORY / "build").resolve()
    engines = sys.argv[2:] or [engine for engine in COLUMNS if engine in SPEEDS]
    unknown = [engine for engine in engines if engine not in SPEEDS]
    if unknown:
        raise SystemExit(f"no bench runs for {', '.join(unknown)}; these have: {', '.join(SPEEDS)}")
    results = {}
    runs = [(engine, speed) for engine in engines for speed in SPEEDS[engine]]
    with ThreadPoolExecutor(max_workers=len(runs)) as pool:
        started = [(engine, pool.submit(measure, build, engine, speed)) for engine, speed in runs]
        # Every speed's figures of an engine in one; the memory figures of
        # its first speed.
        for engine, run in started:
            try:
                figures = run.result()
            except Exception as problem:  # noqa: BLE001 - reported in the table
                results[engine] = problem
                continue
            if isinstance(results.setdefault(engine, {}), dict):
                for name, value in figures.items():
                    results[engine].setdefault(name, value)
    sys.exit(0 if print_table(results) else 1)


if __name__ == "__main__":
    main()
