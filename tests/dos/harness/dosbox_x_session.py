"""One DOSBox-X machine of the npm package "emulators", run headless under
node by dosbox_x_bridge.js, driven like a player would: GLFW key codes,
the mouse placed by fractions of the driver's range, the screen as raw
frames.

The pointer is put at the places of the player's host positions as DOSBox
puts it, so a scenario runs unchanged on both engines.
"""

import datetime
import json
import os
import select
import subprocess
import threading
import time
from pathlib import Path

from PIL import Image

from . import key_names
from .emulator_session import GERMAN_KEYBOARD, DosBoxError, HostFolderSession, end_process, \
    processor_and_silence
from .player import Button

BRIDGE = Path(__file__).with_name("dosbox_x_bridge.js")
EMULATORS = BRIDGE.parents[3] / "node_modules" / "emulators"
HOST_RIGHT, HOST_BOTTOM = 639, 479
# The buttons as the emulators package counts them.
BUTTONS = {Button.LEFT: 0, Button.MIDDLE: 2, Button.RIGHT: 1}
ANSWER_TIMEOUT = 30
# How long to wait before asking again for a frame not yet drawn; after
# how long of the machine's own time without one the screen is taken as
# still (some twenty-five frames), and how long of the host's a wait for
# a frame may take however busy the host is.
FRAME_WAIT = 0.01
QUIET_FRAME = 0.4
FRAME_TIMEOUT = 30
# Where the engine sees the two host folders it is given.
DRIVE_C_MOUNT = "/drive_c"
BATCH_MOUNT = "/batch"
BATCH = "RUN.BAT"


def batch_file(commands):
    """The session's commands, run from a batch file: DOSBox-X ends the
    autoexec at "keyb gr 437", and the batch file that runs it goes on."""
    lines = [
        GERMAN_KEYBOARD,
        *commands,
        "exit",
    ]
    return "".join(line + "\r\n" for line in lines)


def dosbox_x_configuration(machine, cycles, today, cputype="auto"):
    lines = [
        "[dosbox]",
        f"machine={machine}",
        # Straight to the shell, in text mode: the graphical BIOS screen
        # would stand for seconds at low cycles.
        "fastbioslogo=true",
        "disable graphical splash=true",
        "[render]",
        # Hercules text in the grey of DOSBox, not in green.
        "monochrome_pal=white",
        *processor_and_silence(cycles, cputype),
        "[autoexec]",
        f"mount c {DRIVE_C_MOUNT}",
        f"mount y {BATCH_MOUNT}",
        "c:",
        # DOSBox-X's clock starts in 1998; DOSBox takes the host's date.
        f"date {today:%m/%d/%Y}",
        f"y:\\{BATCH}",
    ]
    return "\n".join(lines) + "\n"


# V8 compiles the WebAssembly machine with its baseline compiler only. Its
# optimising tier took a quarter of the process's processor time in
# compiler threads, anew in every process, and a scenario's run is too
# short to win it back: over ten scenarios node took 48 s instead of 70.
NODE_FLAGS = ("--liftoff-only",)


class Bridge:
    """The node process that runs the machine, and its pipes."""

    def __init__(self, log_path):
        if not EMULATORS.is_dir():
            raise DosBoxError(f"{EMULATORS} is missing: make deps installs it")
        read_end, write_end = os.pipe()
        self.log = open(log_path, "wb")
        self.process = subprocess.Popen(
            ["node", *NODE_FLAGS, str(BRIDGE), str(write_end)], stdin=subprocess.PIPE,
            stdout=self.log, stderr=subprocess.STDOUT, pass_fds=(write_end,))
        os.close(write_end)
        self.answers = os.fdopen(read_end, "rb")
        self.log_path = log_path
        # A scenario may drive the mouse from a thread of its own.
        self.lock = threading.Lock()

    def ask(self, op, timeout=ANSWER_TIMEOUT, **arguments):
        """Sends one request and returns its answer and payload."""
        with self.lock:
            return self.exchange(op, timeout, arguments)

    def exchange(self, op, timeout, arguments):
        try:
            self.process.stdin.write((json.dumps(dict(op=op, **arguments)) + "\n").encode())
            self.process.stdin.flush()
        except BrokenPipeError:
            raise DosBoxError(f"the DOSBox-X bridge has ended; see {self.log_path}") from None
        ready, _, _ = select.select([self.answers], [], [], timeout)
        line = self.answers.readline() if ready else b""
        if not line:
            raise DosBoxError(f"the DOSBox-X bridge gave no answer to {op}; see {self.log_path}")
        answer = json.loads(line)
        if "error" in answer:
            raise DosBoxError(f"DOSBox-X bridge, {op}: {answer['error']}")
        if "bytes" not in answer:
            return answer, None
        payload = self.answers.read(answer["bytes"])
        if len(payload) != answer["bytes"]:
            raise DosBoxError(
                f"the DOSBox-X bridge ended in its answer to {op}; see {self.log_path}")
        return answer, payload

    def alive(self):
        return self.process.poll() is None

    def close(self):
        if self.alive():
            try:
                self.ask("exit", timeout=10)
            except DosBoxError:
                pass
        end_process(self.process)
        self.answers.close()
        self.log.close()


class DosBoxXSession(HostFolderSession):
    """file_size_limit: bytes beyond which no file on drive C: grows, as on
    a full disk; cputype: the processor, from the 8086 on."""

    engine = "dosbox-x"

    def __init__(self, folder, dos_build, decoder, commands, machine="vgaonly",
                 cycles="fixed 20000", files=None, read_only=(), folders=(),
                 file_size_limit=None, cputype="auto"):
        super().__init__(folder, dos_build, decoder, files, read_only, folders)
        batch_folder = self.folder / "batch"
        batch_folder.mkdir()
        (batch_folder / BATCH).write_bytes(batch_file(commands).encode("cp437"))
        self.configuration = self.folder / "dosbox-x.conf"
        self.configuration.write_text(
            dosbox_x_configuration(machine, cycles, datetime.date.today(), cputype))
        self.bridge = None
        self.frame_number = 0
        try:
            self.bridge = Bridge(self.folder / "bridge.log")
            # DOSBox-X runs in the bridge's process.
            self.process = self.bridge.process
            self.bridge.ask("start", conf=self.configuration.read_text(), drives=[
                dict(mount=DRIVE_C_MOUNT, folder=str(self.drive_c), fileSizeLimit=file_size_limit),
                dict(mount=BATCH_MOUNT, folder=str(batch_folder)),
            ])
        except BaseException:
            self.close()
            raise

    # --- running -----------------------------------------------------------

    def set_file_size_limit(self, limit):
        """A new limit for the files on drive C:."""
        self.bridge.ask("fileSizeLimit", mount=DRIVE_C_MOUNT, bytes=limit)

    def fail_reads(self, name):
        """Every read of that file on drive C: fails from now on, as on a
        medium taken away; the file stays as it is."""
        self.bridge.ask("failReads", mount=DRIVE_C_MOUNT, name=name)

    def running(self):
        return super().running() and self.bridge.ask("status")[0]["running"]

    def stop(self):
        if self.bridge is not None:
            self.bridge.close()

    # --- input -------------------------------------------------------------

    def set_key(self, name, pressed):
        codes = [key.glfw for key in key_names.chord(name)]
        self.bridge.ask("keys", codes=codes if pressed else codes[::-1], pressed=pressed)

    def put_pointer(self, x, y):
        """Where the host pointer over DOSBox's window at (x, y) puts the
        DOS pointer."""
        self.bridge.ask("mouse", x=min(max(x / HOST_RIGHT, 0), 1),
                        y=min(max(y / HOST_BOTTOM, 0), 1))

    def set_button(self, button, pressed):
        self.bridge.ask("button", button=BUTTONS[button], pressed=pressed)

    # --- output ------------------------------------------------------------

    def grab(self):
        """The frame as it is now, as an image in memory."""
        size, rows = self.bridge.ask("frame")
        self.frame_number = size["number"]
        return Image.frombytes("RGB", (size["width"], size["height"]), rows)

    def wait_for_later_frame(self):
        """The engine hands over the frame it drew last, and draws a new one
        only when a line changes. A frame drawn while the screen changes
        (the program writes to it, the arrow moves) may show the rows at its
        foot new and those above still old; the next frame, or at times the
        one after it, shows the rest. Waited for: the second frame after the
        one last grabbed, or the last frame once it has stood for
        QUIET_FRAME seconds of the machine's own time."""
        seen = self.frame_number
        deadline = time.monotonic() + FRAME_TIMEOUT
        while True:
            state, _ = self.bridge.ask("frameState")
            if state["number"] >= seen + 2 or state["age"] >= QUIET_FRAME:
                return
            if not self.running():
                raise DosBoxError(f"DOSBox-X ended before it drew a frame{self.how_it_ended()}")
            if time.monotonic() > deadline:
                raise DosBoxError(f"DOSBox-X ran no {QUIET_FRAME} s of its own within "
                                  f"{FRAME_TIMEOUT} s")
            time.sleep(FRAME_WAIT)
