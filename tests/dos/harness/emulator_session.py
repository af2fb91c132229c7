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

The player's inputs are the same on every engine (player): key(),
keys(), type(), press(), release(), hold(), click(), point(), nudge(),
and perform() for a list of steps given in one go. An engine's session
class adds the machine itself: grab(), running(), stop(), how it
performs each step, the keyboard layout its keys type text in, and the
texts in which its command interpreter differs (missing_program_report()).
"""

import os
import shutil
import stat
import subprocess
import time
from pathlib import Path

from . import keyboard_layouts
from . import screen_text
from .processor_wait import InputTimes
from .player import CLICK_HOLD, KEY_GAP, KEY_HOLD, Button, Nudge, Point, Press, Release, Tap, \
    Wait, held, taps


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
        # The host process that runs the machine, once started.
        self.process = None
        self.input_times = InputTimes()
        remove_folder(self.folder)
        self.folder.mkdir(parents=True)

    @classmethod
    def missing(cls):
        """Why the engine cannot run here; None when it can."""
        return None

    # What a session of the bench needs beyond the scenarios' options.
    bench_options = {}

    @classmethod
    def speed(cls, cycles):
        """What DOSBox's cycles setting is on the engine, in words; None
        where it is DOSBox's own."""
        return None

    @classmethod
    def dump_font(cls, dos_build, folder, machine):
        """Runs FONTDUMP.COM on the machine type, leaves its fonts in folder
        and returns a decoder for its screens."""
        folder = Path(folder)
        session = cls(folder / "dump", dos_build, None, ["FONTDUMP.COM"], machine=machine)
        try:
            session.wait_for_exit(timeout=60)
        finally:
            session.close()
        for font in session.drive_c.iterdir():
            if "FONT" in font.name and font.suffix == ".BIN":
                (folder / font.name).write_bytes(font.read_bytes())
        return screen_text.machine_decoders(folder, machine)[machine]

    def dos_path(self, name):
        """The DOS path of a file in drive_c."""
        return self.dos_folder.rstrip(b"\\") + b"\\" + name

    def keep(self, image):
        """Saves a grabbed image as the next PNG in the session folder;
        returns its path."""
        self.shots += 1
        path = self.folder / f"screen{self.shots:03}.png"
        # Kept for a look after a failure: packed quickly, not tightly.
        image.save(path, compress_level=1)
        return path

    def screenshot(self):
        """The screen as PNG in the session folder; returns its path."""
        return self.keep(self.grab())

    def close(self):
        self.stop()

    def running(self):
        return self.process is not None and self.process.poll() is None

    def power_cut(self):
        """Ends the engine's process at once: what the machine has not
        handed to the host's files is lost, as a power cut loses what a PC
        has not written."""
        self.process.kill()
        self.process.wait()

    def missing_program_report(self, name):
        """What the command interpreter prints for a program not there:
        FreeCOM and DOSBox-X's shell say it alike."""
        return b'Bad command or filename - "' + name + b'"'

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
        image = image or self.grab()
        self.keep(image)
        self.last_screen = self.decoder.decode(image)
        return self.last_screen

    def wait_for_later_frame(self):
        """Until the engine has a frame drawn after the one last grabbed. An
        engine whose grab draws the screen anew from video memory (QEMU's)
        has one at once; one that shows the frames it drew as its emulated
        beam passed the rows waits for the engine's own frames to pass."""

    def later_screen(self):
        """The screen of a frame drawn after the one last grabbed."""
        self.wait_for_later_frame()
        return self.screen()

    def later_screenshot(self):
        """later_screen()'s frame as PNG in the session folder; returns its
        path."""
        self.wait_for_later_frame()
        return self.screenshot()

    def how_it_ended(self):
        """What the engine tells of its end, for a failure report."""
        return ""

    def focus_window(self):
        """Makes the engine's window take the keys where it only takes them
        under the pointer."""

    # --- the player's inputs -------------------------------------------------

    def key(self, name):
        """One key tapped, by its name ("enter", "n", "shift+a", "semicolon")."""
        self.perform([Tap(name, KEY_HOLD)])

    def keys(self, names, gap=KEY_GAP):
        """Keys tapped in order, gap seconds from one to the next."""
        self.perform(taps(names, gap))

    def type(self, text, gap=KEY_GAP):
        """Code page 437 text typed on the engine's keyboard layout."""
        names = [self.layout.key_for(code) for code in text]
        if None in names:
            raise DosBoxError(f"{self.engine}'s layout has no key for a character of {text!r}")
        self.keys(names, gap)

    def press(self, input):
        """A key name or a Button pressed and held."""
        self.perform([Press(input)])

    def release(self, input):
        self.perform([Release(input)])

    def hold(self, seconds=CLICK_HOLD, button=Button.LEFT):
        """A button held where the pointer stands."""
        self.perform(held(button, seconds))

    def click(self, x, y, hold=CLICK_HOLD, button=Button.LEFT):
        """The pointer put at the host position (x, y), a button held there."""
        self.perform([Point(x, y), *held(button, hold)])

    def point(self, x, y):
        """The pointer put where the host pointer at (x, y) puts it."""
        self.perform([Point(x, y)])

    def nudge(self, dx, dy):
        """The mouse moved by counts, right and down."""
        self.perform([Nudge(dx, dy)])

    def perform(self, steps):
        """The steps one after the other, noting how long the engine waited
        for a processor meanwhile (starved_inputs())."""
        pid = self.process.pid if self.process is not None else None
        self.input_times.measure(pid, steps, lambda: self.perform_steps(steps))

    def starved_inputs(self):
        """For a failure's report: the inputs over which the engine waited
        for a processor much of the time."""
        return self.input_times.starved()

    def perform_steps(self, steps):
        for step in steps:
            if isinstance(step, Wait):
                time.sleep(step.seconds)
            elif isinstance(step, Tap):
                self.tap_key(step.key, step.hold)
            elif isinstance(step, (Press, Release)):
                pressed = isinstance(step, Press)
                if isinstance(step.input, Button):
                    self.set_button(step.input, pressed)
                else:
                    self.set_key(step.input, pressed)
            elif isinstance(step, Point):
                self.put_pointer(step.x, step.y)
            else:
                self.move_mouse(step.dx, step.dy)

    def tap_key(self, name, hold):
        self.set_key(name, True)
        time.sleep(hold)
        self.set_key(name, False)

    def put_pointer(self, x, y):
        raise DosBoxError(f"{self.engine}'s mouse moves by counts: steer the arrow with "
                          "launcher_session.move_pointer")

    def move_mouse(self, dx, dy):
        raise DosBoxError(f"{self.engine} puts its pointer at places, not by counts")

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
                # emulated beam passes them). A later frame shows both.
                screen = self.later_screen()
                if shown(screen):
                    return screen
            if time.monotonic() > deadline:
                raise DosBoxError(f"{text!r} not shown within {timeout} s")
            time.sleep(0.2)


# German keys with the code page 437 font on DOSBox and DOSBox-X
# (keyboardlayout=gr would switch to 858 and replace the box-drawing
# glyphs).
GERMAN_KEYBOARD = "keyb gr 437"


def processor_and_silence(cycles, cputype):
    """The lines of a DOSBox or DOSBox-X configuration that set the
    machine's speed and processor and keep it silent."""
    return ["[cpu]", f"cycles={cycles}", f"cputype={cputype}",
            "[mixer]", "nosound=true", "[speaker]", "pcspeaker=false"]


class HostFolderSession(EmulatorSession):
    """A machine whose drive C: is a host folder. folders: names of folders
    made on drive C:, files: name (in them, with a slash) -> bytes put
    there, read_only: those of them the machine cannot change; installed:
    a host folder whose files drive C: holds instead of the DOS build's
    programs, as a player unpacked them there."""

    def __init__(self, folder, dos_build, decoder, files=None, read_only=(), folders=(),
                 installed=None):
        super().__init__(folder, decoder)
        self.drive_c = self.folder / "c"
        if installed is not None:
            shutil.copytree(installed, self.drive_c)
        else:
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
