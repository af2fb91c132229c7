"""What a scenario does with an emulated PC, whichever engine emulates it:
the session folder, the drive of the scenario's programs, the decoded
screen and the waits on it.

Each session gets a folder build/e2e/<scenario>/ with the engine's
configuration, its log and the screenshots, so a scenario can be looked
at afterwards and sessions can run side by side. drive_c is the folder
the programs of the DOS build and the scenario's files stand in, and are
started from: on DOSBox and DOSBox-X drive C:, a host folder in the
session folder; on FreeDOS a folder of a disk image, read and written
through the same calls (drive_c / name, read_bytes(), write_bytes(),
exists(), is_dir(), iterdir()). A scenario reads and writes it while the
machine runs. dos_folder is its name under DOS.

An engine's session class adds the machine itself: screenshot(),
running(), stop(), the player's inputs key(), click(), press() and
xdotool(), which takes xdotool's arguments on every engine, the keyboard
layout its keys type text in, and the texts in which its command
interpreter differs (missing_program_report()).
"""

import os
import shutil
import stat
import subprocess
import time
from pathlib import Path

import keyboard_layouts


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


def programs(dos_build):
    """The DOS programs of the build."""
    return sorted(path for path in Path(dos_build).iterdir()
                  if path.suffix.upper() in (".COM", ".EXE"))


class EmulatorSession:
    engine = None  # the name scenarios select the engine by
    # What the scenario's texts are typed with.
    layout = keyboard_layouts.GERMAN
    # Whether the mouse moves only by relative steps, so that the arrow is
    # steered to a place rather than put there.
    relative_mouse = False
    dos_folder = b"C:\\"

    def __init__(self, folder, decoder):
        self.folder = Path(folder)
        self.decoder = decoder
        self.last_screen = None
        self.shots = 0
        remove_folder(self.folder)
        self.folder.mkdir(parents=True)

    def dos_path(self, name):
        """The DOS path of a file in drive_c."""
        return self.dos_folder.rstrip(b"\\") + b"\\" + name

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
        self.stop()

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

    def how_it_ended(self):
        """What the engine tells of its end, for a failure report."""
        return ""

    def focus_window(self):
        """Makes the engine's window take the keys where it only takes them
        under the pointer."""

    def wait_for(self, text, timeout=15, row=None):
        """The screen once the bytes appear on it (in the given row)."""
        def shown(screen):
            if row is None:
                return screen.find(text) is not None
            # A screen of fewer rows (the text screen before the list) is
            # not the one waited for.
            return row <= screen.rows and text in screen.row_bytes(row)

        deadline = time.monotonic() + timeout
        while True:
            if not self.running():
                raise DosBoxError(
                    f"{self.engine} ended before {text!r} was shown{self.how_it_ended()}")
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


class HostFolderSession(EmulatorSession):
    """A machine whose drive C: is a host folder. folders: names of folders
    made on drive C:, files: name (in them, with a slash) -> bytes put
    there, read_only: those of them the machine cannot change."""

    def __init__(self, folder, dos_build, decoder, files=None, read_only=(), folders=()):
        super().__init__(folder, decoder)
        self.drive_c = self.folder / "c"
        self.drive_c.mkdir()
        for program in programs(dos_build):
            shutil.copy2(program, self.drive_c / program.name)
        for name in folders:
            (self.drive_c / name).mkdir()
        for name, data in (files or {}).items():
            (self.drive_c / name).write_bytes(data)
        self.read_only = [self.drive_c / name for name in read_only]
        for path in self.read_only:
            set_read_only(path, True)

    def close(self):
        try:
            self.stop()
        finally:
            for path in self.read_only:
                set_read_only(path, False)
