#!/usr/bin/python3
"""Measures, in one run on an engine, what TESSMORA costs: its file size,
the memory it keeps while the game runs, and the conventional memory the
game gets under it against started from the DOS prompt. The game reports
its own memory when FRUXOLIN_MEMORY_REPORT names a file.

Usage: memory_bench.py [build folder] [engine: dosbox (the default) or dosbox-x]
"""

import sys
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPOSITORY / "tests" / "dos"))

from engines import ENGINES  # noqa: E402

MACHINE = "vgaonly"


def read_report(path):
    values = {}
    for line in path.read_text().splitlines():
        name, _, value = line.partition("=")
        values[name] = int(value)
    return values


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else REPOSITORY / "build").resolve()
    engine = sys.argv[2] if len(sys.argv) > 2 else "dosbox"
    dos_build = build / "dos"
    folder = build / "bench" / "memory" / engine
    decoder = ENGINES[engine].dump_font(dos_build, folder / "font", MACHINE)
    session = ENGINES[engine].session(folder / "run", dos_build, decoder, [
        "set FRUXOLIN_SCORE=none",
        "set FRUXOLIN_MEMORY_REPORT=DIRECT.TXT",
        "FRUXOLIN.EXE",
        "set FRUXOLIN_MEMORY_REPORT=UNDER.TXT",
        "TESSMORA.COM",
    ], machine=MACHINE)
    try:
        # No score: no name to enter, straight to the question.
        session.wait_for(b"Noch ein Spiel ?", timeout=30)
        session.key("n")
        session.wait_for_exit()
    finally:
        session.close()

    direct = read_report(session.drive_c / "DIRECT.TXT")
    under = read_report(session.drive_c / "UNDER.TXT")
    launcher_file = (dos_build / "TESSMORA.COM").stat().st_size
    resident = under["launcher_block_bytes"]
    between = direct["game_block_bytes"] - under["game_block_bytes"] - resident

    print(f"{engine} {MACHINE}, one run")
    print(f"TESSMORA.COM file size                        {launcher_file:7,} bytes")
    print(f"TESSMORA resident while the game runs         {resident:7,} bytes")
    print(f"  command interpreter and environments above  {between:7,} bytes")
    print(f"memory of the game from the DOS prompt        {direct['game_block_bytes']:7,} bytes")
    print(f"memory of the game under TESSMORA             {under['game_block_bytes']:7,} bytes")
    print(f"under TESSMORA / from the DOS prompt          "
          f"{under['game_block_bytes'] / direct['game_block_bytes']:7.3f}")


if __name__ == "__main__":
    main()
