"""Commands put first on PATH in place of the real ones, so that a script
can be run where they would install packages or open a window."""

import os
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]


def stand_ins(folder, scripts):
    """A folder of sh scripts by name; PATH for a run with them first."""
    folder.mkdir(parents=True, exist_ok=True)
    for name, body in scripts.items():
        command = folder / name
        command.write_text("#!/bin/sh\n" + body + "\n")
        command.chmod(0o755)
    return f"{folder}{os.pathsep}{os.environ['PATH']}"


def plain_environment(**settings):
    """The environment of a player's shell: no make of an outer run."""
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("MAKEFLAGS", "MAKELEVEL", "MFLAGS")}
    environment.update(settings)
    return environment
