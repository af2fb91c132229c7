"""One DOSBox machine under its own Xvfb display, driven like a player
would: keys and the mouse through xdotool, the screen through screenshots.

Each session gets a folder build/e2e/<scenario>/ with a copy of the DOS
build as drive C:, the DOSBox configuration, its log and the screenshots,
so a scenario can be looked at afterwards and sessions can run side by
side.
"""

import os
import shutil
import subprocess
import time
from pathlib import Path

import screen_text

X11_FAILURE = "Couldn't open X11 display"
WINDOW_SIZES = set(screen_text.LAYOUTS)


class DosBoxError(AssertionError):
    pass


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


class DosBoxSession:
    def __init__(self, folder, dos_build, decoder, commands, machine="vgaonly",
                 cycles="fixed 20000", files=None):
        self.folder = Path(folder)
        self.decoder = decoder
        self.last_screen = None
        self.shots = 0
        if self.folder.exists():
            shutil.rmtree(self.folder)
        self.drive_c = self.folder / "c"
        self.drive_c.mkdir(parents=True)
        for program in Path(dos_build).iterdir():
            if program.suffix.upper() in (".COM", ".EXE"):
                shutil.copy2(program, self.drive_c / program.name)
        for name, data in (files or {}).items():
            (self.drive_c / name).write_bytes(data)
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
                    stdout=log, stderr=subprocess.STDOUT, env=self.environment)
            self.window = self.wait_for_window()
            if self.window is not None:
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

    # --- input -------------------------------------------------------------

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.environment, check=True)

    def key(self, name):
        """One key by its X key name ("Return", "n", "shift+a", "semicolon")."""
        self.xdotool("key", name)

    def click(self, x, y, hold=0.35, button=1):
        """A press long enough for a program that polls the button state."""
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("mousedown", str(button))
        time.sleep(hold)
        self.xdotool("mouseup", str(button))

    # --- output ------------------------------------------------------------

    def screenshot(self):
        """The window as PNG in the session folder; returns its path."""
        self.shots += 1
        path = self.folder / f"screen{self.shots:03}.png"
        xwd = subprocess.run(["xwd", "-silent", "-id", self.window], env=self.environment,
                             capture_output=True, check=True)
        subprocess.run(["convert", "xwd:-", f"png24:{path}"], input=xwd.stdout, check=True)
        return path

    def screen(self):
        """The screen as it is now, decoded; kept for a failure report."""
        self.last_screen = self.decoder.decode(self.screenshot())
        return self.last_screen

    def wait_for(self, text, timeout=15, row=None):
        """The screen once the bytes appear on it (in the given row)."""
        deadline = time.monotonic() + timeout
        while True:
            if not self.running():
                raise DosBoxError(f"DOSBox ended before {text!r} was shown")
            screen = self.screen()
            if row is None and screen.find(text) is not None:
                return screen
            if row is not None and text in screen.row_bytes(row):
                return screen
            if time.monotonic() > deadline:
                raise DosBoxError(f"{text!r} not shown within {timeout} s")
            time.sleep(0.2)
