"""Assembles the browser site: the page, the player, the DOSBox backend
compiled to WebAssembly and a bundle with the freshly built programs.

    build_site.py BUILD OUT [--score DIGITS]

BUILD is the build folder: the programs come from its dos/, the page's
best-list check from its wasm/.

--score makes a bundle whose demo game leaves that score and ends at once,
the way the DOSBox scenarios do it; a site built for people has none."""

import argparse
import hashlib
import io
import shutil
import sys
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
NODE_MODULES = HERE.parent / "node_modules"
PROGRAMS = ("TESSMORA.COM", "FRUXOLIN.EXE")
PAGE_FILES = ("index.html", "page.css", "tessmora_page.mjs", "ask_dialog.mjs",
              "best_list_keeper.mjs", "cp437.mjs", "full_screen.mjs", "game_player.mjs",
              "game_screens.mjs", "list_check.mjs", "list_controls.mjs", "list_table.mjs",
              "one_player.mjs", "page_hints.mjs", "physical_keys.mjs", "pointer_capture.mjs",
              "refused_file_store.mjs", "tessmora_screen.mjs", "touch_keys.mjs")
# The file the start file leaves on the drive while it waits for the key
# after TESSMORA has ended: the page hears from it that TESSMORA is gone.
ENDED_MARK = "BEENDET"
# Where TESSMORA's texts stand on its screens, by which the page tells
# them apart as the tests do.
SCREENS = HERE.parent / "tests" / "tessmora_screens.json"
# The check of bestlist check, compiled from its C++ for the page.
LIST_CHECK = "list_check.wasm"
PLAYER_FILES = ("js-dos.js", "js-dos.css")
# The DOSBox backend (run in a worker) and the zip reader the player opens
# bundles with; the DOSBox-X files of the package are left out.
BACKEND_FILES = ("emulators.js", "wdosbox.js", "wdosbox.wasm", "wlibzip.js", "wlibzip.wasm")


def dosbox_conf(score):
    """As make play: an S3 card, German keys with the code page 437 font,
    the DOS pointer driven by relative moves of the page's mouse. The page
    writes DATUM.BAT, which sets the date of the browser: the engine's DOS
    clock starts on a day in 1998."""
    autoexec = ["@echo off", "mount c .", "c:", "keyb gr 437", "call DATUM.BAT"]
    if score is not None:
        autoexec.append(f"set FRUXOLIN_SCORE={score}")
    # A page cannot close itself as make play's window does when N ends
    # TESSMORA: it says goodbye and starts again on a key. The engine's
    # own start-up text is cleared before anything else is shown.
    autoexec += [
        "cls",
        ":start",
        "TESSMORA.COM",
        "cls",
        "echo.",
        "echo   Auf Wiedersehen! Eine Taste startet ein neues Spiel.",
        f"echo TESSMORA beendet> {ENDED_MARK}",
        "pause > nul",
        f"del {ENDED_MARK}",
        "goto start",
    ]
    return "\n".join([
        "[sdl]",
        "autolock=false",
        "[dosbox]",
        "machine=svga_s3",
        "[cpu]",
        "cycles=fixed 20000",
        "[autoexec]",
        *autoexec,
        "",
    ])


def bundle_bytes(dos_build, score):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as bundle:
        bundle.writestr(".jsdos/dosbox.conf", dosbox_conf(score))
        for program in PROGRAMS:
            bundle.write(dos_build / program, program)
    return buffer.getvalue()


def copy_all(names, source, target):
    target.mkdir(parents=True, exist_ok=True)
    for name in names:
        if not (source / name).is_file():
            sys.exit(f"{source / name} is missing: run make deps")
        shutil.copyfile(source / name, target / name)


def build(build_folder, out, score):
    dos_build = build_folder / "dos"
    for program in PROGRAMS:
        if not (dos_build / program).is_file():
            sys.exit(f"{dos_build / program} is missing: build it with make dos")
    if not (build_folder / "wasm" / LIST_CHECK).is_file():
        sys.exit(f"{build_folder / 'wasm' / LIST_CHECK} is missing: build it with make wasm")
    if out.exists():
        shutil.rmtree(out)
    copy_all(PAGE_FILES, HERE, out)
    copy_all([LIST_CHECK], build_folder / "wasm", out)
    copy_all([SCREENS.name], SCREENS.parent, out)
    copy_all(PLAYER_FILES, NODE_MODULES / "js-dos" / "dist", out / "js-dos")
    copy_all(BACKEND_FILES, NODE_MODULES / "emulators" / "dist", out / "emulators")

    # The player keeps every bundle it fetched in the browser by its address
    # and never asks for that address again: a new build gets a new name.
    bundle = bundle_bytes(dos_build, score)
    bundle_name = f"fruxolin-{hashlib.sha256(bundle).hexdigest()[:12]}.jsdos"
    (out / bundle_name).write_bytes(bundle)
    page = out / "index.html"
    page.write_text(page.read_text(encoding="utf-8").replace("@BUNDLE@", bundle_name),
                    encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("out", type=Path)
    parser.add_argument("--score", help="one to six digits the demo game leaves at once")
    arguments = parser.parse_args()
    if arguments.score is not None and not (arguments.score.isdigit() and
                                            1 <= len(arguments.score) <= 6):
        parser.error("--score takes one to six digits")
    build(arguments.build, arguments.out, arguments.score)


if __name__ == "__main__":
    main()
