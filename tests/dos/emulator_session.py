"""What a scenario does with an emulated PC, whichever engine emulates it:
the session folder with drive C:, the decoded screen and the waits on it.

Each session gets a folder build/e2e/<scenario>/ with a copy of the DOS
build as drive C:, the engine's configuration, its log and the
screenshots, so a scenario can be looked at afterwards and sessions can
run side by side. Drive C: is that folder itself on every engine: a
scenario reads and writes drive_c / name while the machine runs.

An engine's session class adds the machine itself: screenshot(),
running(), stop(), the player's inputs key(), click(), press() and
xdotool(), which takes xdotool's arguments on every engine, and the texts
in which its command interpreter differs (missing_program_report()).
"""

import os
import shutil
import stat
import subprocess
import time
from pathlib import Path


WRITE_BITS = stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH


class DosBoxError(AssertionError):
    pass


def end_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def set_read_only(path, read_only):
    """A file the engine cannot write, or a folder in which it can neither
    add, rename nor remove a file (its files stay writable)."""
    if os.geteuid() == 0:
        # File modes do not stop root; the immutable attribute does.
        subprocess.run(["chattr", "+i" if read_only else "-i", str(path)], check=True)
    else:
        mode = path.stat().st_mode
        path.chmod(mode & ~WRITE_BITS if read_only else mode | stat.S_IWUSR)


def remove_folder(folder):
    if not folder.exists():
        return
    try:
        shutil.rmtree(folder)
    except PermissionError:
        # A read-only file of a run that was stopped before it could undo it.
        for path in [folder, *folder.rglob("*")]:
            set_read_only(path, False)
        shutil.rmtree(folder)


class EmulatorSession:
    """folders: names of folders made on drive C:, files: name (in them, with
    a slash) -> bytes put there, read_only: those of them the machine
    cannot change."""

    engine = None  # the name scenarios select the engine by

    def __init__(self, folder, dos_build, decoder, files=None, read_only=(), folders=()):
        self.folder = Path(folder)
        self.decoder = decoder
        self.last_screen = None
        self.shots = 0
        remove_folder(self.folder)
        self.drive_c = self.folder / "c"
        self.drive_c.mkdir(parents=True)
        for program in Path(dos_build).iterdir():
            if program.suffix.upper() in (".COM", ".EXE"):
                shutil.copy2(program, self.drive_c / program.name)
        for name in folders:
            (self.drive_c / name).mkdir()
        for name, data in (files or {}).items():
            (self.drive_c / name).write_bytes(data)
        self.read_only = [self.drive_c / name for name in read_only]
        for path in self.read_only:
            set_read_only(path, True)

    def keep(self, image):
        """Saves a grabbed image as the next PNG in the session folder;
        returns its path."""
        self.shots += 1
        path = self.folder / f"screen{self.shots:03}.png"
        image.save(path)
        return path

    def screenshot(self):
        """The screen as PNG in the session folder; returns its path."""
        return self.keep(self.grab())

    def close(self):
        try:
            self.stop()
        finally:
            for path in self.read_only:
                set_read_only(path, False)

    def wait_for_exit(self, timeout=20):
        deadline = time.monotonic() + timeout
        while self.running():
            if time.monotonic() > deadline:
                if self.decoder is not None:
                    self.screen()
                raise DosBoxError(f"{self.engine} still runs after {timeout} s")
            time.sleep(0.1)

    def screen(self, image=None):
        """The screen as it is now, or as a grabbed image shows it, decoded;
        kept for a failure report."""
        self.last_screen = self.decoder.decode(self.keep(image or self.grab()))
        return self.last_screen

    def wait_for(self, text, timeout=15, row=None):
        """The screen once the bytes appear on it (in the given row)."""
        def shown(screen):
            if row is None:
                return screen.find(text) is not None
            return text in screen.row_bytes(row)

        deadline = time.monotonic() + timeout
        while True:
            if not self.running():
                raise DosBoxError(f"{self.engine} ended before {text!r} was shown")
            if shown(self.screen()):
                # A frame may show a row written last and not yet one above
                # it written just before (DOSBox draws a frame's rows as the
                # emulated beam passes them). The next screenshot is frames
                # later and shows both.
                screen = self.screen()
                if shown(screen):
                    return screen
            if time.monotonic() > deadline:
                raise DosBoxError(f"{text!r} not shown within {timeout} s")
            time.sleep(0.2)
