"""One DOSBox machine under its own Xvfb display, driven like a player
would: keys and the mouse through xdotool, the screen through screenshots.

Each session gets a folder build/e2e/<scenario>/ with a copy of the DOS
build as drive C:, the DOSBox configuration, its log and the screenshots,
so a scenario can be looked at afterwards and sessions can run side by
side.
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

import screen_text

X11_FAILURE = "Couldn't open X11 display"
WINDOW_SIZES = set(screen_text.LAYOUTS)


class DosBoxError(AssertionError):
    pass


def xwd_image(data):
    """The picture of an X window dump of a true-colour window (Xvfb's
    24-bit screen: 32 bits a pixel)."""
    (header_size, _, _, _, width, height, _, byte_order, _, _, _, bits_per_pixel,
     bytes_per_line, _, _, _, _, _, _, colours) = struct.unpack_from(">20I", data)
    if bits_per_pixel != 32:
        raise DosBoxError(f"xwd gave {bits_per_pixel} bits a pixel, not 32")
    pixels = header_size + colours * 12
    raw_mode = "BGRX" if byte_order == 0 else "XRGB"
    return Image.frombuffer("RGB", (width, height), data[pixels:pixels + bytes_per_line * height],
                            "raw", raw_mode, bytes_per_line, 1)


def dosbox_configuration(drive_c, machine, cycles, commands, captures):
    lines = [
        "[sdl]",
        # The pointer follows the host pointer, so a click lands on an exact pixel.
        "autolock=false",
        "[dosbox]",
        f"machine={machine}",
        f"captures={captures}",
        "[render]",
        "scaler=none",
        "aspect=false",
        "frameskip=0",
        "[cpu]",
        f"cycles={cycles}",
        "[mixer]",
        "nosound=true",
        "[speaker]",
        "pcspeaker=false",
        "[autoexec]",
        f'mount c "{drive_c}"',
        "c:",
        # German keys with the code page 437 font (keyboardlayout=gr would
        # switch to 858 and replace the box-drawing glyphs).
        "keyb gr 437",
        *commands,
        "exit",
    ]
    return "\n".join(lines) + "\n"


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def dump_font(dos_build, folder, machine):
    """Runs FONTDUMP.COM headless on the machine type and returns a decoder
    for its screens."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    font = folder / "FONT.BIN"
    font.unlink(missing_ok=True)
    shutil.copy2(Path(dos_build) / "FONTDUMP.COM", folder / "FONTDUMP.COM")
    configuration = folder / "dosbox.conf"
    configuration.write_text(dosbox_configuration(folder, machine, "fixed 20000",
                                                  ["FONTDUMP.COM"], folder))
    environment = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with open(folder / "dosbox.log", "wb") as log:
        subprocess.run(["dosbox", "-conf", str(configuration)], stdout=log,
                       stderr=subprocess.STDOUT, env=environment, timeout=60, check=True)
    return screen_text.Decoder(screen_text.Font.load(font))


def older_machine_decoders(folder):
    """Decoders for ega, hercules and cga, from the fonts that dump_font
    left in folder: their text screens have 14-line or 8-line glyphs; the
    window DOSBox opens with, 640x400, is read like any other."""
    font = screen_text.Font.load(Path(folder) / "FONT.BIN")
    fourteen_lines = screen_text.Font.load(Path(folder) / "FONT14.BIN")
    eight_lines = screen_text.Font.load(Path(folder) / "FONT8.BIN").double_scanned()
    ega_text = screen_text.Decoder(font, {(640, 350): fourteen_lines})
    return {"ega": ega_text, "hercules": ega_text,
            "cga": screen_text.Decoder(font, {(640, 400): eight_lines})}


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
        stop(self.process)
        self.log.close()


def set_read_only(path, read_only):
    # DOSBox runs as root here, which file modes do not stop.
    subprocess.run(["chattr", "+i" if read_only else "-i", str(path)], check=True)


def remove_folder(folder):
    if not folder.exists():
        return
    try:
        shutil.rmtree(folder)
    except PermissionError:
        # A read-only file of a run that was stopped before it could undo it.
        subprocess.run(["chattr", "-R", "-i", str(folder)], check=True)
        shutil.rmtree(folder)


class DosBoxSession:
    """files: name -> bytes put on drive C:, read_only: those of them DOSBox
    cannot change, file_size_limit: bytes beyond which no file of DOSBox's
    grows, as on a full disk."""

    def __init__(self, folder, dos_build, decoder, commands, machine="vgaonly",
                 cycles="fixed 20000", files=None, read_only=(), file_size_limit=None):
        self.folder = Path(folder)
        self.decoder = decoder
        self.last_screen = None
        self.shots = 0
        self.file_size_limit = file_size_limit
        remove_folder(self.folder)
        self.drive_c = self.folder / "c"
        self.drive_c.mkdir(parents=True)
        for program in Path(dos_build).iterdir():
            if program.suffix.upper() in (".COM", ".EXE"):
                shutil.copy2(program, self.drive_c / program.name)
        for name, data in (files or {}).items():
            (self.drive_c / name).write_bytes(data)
        self.read_only = [self.drive_c / name for name in read_only]
        for path in self.read_only:
            set_read_only(path, True)
        self.configuration = self.folder / "dosbox.conf"
        self.configuration.write_text(dosbox_configuration(
            self.drive_c, machine, cycles, commands, self.folder / "captures"))
        self.xvfb = Xvfb(self.folder / "xvfb.log")
        self.environment = dict(os.environ, DISPLAY=self.xvfb.display, SDL_AUDIODRIVER="dummy")
        self.dosbox = None
        self.window = None
        try:
            self.start_dosbox()
        except BaseException:
            self.close()
            raise

    # --- running -----------------------------------------------------------

    def start_dosbox(self):
        # Right after another run DOSBox sometimes cannot open the display: once more then.
        for attempt in range(2):
            self.log_path = self.folder / f"dosbox{attempt}.log"
            with open(self.log_path, "wb") as log:
                self.dosbox = subprocess.Popen(
                    ["dosbox", "-conf", str(self.configuration)],
                    stdout=log, stderr=subprocess.STDOUT, env=self.environment,
                    preexec_fn=self.ignore_file_size_signal)
            self.window = self.wait_for_window()
            if self.window is not None:
                self.limit_file_size()
                # Keys go to the window under the pointer: there is no window manager.
                self.xdotool("mousemove", "--sync", "320", "200")
                return
            if X11_FAILURE not in self.log_path.read_text(errors="replace"):
                break
        raise DosBoxError(f"DOSBox showed no window; see {self.log_path}")

    def wait_for_window(self, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.dosbox.poll() is not None:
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
            resource.prlimit(self.dosbox.pid, resource.RLIMIT_FSIZE, limit)

    def running(self):
        return self.dosbox is not None and self.dosbox.poll() is None

    def wait_for_exit(self, timeout=20):
        try:
            self.dosbox.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.screen()
            raise DosBoxError(f"DOSBox still runs after {timeout} s")

    def close(self):
        if self.dosbox is not None:
            stop(self.dosbox)
        self.xvfb.stop()
        for path in self.read_only:
            set_read_only(path, False)

    # --- input -------------------------------------------------------------

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.environment, check=True)

    def key(self, name):
        """One key by its X key name ("Return", "n", "shift+a", "semicolon")."""
        self.xdotool("key", name)

    def click(self, x, y, hold=0.35, button=1):
        """A press long enough for a program that polls the button state."""
        # --sync waits for a motion: it would hang on the pointer's own place.
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.press(hold, button)

    def press(self, hold=0.35, button=1):
        """A button held where the pointer stands."""
        self.xdotool("mousedown", str(button))
        time.sleep(hold)
        self.xdotool("mouseup", str(button))

    # --- output ------------------------------------------------------------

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

    def keep(self, image):
        """Saves a grabbed image as the next PNG in the session folder;
        returns its path."""
        self.shots += 1
        path = self.folder / f"screen{self.shots:03}.png"
        image.save(path)
        return path

    def screenshot(self):
        """The window as PNG in the session folder; returns its path."""
        return self.keep(self.grab())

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
                raise DosBoxError(f"DOSBox ended before {text!r} was shown")
            if shown(self.screen()):
                # DOSBox draws a frame's rows as the emulated beam passes
                # them: a frame may show a row written last and not yet one
                # above it written just before. The next screenshot is
                # frames later and shows both.
                screen = self.screen()
                if shown(screen):
                    return screen
            if time.monotonic() > deadline:
                raise DosBoxError(f"{text!r} not shown within {timeout} s")
            time.sleep(0.2)
