"""FAT file systems in image files, as QEMU's machine uses them: files in
and out through mtools, the check by fsck.fat, and a view of a
folder that answers the calls scenarios make on a host folder (folder /
name, read_bytes(), write_bytes(), exists(), is_dir(), iterdir()).
"""

import contextlib
import os
import struct
import subprocess
from pathlib import Path, PurePosixPath

from .emulator_session import DosBoxError

# Debian keeps the file system tools where a user's PATH may not look.
TOOL_PATH = os.pathsep.join([os.environ.get("PATH", ""), "/usr/sbin", "/sbin"])
# mtools reads its configuration from /etc and the home folder: none of
# it applies to an image named on the command line.
TOOL_ENVIRONMENT = dict(os.environ, PATH=TOOL_PATH, MTOOLSRC=os.devnull, MTOOLS_SKIP_CHECK="1")

SECTOR = 512
# A hard disk of 32 cylinders of 16 heads and 63 sectors, the geometry
# QEMU gives a disk of this size, with one FAT16 partition from the second
# track on: 16,515,072 bytes.
HARD_DISK_CYLINDERS, HARD_DISK_HEADS, TRACK_SECTORS = 32, 16, 63
HARD_DISK_SECTORS = HARD_DISK_CYLINDERS * HARD_DISK_HEADS * TRACK_SECTORS
PARTITION_START = TRACK_SECTORS
FAT16_UNDER_32_MB = 0x04
# The boot sector's extended parameters: a signature, then the serial.
EXTENDED_BOOT_SIGNATURE_AT = 38
EXTENDED_BOOT_SIGNATURE = b"\x29"


def run_tool(*command, data=None):
    done = subprocess.run(command, input=data, capture_output=True, env=TOOL_ENVIRONMENT)
    if done.returncode != 0:
        raise DosBoxError(f"{' '.join(map(str, command))}: "
                          f"{done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def chs(sector):
    """A sector's cylinder, head and sector as a partition entry packs them."""
    cylinder, rest = divmod(sector, HARD_DISK_HEADS * TRACK_SECTORS)
    head, track_sector = divmod(rest, TRACK_SECTORS)
    return bytes([head, (track_sector + 1) | (cylinder >> 8) << 6, cylinder & 0xFF])


def make_hard_disk(path, label):
    """An empty hard disk image with one FAT16 partition; returns the
    partition's file system."""
    sectors = HARD_DISK_SECTORS - PARTITION_START
    entry = (b"\x00" + chs(PARTITION_START) + bytes([FAT16_UNDER_32_MB])
             + chs(HARD_DISK_SECTORS - 1) + struct.pack("<II", PARTITION_START, sectors))
    master_boot_record = bytearray(SECTOR)
    master_boot_record[446:446 + len(entry)] = entry
    master_boot_record[510:] = b"\x55\xaa"
    with open(path, "wb") as image:
        image.write(master_boot_record)
        image.truncate(HARD_DISK_SECTORS * SECTOR)
    run_tool("mkfs.fat", "-F", "16", "-n", label, "--offset", str(PARTITION_START),
             "-h", str(PARTITION_START), "-g", f"{HARD_DISK_HEADS}/{TRACK_SECTORS}",
             str(path), str(sectors * SECTOR // 1024))
    return hard_disk(path)


def hard_disk(path):
    """The file system of a hard disk image that make_hard_disk made."""
    sectors = HARD_DISK_SECTORS - PARTITION_START
    return FatImage(path, PARTITION_START * SECTOR, sectors * SECTOR)


class FatImage:
    """A FAT file system at an offset of an image file (0 for a floppy)."""

    def __init__(self, path, offset=0, size=None):
        self.path = Path(path)
        self.offset = offset
        self.size = size
        self.drive = f"{self.path}@@{offset}" if offset else str(self.path)

    @staticmethod
    def dos_name(path):
        return "::/" + str(PurePosixPath(path)).lstrip("/.")

    def mtools(self, program, *arguments, data=None):
        return run_tool(program, "-i", self.drive, *arguments, data=data)

    def read(self, path):
        """The file's bytes; FileNotFoundError, as from a host file, where
        the folder has no entry of its name."""
        try:
            return self.mtools("mcopy", self.dos_name(path), "-")
        except DosBoxError as error:
            if str(error).endswith(f'File "{self.dos_name(path)}" not found'):
                raise FileNotFoundError(f"{path} is not on {self.path}") from None
            raise

    def write(self, path, data):
        self.mtools("mcopy", "-D", "o", "-", self.dos_name(path), data=data)

    def put(self, folder, sources):
        """Host files, and folders with all they hold, into the folder, in
        one run."""
        if sources:
            self.mtools("mcopy", "-s", "-D", "o", *map(str, sources),
                        self.dos_name(folder).rstrip("/") + "/")

    def make_folder(self, path):
        self.mtools("mmd", self.dos_name(path))

    def set_attribute(self, path, attribute):
        """"+r", "-r", "+h"... as DOS's ATTRIB takes them."""
        self.mtools("mattrib", attribute, self.dos_name(path))

    def entries(self, folder):
        """(name, is a folder) of the folder's entries, hidden ones too."""
        listing = self.mtools("mdir", "-b", "-a", self.dos_name(folder)).decode("cp437")
        entries = []
        for line in listing.splitlines():
            is_folder = line.endswith("/")
            name = PurePosixPath(line.rstrip("/")).name
            if name:
                entries.append((name, is_folder))
        return entries

    def change_serial_number(self):
        """A new volume serial number: DOS takes a disk with another one for
        another disk and reads its directories and FAT afresh."""
        with open(self.path, "r+b") as image:
            image.seek(self.offset + EXTENDED_BOOT_SIGNATURE_AT)
            if image.read(1) != EXTENDED_BOOT_SIGNATURE:
                raise DosBoxError(f"{self.path}: its boot sector holds no serial number")
            serial, = struct.unpack("<I", image.read(4))
            image.seek(-4, os.SEEK_CUR)
            image.write(struct.pack("<I", (serial + 1) & 0xFFFFFFFF))

    def findings(self):
        """What fsck.fat -n finds wrong with the file system, a line each."""
        target = self.path
        if self.offset:
            # fsck.fat takes no offset: the partition goes to a file of its own.
            target = self.path.with_name(self.path.name + ".partition")
            with open(self.path, "rb") as image, open(target, "wb") as partition:
                image.seek(self.offset)
                partition.write(image.read(self.size))
        done = subprocess.run(["fsck.fat", "-n", str(target)], capture_output=True, text=True,
                              env=TOOL_ENVIRONMENT)
        if target != self.path:
            target.unlink()
        if done.returncode not in (0, 1):
            raise DosBoxError(f"fsck.fat -n {target}: {done.stderr.strip()}")
        # Its version first, and a summary of the files and clusters last.
        return [line.strip() for line in done.stdout.splitlines()[1:]
                if line.strip() and line.strip() != "Leaving filesystem unchanged."
                and not line.startswith(f"{target}: ")]


class ImageFolder:
    """A folder of a FAT image as a scenario sees a host folder. Every
    change made from outside is made within changing(), a context in
    which the machine can be told its disk has changed."""

    def __init__(self, image, folder, changing=contextlib.nullcontext):
        self.image = image
        self.folder = PurePosixPath(folder)
        self.changing = changing

    def __truediv__(self, name):
        return ImageFile(self, self.folder / name)

    def iterdir(self):
        return [self / name for name, _ in self.image.entries(self.folder)]


class ImageFile:
    def __init__(self, folder, path):
        self.folder = folder
        self.path = path
        self.name = path.name
        self.suffix = path.suffix

    def __truediv__(self, name):
        return ImageFile(self.folder, self.path / name)

    def entry(self):
        for name, is_folder in self.folder.image.entries(self.path.parent):
            if name.upper() == self.name.upper():
                return is_folder
        return None

    def exists(self):
        return self.entry() is not None

    def is_dir(self):
        return self.entry() is True

    def read_bytes(self):
        return self.folder.image.read(self.path)

    def read_text(self):
        return self.read_bytes().decode("cp437")

    def write_bytes(self, data):
        with self.folder.changing():
            self.folder.image.write(self.path, data)
