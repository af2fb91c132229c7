"""One FreeDOS machine under QEMU, headless, driven like a player would:
keys, PS/2 mouse moves and buttons, and screendumps through QEMU's
monitor (a key held down through its machine protocol, QMP); floppies
taken out and put back there; a kill of QEMU as a power cut. The disks
are image files, read and written through mtools.

Every session boots its own copy of the FreeDOS floppy image, into which
it writes its own CONFIG.SYS and AUTOEXEC.BAT: CuteMouse, then the
scenario's commands in the folder FRUXOLIN, which holds the DOS build and
the scenario's files, then RESET.COM, which ends the machine. The folder
lies on the boot floppy A:, on a second floppy B: (write-protected if
asked) or on a small FAT16 hard disk C:.

The FreeDOS files are looked for in ../shared/freedos from the project's
root, or in the folder TESSMORA_FREEDOS names; the floppies of the other
kernels (FreeDOS's build 2042, OpenDOS 7.01 of the DR-DOS family) in
../shared/otherdos, or in the folder TESSMORA_OTHERDOS names. The keyboard
is the US layout (no KEYB here), and the clock is the host's local one.
"""

import contextlib
import ctypes
import dataclasses
import math
import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

from PIL import Image

from . import key_names
from . import keyboard_layouts
from .disk_image import TOOL_PATH, FatImage, ImageFolder, hard_disk, make_hard_disk, run_tool
from .emulator_session import DosBoxError, EmulatorSession, end_process, programs
from .player import Button
from .qemu_monitor import MachineMonitor, Monitor, quoted

REPOSITORY = Path(__file__).resolve().parents[3]
FREEDOS = Path(os.environ.get("TESSMORA_FREEDOS", REPOSITORY.parent / "shared" / "freedos"))
OTHER_DOS = Path(os.environ.get("TESSMORA_OTHERDOS", REPOSITORY.parent / "shared" / "otherdos"))
BOOT_IMAGE = "freedos-720k.img"
MOUSE_DRIVER = "CTMOUSE.EXE"
# The memory drivers by what they give: XMS (the kernel then lies in the
# HMA), or XMS and upper memory blocks as well.
MEMORY_DRIVERS = {"xms": ("HIMEMX.EXE", "DOS=HIGH"), "upper": ("JEMMEX.EXE", "DOS=HIGH,UMB")}
# The command interpreters: FreeCOM by version, and OpenDOS's own. Each
# kernel's floppy holds its own as COMMAND.COM, FreeCOM 0.82 is the one of
# FreeDOS's floppy, and another takes its place and name.
SHELL = "COMMAND.COM"
SHELLS = {"0.82": (FREEDOS / BOOT_IMAGE, SHELL), "0.84": (FREEDOS / "COMMAND084.COM", None)}
FREECOM_SWITCHES = "/E:512 /MSG /P"


@dataclasses.dataclass(frozen=True)
class Kernel:
    floppy: Path
    own_shell: str
    # What the SHELL line gives the floppy's own interpreter and FreeCOM.
    own_switches: str = FREECOM_SWITCHES
    freecom_switches: str = FREECOM_SWITCHES
    # QEMU's interface of the hard disk C: (see DRIVES).
    hard_disk: str = "virtio"


KERNELS = {
    "2040": Kernel(FREEDOS / BOOT_IMAGE, "0.82"),
    "2042": Kernel(OTHER_DOS / "fd2042-720k.img", "0.82"),
    # FreeCOM finds its texts there only when told its folder, and without
    # them stops at boot; the kernel stops at boot with a virtio disk.
    "opendos": Kernel(OTHER_DOS / "opendos701-144.img", "opendos", "/E:512 /P",
                      f"A:\\ {FREECOM_SWITCHES}", "ide"),
}
TOOLS = ("qemu-system-i386", "mcopy", "mkfs.fat", "fsck.fat")
RESET = "RESET.COM"
GAME_FOLDER = "FRUXOLIN"
# The drives the game's folder can lie on: QEMU's device, its image file.
# The hard disk is a virtio disk, which SeaBIOS serves as drive 80h: with
# an IDE disk one boot in seven or so stood some 30 s in the FreeDOS
# kernel's InitDisk, as long as one of SeaBIOS's ATA timeouts.
DRIVES = {"a": ("floppy0", "a.img"), "b": ("floppy1", "b.img"), "c": ("virtio0", "c.img")}
# The VGA-class machine types of DOSBox as QEMU's adapters of that class.
ADAPTERS = {"vgaonly": "std", "svga_s3": "cirrus"}
TEXT_SCREEN = (720, 400)
PR_SET_PDEATHSIG = 1
ENDING_TIMEOUT = 5
# The least time from one screendump to the next.
GRAB_INTERVAL = 0.025
# The buttons as the bits of QEMU's mouse_button (its help text swaps the
# middle and the right one).
BUTTONS = {Button.LEFT: 1, Button.MIDDLE: 4, Button.RIGHT: 2}
# QEMU's slowest CPU under -icount: one instruction a 2**10 ns.
SLOWEST_SHIFT = 10
UNPACED_CYCLES = 20_000


def qemu_key(name):
    return "-".join(key.qemu for key in key_names.chord(name))


def icount_shift(cycles):
    """DOSBox's "fixed N" cycles, N instructions an emulated millisecond,
    as QEMU's -icount shift, 2**shift nanoseconds an instruction: None for
    a machine as fast as DOSBox's usual one or faster, which runs at
    QEMU's own speed; for a slower one the nearest power of two, as slow
    as QEMU goes at most."""
    kind, _, count = cycles.partition(" ")
    if kind != "fixed" or not count.isdigit():
        raise DosBoxError(f"cycles={cycles!r}: FreeDOS takes 'fixed N'")
    if int(count) >= UNPACED_CYCLES:
        return None
    return min(SLOWEST_SHIFT, round(math.log2(1_000_000 / int(count))))


def paced(cycles):
    """QEMU's options for DOSBox's cycles."""
    shift = icount_shift(cycles)
    return [] if shift is None else ["-icount", f"shift={shift},sleep=on,align=on"]


def speed(cycles):
    """What DOSBox's cycles are on QEMU, in words."""
    shift = icount_shift(cycles)
    if shift is None:
        return f"{cycles} is QEMU's own speed"
    return (f"{cycles} is -icount shift={shift}, "
            f"{1_000_000 / 2 ** shift:,.0f} instructions a millisecond")


def end_with_parent(parent):
    """What runs in the child before QEMU starts: QEMU is killed when the
    scenario's process (parent) ends, however it ends, instead of running
    on; where that process ended before, even between the fork and this,
    QEMU does not start."""
    def arrange():
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
        if os.getppid() != parent:
            os._exit(1)

    return arrange


def option_value(path):
    """A path in one of QEMU's comma-separated options."""
    return str(path).replace(",", ",,")


def batch_lines(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp437")


def kernel_missing(kernel, shell):
    """Why the kernel's floppy or the interpreter is not here; None when
    both are."""
    absent = [path for path in (KERNELS[kernel].floppy, SHELLS.get(shell, (None,))[0])
              if path is not None and not path.is_file()]
    if absent:
        return (f"{', '.join(map(str, absent))} not found; TESSMORA_FREEDOS and "
                "TESSMORA_OTHERDOS name other folders")
    return None


def shell_line(kernel, shell):
    own = KERNELS[kernel]
    switches = own.own_switches if shell == own.own_shell else own.freecom_switches
    return f"SHELL=A:\\{SHELL} {switches}"


def configuration(memory, kernel, shell):
    lines = ["SWITCHES=/N", "FILES=20", "BUFFERS=20"]
    if memory is not None:
        driver, dos = MEMORY_DRIVERS[memory]
        lines += [dos, f"DEVICE=A:\\{driver}"]
    lines.append(shell_line(kernel, shell))
    return batch_lines(lines)


def autoexec(drive, game_folder, commands):
    """The scenario's commands are echoed as the shell runs them; the
    set-up lines before and the end after are not."""
    return batch_lines([
        f"@{MOUSE_DRIVER} > NUL",
        f"@{drive.upper()}:",
        "@cd \\" + game_folder.replace("/", "\\"),
        *commands,
        f"@A:\\{RESET}",
    ])


class FreeDosSession(EmulatorSession):
    """files, folders and read_only as on the other engines, in the game's
    folder (read-only by DOS's attribute); drive: where that folder lies,
    "a", "b" or "c"; disk: an image of that drive as an earlier session
    left it, to start from a copy of it instead of a new disk;
    write_protected: the floppy B: cannot be written; memory: None, or
    "xms" for HIMEMX, "upper" for JEMMEX and upper memory blocks; kernel:
    one of KERNELS; shell: FreeCOM "0.82" or "0.84", or "opendos", the
    interpreter of OpenDOS's floppy; memory_mb: the PC's memory; installed:
    a host folder whose files and folders the drive holds from its root, as
    a package's tools install them, instead of the DOS build in FRUXOLIN;
    game_folder: then the folder of that drive the commands run in."""

    engine = "freedos"
    layout = keyboard_layouts.US
    relative_mouse = True

    # The bench's probe moves itself into upper memory.
    bench_options = dict(memory="upper")

    @classmethod
    def speed(cls, cycles):
        return speed(cycles)

    @classmethod
    def missing(cls):
        if not (FREEDOS / BOOT_IMAGE).is_file() or not (FREEDOS / MOUSE_DRIVER).is_file():
            return (f"no FreeDOS in {FREEDOS} ({BOOT_IMAGE} and {MOUSE_DRIVER}); "
                    "TESSMORA_FREEDOS names another folder")
        absent = [tool for tool in TOOLS if shutil.which(tool, path=TOOL_PATH) is None]
        if absent:
            return f"{', '.join(absent)} not installed: make deps installs them"
        return None

    def __init__(self, folder, dos_build, decoder, commands, machine="vgaonly",
                 cycles="fixed 20000", files=None, read_only=(), folders=(), drive="a",
                 write_protected=False, memory=None, kernel="2040", shell="0.82", memory_mb=4,
                 disk=None, installed=None, game_folder=GAME_FOLDER):
        super().__init__(folder, decoder)
        if machine not in ADAPTERS:
            raise DosBoxError(f"machine={machine}: QEMU has no adapter of that type here")
        if write_protected and drive != "b":
            raise DosBoxError("only the second floppy is write-protected")
        self.drive = drive
        self.write_protected = write_protected
        self.device, image_name = DRIVES[drive]
        self.game_folder = game_folder
        self.dos_folder = f"{drive.upper()}:\\{game_folder}".replace("/", "\\").encode()
        self.monitor = None
        self.machine_monitor = None
        self.buttons = 0
        self.last_grab = 0.0
        self.socket_folder = Path(tempfile.mkdtemp(prefix="tessmora-qemu-"))
        try:
            self.boot = self.boot_floppy(dos_build, commands, memory, kernel, shell,
                                         disk if drive == "a" else None)
            self.disk = self.game_disk(image_name, disk)
            if installed is not None:
                self.disk.put("/", sorted(Path(installed).iterdir()))
            elif disk is None:
                self.fill_game_folder(dos_build, files or {}, folders, read_only)
            self.drive_c = ImageFolder(self.disk, game_folder, self.medium_changed)
            self.findings_at_start = self.disk.findings()
            self.start(machine, cycles, memory_mb, KERNELS[kernel].hard_disk)
        except BaseException:
            self.close()
            raise

    # --- the disks ---------------------------------------------------------

    def boot_floppy(self, dos_build, commands, memory, kernel, shell, source):
        boot = FatImage(self.folder / DRIVES["a"][1])
        shutil.copyfile(source or KERNELS[kernel].floppy, boot.path)
        boot.path.chmod(0o644)
        extra = [FREEDOS / MEMORY_DRIVERS[memory][0]] if memory is not None else []
        if shell != KERNELS[kernel].own_shell:
            where, name = SHELLS[shell]
            interpreter = FatImage(where).read(name) if name else where.read_bytes()
            boot.write(SHELL, interpreter)
        boot.write("CONFIG.SYS", configuration(memory, kernel, shell))
        boot.write("AUTOEXEC.BAT", autoexec(self.drive, self.game_folder, commands))
        boot.put("/", [FREEDOS / MOUSE_DRIVER, Path(dos_build) / RESET, *extra])
        return boot

    def game_disk(self, image_name, source):
        """The disk of the game's folder: a new one, or a copy of source."""
        path = self.folder / image_name
        if self.drive == "a":
            return self.boot
        if source is not None:
            shutil.copyfile(source, path)
            return FatImage(path) if self.drive == "b" else hard_disk(path)
        if self.drive == "b":
            run_tool("mformat", "-C", "-f", "720", "-v", GAME_FOLDER, "-i", str(path), "::")
            return FatImage(path)
        return make_hard_disk(path, GAME_FOLDER)

    def fill_game_folder(self, dos_build, files, folders, read_only):
        self.disk.make_folder(GAME_FOLDER)
        self.disk.put(GAME_FOLDER, programs(dos_build))
        for name in folders:
            self.disk.make_folder(f"{GAME_FOLDER}/{name}")
        for name, data in files.items():
            self.disk.write(f"{GAME_FOLDER}/{name}", data)
        for name in read_only:
            if name == ".":
                raise DosBoxError("a FAT folder takes new files whatever its attributes")
            self.disk.set_attribute(f"{GAME_FOLDER}/{name}", "+r")

    @contextlib.contextmanager
    def medium_changed(self):
        """Around a change of the disk from outside while the machine runs:
        the floppy is taken out, and put back with a new serial number, so
        that DOS reads its directory and FAT afresh instead of trusting its
        buffers."""
        if not self.running():
            yield
            return
        if self.drive == "c":
            raise DosBoxError("a hard disk cannot change under the running machine")
        self.eject()
        yield
        self.disk.change_serial_number()
        self.insert()

    def eject(self):
        """Takes the game's floppy out of its drive."""
        self.monitor.checked(f"eject -f {self.device}")

    def insert(self):
        """Puts the game's floppy back."""
        mode = " read-only" if self.write_protected else ""
        self.monitor.checked(f"change {self.device} {quoted(self.disk.path)} raw{mode}")

    def check_disk(self):
        """What fsck.fat -n finds wrong with the game's disk, a line each,
        but for what it found on the disk as the session made it (the
        boot floppy keeps its volume label in its root folder only)."""
        return [line for line in self.disk.findings() if line not in self.findings_at_start]

    # --- running -----------------------------------------------------------

    def start(self, machine, cycles, memory_mb, hard_disk):
        socket_path = self.socket_folder / "monitor"
        machine_socket_path = self.socket_folder / "machine-monitor"
        drives = [f"file={option_value(self.boot.path)},if=floppy,index=0,format=raw"]
        disk = option_value(self.disk.path)
        if self.drive == "b":
            protection = ",readonly=on" if self.write_protected else ""
            drives.append(f"file={disk},if=floppy,index=1,format=raw{protection}")
        elif self.drive == "c":
            drives.append(f"file={disk},if={hard_disk},format=raw")
        command = ["qemu-system-i386", "-m", str(memory_mb), "-vga", ADAPTERS[machine],
                   "-display", "none", "-nic", "none", "-rtc", "base=localtime",
                   "-no-reboot", "-boot", "a",
                   *paced(cycles),
                   "-monitor", f"unix:{socket_path},server,nowait",
                   "-qmp", f"unix:{machine_socket_path},server,nowait",
                   # The CPU's state whenever it is reset: at the end, by
                   # RESET.COM, and at a crash.
                   "-d", "cpu_reset", "-D", str(self.folder / "qemu-resets.log")]
        for drive in drives:
            command += ["-drive", drive]
        self.log_path = self.folder / "qemu.log"
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                                            env=dict(os.environ, PATH=TOOL_PATH),
                                            preexec_fn=end_with_parent(os.getpid()))
        self.monitor = Monitor(socket_path, self.process)
        self.machine_monitor = MachineMonitor(machine_socket_path, self.process)
        self.wait_for_text_mode()

    def wait_for_text_mode(self, timeout=15):
        """Until the BIOS shows its text screen: before that the adapter
        stands in a graphics mode of the size of TESSMORA's."""
        deadline = time.monotonic() + timeout
        while self.grab().size != TEXT_SCREEN:
            if time.monotonic() > deadline:
                raise DosBoxError(f"no text screen within {timeout} s of QEMU's start")

    def how_it_ended(self):
        return f" (QEMU's exit status {self.process.returncode}; see {self.log_path})"

    def stop(self):
        # Without a monitor (QEMU did not open it in time) QEMU is ended
        # all the same.
        if self.running() and self.monitor is not None:
            with contextlib.suppress(DosBoxError, OSError):
                self.monitor.command("quit")
        if self.process is not None:
            end_process(self.process)
        for monitor in (self.monitor, self.machine_monitor):
            if monitor is not None:
                monitor.close()
        shutil.rmtree(self.socket_folder, ignore_errors=True)

    # --- input -------------------------------------------------------------

    def give(self, line):
        """An input for the machine, given to the machine that has ended in
        the meantime as to a PC switched off: for nothing."""
        try:
            self.monitor.checked(line)
        except DosBoxError:
            # The monitor closes a moment before QEMU has ended.
            try:
                self.process.wait(timeout=ENDING_TIMEOUT)
            except subprocess.TimeoutExpired:
                raise DosBoxError(f"QEMU took no {line!r} and still runs") from None

    def tap_key(self, name, hold):
        """sendkey taps a key: it holds it for the time given, then lets go."""
        self.give(f"sendkey {qemu_key(name)} {round(hold * 1000)}")
        time.sleep(hold)

    def set_key(self, name, pressed):
        """Through the machine monitor: the human one only taps keys."""
        keys = key_names.chord(name)
        events = [{"type": "key", "data": {"down": pressed, "key": {"type": "qcode",
                                                                    "data": key.qemu}}}
                  for key in (keys if pressed else keys[::-1])]
        try:
            self.machine_monitor.execute("input-send-event", events=events)
        except DosBoxError:
            if self.running():
                raise

    def set_button(self, button, pressed):
        bit = BUTTONS[button]
        self.buttons = self.buttons | bit if pressed else self.buttons & ~bit
        self.give(f"mouse_button {self.buttons}")

    def move_mouse(self, dx, dy):
        """Counts of the PS/2 mouse, right and down."""
        self.give(f"mouse_move {dx} {dy}")

    # --- output ------------------------------------------------------------

    def grab(self):
        """The screen as it is now, as an image in memory. A screendump
        holds the machine up while it is taken: grabs one after the other
        keep apart, so that the machine runs between them."""
        time.sleep(max(0.0, self.last_grab + GRAB_INTERVAL - time.monotonic()))
        self.last_grab = time.monotonic()
        dump = self.folder / "screendump.ppm"
        self.monitor.checked(f"screendump {quoted(dump)}")
        with Image.open(dump) as image:
            return image.convert("RGB")
