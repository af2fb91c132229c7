#!/usr/bin/python3
"""Measures, in one run on an engine, what TESSMORA costs: its file size, the
memory it keeps while the game runs, the conventional memory the game gets
under it against started from the DOS prompt, the time from the game's end
to the list on the screen, and the deepest stack use.

The game reports its own memory when FRUXOLIN_MEMORY_REPORT names a file.
PROBE.COM, loaded high before everything else, watches the launcher from
outside: it times each program end to the first file write after it, and
samples the stack pointer at every interrupt.

The run: the game alone; then TESSMORA with a game that leaves a score,
which takes a place in the empty list (name entry, list, "J"); meanwhile
the list file is filled with better scores, so the second game ranks
nowhere and goes from its end straight to the list, whose saving is the
first write after it: that interval is the one timed. "N" ends.

Usage: launcher_bench.py [build folder] [engine: dosbox (the default) or dosbox-x]
"""

import struct
import subprocess
import sys
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPOSITORY / "tests" / "dos"))

import launcher_screens as shown  # noqa: E402
from best_list_records import FILE_NAME, full_list  # noqa: E402
from engines import ENGINES  # noqa: E402
from launcher_session import read_report  # noqa: E402

MACHINE = "vgaonly"
CYCLES = 3000
TICK_MS = 65536 / 1193182 * 1000
SCORE = "001234"
FILE_TARGET = 12 * 1024
RESIDENT_TARGET = 2048
RATIO_TARGET = 0.995
BETTER_SCORES = [b"999999"] * 10

# PROBE.DAT, as laid out in bench/dos/probe_hooks.S, then the segment the
# probe lies in.
PROBE_HEAD = struct.Struct("<4sHHH IH IH IH H")
PROBE_SAMPLE = struct.Struct("<HHH")
PROBE_SAMPLES = 8


def symbols(elf):
    found = {}
    listing = subprocess.run(["nm", str(elf)], capture_output=True, text=True, check=True)
    for line in listing.stdout.splitlines():
        parts = line.split()
        if len(parts) == 3:
            found[parts[2]] = int(parts[0], 16)
    return found


def ticks(bios_ticks, down_count):
    """The timer counts down once per tick from 65,536 (read as 0)."""
    return bios_ticks + ((65536 - down_count) % 65536) / 65536


def read_probe(path):
    data = path.read_bytes()
    head = PROBE_HEAD.unpack_from(data)
    signature, _, _, _, _, _, start_ticks, start_count, stop_ticks, stop_count, intervals = head
    if signature != b"PRB1":
        raise SystemExit(f"{path}: not written by PROBE.COM")
    samples = {}
    offset = PROBE_HEAD.size
    for _ in range(PROBE_SAMPLES):
        segment, lowest, count = PROBE_SAMPLE.unpack_from(data, offset)
        offset += PROBE_SAMPLE.size
        if segment:
            samples[segment] = (lowest, count)
    (own_segment,) = struct.unpack_from("<H", data, offset)
    return {
        "intervals": intervals,
        "interval": ticks(stop_ticks, stop_count) - ticks(start_ticks, start_count),
        "samples": samples,
        "segment": own_segment,
    }


def play(session):
    session.wait_for(shown.NAME_LABEL, row=shown.NAME_ROW, timeout=60)
    session.key("Return")
    session.wait_for(b"Noch ein Spiel ?", timeout=60)
    # Read again in the next cycle: the same score now ranks nowhere.
    (session.drive_c / FILE_NAME).write_bytes(b"".join(full_list(BETTER_SCORES)))
    session.key("j")
    session.wait_for(b"Sie haben", row=shown.NOT_RANKED_ROW, timeout=60)
    session.wait_for(b"Noch ein Spiel ?", timeout=60)
    session.key("n")
    session.wait_for_exit(timeout=60)


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else REPOSITORY / "build").resolve()
    engine = sys.argv[2] if len(sys.argv) > 2 else "dosbox"
    dos_build = build / "dos"
    folder = build / "bench" / "launcher" / engine
    launcher = symbols(dos_build / "tessmora.elf")
    if not {"__stack_top", "__stack_bytes"} <= launcher.keys():
        raise SystemExit("tessmora.elf names no __stack_top and __stack_bytes: where is its stack?")
    stack_high = launcher["__stack_top"]
    stack_low = stack_high - launcher["__stack_bytes"]
    decoder = ENGINES[engine].dump_font(dos_build, folder / "font", MACHINE)
    session = ENGINES[engine].session(folder / "run", dos_build, decoder, [
        f"lh PROBE.COM {stack_low:X} {stack_high:X}",
        f"set FRUXOLIN_SCORE={SCORE}",
        "set FRUXOLIN_MEMORY_REPORT=DIRECT.TXT",
        "FRUXOLIN.EXE",
        "set FRUXOLIN_MEMORY_REPORT=UNDER.TXT",
        "TESSMORA.COM",
        "PROBE.COM",
    ], machine=MACHINE, cycles=f"fixed {CYCLES}")
    try:
        play(session)
    finally:
        session.close()

    direct = read_report(session.drive_c / "DIRECT.TXT")
    under = read_report(session.drive_c / "UNDER.TXT")
    probe = read_probe(session.drive_c / "PROBE.DAT")
    if probe["intervals"] < 2:
        raise SystemExit(f"PROBE.COM saw {probe['intervals']} game ends followed by a write,"
                         " not the two of the run")
    if under["launcher_psp"] not in probe["samples"]:
        raise SystemExit("PROBE.COM saw no interrupt on the launcher's stack")
    lowest, sampled = probe["samples"][under["launcher_psp"]]
    launcher_file = (dos_build / "TESSMORA.COM").stat().st_size
    resident = under["launcher_block_bytes"]
    between = direct["game_block_bytes"] - under["game_block_bytes"] - resident
    interval = probe["interval"]

    ratio = under["game_block_bytes"] / direct["game_block_bytes"]
    print(f"{engine} {MACHINE}, one run at cycles=fixed {CYCLES}")
    if probe["segment"] < 0xA000:
        print("  (PROBE.COM did not load high: both game figures lack its memory)")
    line("TESSMORA.COM file size", f"{launcher_file:,} bytes",
         at_most(launcher_file, FILE_TARGET, "bytes"))
    line("TESSMORA resident while the game runs", f"{resident:,} bytes",
         at_most(resident, RESIDENT_TARGET, "bytes"))
    line("  command interpreter and environments above", f"{between:,} bytes")
    line("memory of the game from the DOS prompt", f"{direct['game_block_bytes']:,} bytes")
    line("memory of the game under TESSMORA", f"{under['game_block_bytes']:,} bytes")
    line("under TESSMORA / from the DOS prompt", f"{ratio:.3f}",
         f"target at least {RATIO_TARGET}: "
         + ("met" if ratio >= RATIO_TARGET else f"missed by {RATIO_TARGET - ratio:.3f}"))
    line("game end to the list on the screen", f"{interval:.2f} ticks",
         f"{interval * TICK_MS:.0f} ms; " + under_one_tick(interval))
    line("deepest stack use at an interrupt", f"{stack_high - lowest:,} bytes",
         f"of {stack_high - stack_low:,}, {sampled:,} samples")


def line(name, value, remark=""):
    print(f"{name:<46}{value:>14}   {remark}".rstrip())


def at_most(value, target, unit):
    verdict = "met" if value <= target else f"missed by {value - target:,} {unit}"
    return f"target at most {target:,}: {verdict}"


def under_one_tick(interval):
    verdict = "met" if interval < 1 else f"missed by {interval - 1:.2f} ticks"
    return f"target under 1 tick: {verdict}"

if __name__ == "__main__":
    main()
