"""The addresses of a DOS program's symbols, from the ELF the build links
before it writes the flat program: where a scenario or the bench looks
into the program's memory from outside."""

import subprocess


def program_symbols(elf):
    """Name -> value of every symbol nm lists, absolute ones included."""
    found = {}
    listing = subprocess.run(["nm", str(elf)], capture_output=True, text=True, check=True)
    for line in listing.stdout.splitlines():
        parts = line.split()
        if len(parts) == 3:
            found[parts[2]] = int(parts[0], 16)
    return found
