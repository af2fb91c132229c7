"""One DOSBox 0.74 machine under its own Xvfb display, driven like a
player would: keys and the mouse through xdotool, the screen through
screenshots of its window.
"""

import os
import resource
import shutil
import signal
import struct
import subprocess
import time
from pathlib import Path

from PIL import Image

from . import key_names
from . import screen_text
from .dosbox_log import DosBoxLog, logged_command
from .emulator_session import GERMAN_KEYBOARD, DosBoxError, HostFolderSession, end_process, \
    processor_and_silence
from .player import Button, Nudge, Point, Press, Release, Tap, Wait

X11_FAILURE = "Couldn't open X11 display"
# DOSBox's own key for a capture of the screen: it takes the chord itself
# and hands the program only the Ctrl key, which types nothing.
CAPTURE_KEY = "ctrl+f5"
# How long DOSBox may take to end a frame however busy the host is.
FRAME_TIMEOUT = 30
# How often a wait for a frame looks whether DOSBox still runs.
FRAME_LOOK = 0.5
WINDOW_SIZES = set(screen_text.LAYOUTS)
# Pillow's raw modes of an X window dump's pixels: by bits a pixel, then
# least or most significant byte first.
RAW_MODES = {24: ("BGR", "RGB"), 32: ("BGRX", "XRGB")}


def xwd_image(data):
    """The picture of an X window dump of a true-colour window. Xvfb's
    24-bit screen gives 32 bits a pixel, but a dump taken while DOSBox sets
    up its window for a new video mode can come packed in 24."""
    (header_size, _, _, _, width, height, _, byte_order, _, _, _, bits_per_pixel,
     bytes_per_line, _, _, _, _, _, _, colours) = struct.unpack_from(">20I", data)
    if bits_per_pixel not in RAW_MODES:
        raise DosBoxError(f"xwd gave {bits_per_pixel} bits a pixel, not 24 or 32")
    pixels = header_size + colours * 12
    raw_mode = RAW_MODES[bits_per_pixel][byte_order != 0]
    return Image.frombuffer("RGB", (width, height), data[pixels:pixels + bytes_per_line * height],
                            "raw", raw_mode, bytes_per_line, 1)


# The pointer follows the host pointer, so a click lands on an exact pixel.
FOLLOWING_POINTER = "autolock=false"
# X's button numbers.
X_BUTTONS = {Button.LEFT: "1", Button.MIDDLE: "2", Button.RIGHT: "3"}


def x_key(name):
    return "+".join(key.x for key in key_names.chord(name))


def key_command(command, key):
    """xdotool's keydown or keyup, without the 12 ms it waits after each
    by default: the steps' own waits are the only time between events."""
    return [command, "--delay", "0", x_key(key)]


def xdotool_words(step):
    """A player's step as xdotool's commands."""
    if isinstance(step, Tap):
        return [*key_command("keydown", step.key), "sleep", f"{step.hold:.3f}",
                *key_command("keyup", step.key)]
    if isinstance(step, Press):
        return ["mousedown", X_BUTTONS[step.input]] if isinstance(step.input, Button) \
            else key_command("keydown", step.input)
    if isinstance(step, Release):
        return ["mouseup", X_BUTTONS[step.input]] if isinstance(step.input, Button) \
            else key_command("keyup", step.input)
    if isinstance(step, Wait):
        return ["sleep", f"{step.seconds:.3f}"] if step.seconds > 0 else []
    if isinstance(step, Point):
        return ["mousemove", str(step.x), str(step.y)]
    assert isinstance(step, Nudge)
    raise DosBoxError("DOSBox's pointer follows the host pointer: it is put at places")


def dosbox_configuration(drive_c, machine, cycles, commands, captures, cputype="auto"):
    lines = [
        "[sdl]",
        FOLLOWING_POINTER,
        "[dosbox]",
        f"machine={machine}",
        f"captures={captures}",
        "[render]",
        "scaler=none",
        "aspect=false",
        "frameskip=0",
        *processor_and_silence(cycles, cputype),
        "[autoexec]",
        f'mount c "{drive_c}"',
        "c:",
        GERMAN_KEYBOARD,
        *commands,
        "exit",
    ]
    return "\n".join(lines) + "\n"


class Xvfb:
    """A private X server; it picks a free display number itself."""

    def __init__(self, log_path):
        read_end, write_end = os.pipe()
        self.log = open(log_path, "wb")
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x600x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=self.log, stderr=subprocess.STDOUT)
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            self.stop()
            raise DosBoxError(f"Xvfb did not start; see {log_path}")
        self.display = f":{number}"

    def stop(self):
        end_process(self.process)
        self.log.close()


class DosBoxSession(HostFolderSession):
    """file_size_limit: bytes beyond which no file of DOSBox's grows, as on
    a full disk; cputype: the processor, of those DOSBox 0.74 has (386 and
    later); set_up: the name of a configuration on drive C: that DOSBox
    runs as a player starts it, in that folder, instead of the session's
    own: its machine, cycles and window hold, the commands run before its
    start-up lines, and only the pointer follows the host pointer, as in
    every session."""

    engine = "dosbox"

    def __init__(self, folder, dos_build, decoder, commands, machine="vgaonly",
                 cycles="fixed 20000", files=None, read_only=(), folders=(),
                 file_size_limit=None, cputype="auto", installed=None, set_up=None):
        super().__init__(folder, dos_build, decoder, files, read_only, folders, installed)
        self.file_size_limit = file_size_limit
        # Where DOSBox starts: a player's set-up mounts the folder it is
        # started in.
        self.start_folder = None if set_up is None else self.drive_c
        self.configurations = self.write_configurations(commands, machine, cycles, cputype,
                                                        set_up)
        self.xvfb = None
        self.window = None
        self.log = None
        try:
            self.xvfb = Xvfb(self.folder / "xvfb.log")
            self.environment = dict(os.environ, DISPLAY=self.xvfb.display,
                                    SDL_AUDIODRIVER="dummy")
            self.start_dosbox()
        except BaseException:
            self.close()
            raise

    def write_configurations(self, commands, machine, cycles, cputype, set_up):
        """The configurations DOSBox reads, in their order."""
        # Captures only mark the end of a frame (dosbox_log): they go to a
        # folder that cannot be made, under a file, and fill no disk.
        no_captures = self.folder / "captures"
        no_captures.write_text("DOSBox's captures only mark the ends of frames.\n")
        captures = no_captures / "none"
        if set_up is None:
            own = self.folder / "dosbox.conf"
            own.write_text(dosbox_configuration(
                self.drive_c, machine, cycles, commands, captures, cputype))
            return [own]
        # DOSBox joins the [autoexec] lines of its configurations in their
        # order; of their settings, the last one's hold.
        commands_first = self.folder / "commands.conf"
        commands_first.write_text("\n".join(["[autoexec]", *commands]) + "\n")
        harness_last = self.folder / "harness.conf"
        harness_last.write_text(f"[sdl]\n{FOLLOWING_POINTER}\n[dosbox]\ncaptures={captures}\n")
        return [commands_first, self.drive_c / set_up, harness_last]

    # --- running -----------------------------------------------------------

    @classmethod
    def dump_font(cls, dos_build, folder, machine):
        """Headless, without an X server: DOSBox writes the dumps whether it
        shows its window or not."""
        folder = Path(folder)
        folder.mkdir(parents=True, exist_ok=True)
        for font in folder.glob("*FONT*.BIN"):
            font.unlink()
        shutil.copy2(Path(dos_build) / "FONTDUMP.COM", folder / "FONTDUMP.COM")
        configuration = folder / "dosbox.conf"
        configuration.write_text(dosbox_configuration(folder, machine, "fixed 20000",
                                                      ["FONTDUMP.COM"], folder))
        environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        with open(folder / "dosbox.log", "wb") as log:
            subprocess.run(["dosbox", "-conf", str(configuration)], stdout=log,
                           stderr=subprocess.STDOUT, env=environment, timeout=60, check=True)
        return screen_text.machine_decoders(folder, machine)[machine]

    def start_dosbox(self):
        # Right after another run DOSBox sometimes cannot open the display: once more then.
        for attempt in range(2):
            self.log_path = self.folder / f"dosbox{attempt}.log"
            self.process = subprocess.Popen(
                logged_command(["dosbox", *(word for configuration in self.configurations
                                            for word in ("-conf", str(configuration)))]),
                cwd=self.start_folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                env=self.environment, preexec_fn=self.ignore_file_size_signal)
            self.log = DosBoxLog(self.process, self.log_path)
            self.window = self.wait_for_window()
            if self.window is not None:
                self.limit_file_size()
                self.focus_window()
                return
            if X11_FAILURE not in self.log.text():
                break
        raise DosBoxError(f"DOSBox showed no window; see {self.log_path}")

    def wait_for_window(self, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return None
            found = subprocess.run(["xdotool", "search", "--class", "dosbox"],
                                   env=self.environment, capture_output=True, text=True)
            for window in found.stdout.split():
                if self.window_size(window) in WINDOW_SIZES:
                    return window
            time.sleep(0.1)
        return None

    def window_size(self, window):
        shown = subprocess.run(["xdotool", "getwindowgeometry", window], env=self.environment,
                               capture_output=True, text=True).stdout
        for line in shown.splitlines():
            if "Geometry:" in line:
                width, height = line.split()[-1].split("x")
                return int(width), int(height)
        return None

    def ignore_file_size_signal(self):
        """Runs in the child before DOSBox starts: a write past the limit
        then fails as on a full disk instead of ending DOSBox."""
        if self.file_size_limit is not None:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)

    def limit_file_size(self):
        # Only once the window is open: the log, which tells a display that
        # could not be opened, is written under the limit too.
        if self.file_size_limit is not None:
            limit = (self.file_size_limit, self.file_size_limit)
            resource.prlimit(self.process.pid, resource.RLIMIT_FSIZE, limit)

    def set_file_size_limit(self, limit):
        """A new limit for a session started with one, at most that one: it
        stays the hard limit of the process."""
        resource.prlimit(self.process.pid, resource.RLIMIT_FSIZE, (limit, self.file_size_limit))

    def stop(self):
        if self.process is not None:
            end_process(self.process)
        if self.xvfb is not None:
            self.xvfb.stop()

    def missing_program_report(self, name):
        """What the command interpreter prints for a program not there."""
        return b"Illegal command: " + name + b"."

    # --- input -------------------------------------------------------------

    def focus_window(self):
        # The pointer starts over the window, and the window takes the keys
        # wherever the pointer goes later: with no window manager the keys
        # would go to the window under the pointer, to none once the window
        # shrinks to a text mode's size away from it.
        self.run_xdotool(["mousemove", "--sync", "320", "200"])
        self.run_xdotool(["windowfocus", "--sync", self.window])

    def run_xdotool(self, arguments):
        subprocess.run(["xdotool", *arguments], env=self.environment, check=True)

    def perform_steps(self, steps):
        """All steps in one xdotool run, so that its start-up does not space
        them."""
        arguments = [word for step in steps for word in xdotool_words(step)]
        if arguments:
            self.run_xdotool(arguments)

    # --- output ------------------------------------------------------------

    def wait_for_later_frame(self):
        """DOSBox draws a frame's rows as the emulated beam passes them and
        shows the frame on its window once it ends: a grab can show a row
        written last and not one above it written just before. DOSBox ends
        a frame, then shows it, then reads the host's events again: three
        captures, each asked for once the one before has been told, have
        ended two frames drawn after the one last grabbed, and the first
        of them is on the window."""
        for _ in range(3):
            self.capture_frame()

    def capture_frame(self):
        """Until DOSBox has ended the frame in which it took the capture key."""
        seen = self.log.captures
        self.perform_steps([Tap(CAPTURE_KEY, 0)])
        deadline = time.monotonic() + FRAME_TIMEOUT
        while not self.log.wait_for_capture(seen, FRAME_LOOK):
            if not self.running():
                raise DosBoxError(f"DOSBox ended before it drew a frame{self.how_it_ended()}")
            if time.monotonic() > deadline:
                raise DosBoxError(f"DOSBox drew no frame within {FRAME_TIMEOUT} s")

    def grab(self):
        """The window as it is now, as an image in memory: quick enough to
        catch a screen that stays up for a tenth of a second."""
        for _ in range(3):
            xwd = subprocess.run(["xwd", "-silent", "-id", self.window], env=self.environment,
                                 capture_output=True)
            if xwd.returncode == 0:
                return xwd_image(xwd.stdout)
            # A window that changes its size for a new video mode between
            # xwd's reading of its size and of its pixels gives BadMatch.
            time.sleep(0.1)
        raise DosBoxError(f"xwd failed: {xwd.stderr.decode(errors='replace')}")
