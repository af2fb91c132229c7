"""Builds the archives a player copies onto a DOS PC, from a DOS build:

    build_archives.py DOS_BUILD_FOLDER OUTPUT_FOLDER

tessmora-VERSION.zip holds the programs, the texts to read on the DOS
screen, the short description for archive listings and a DOSBox set-up;
tessmora-VERSION-fdpkg.zip is the FreeDOS package: its description in
APPINFO, the programs and texts in the games folder, the source archive
of the commit checked out in SOURCE. Prints each archive's SHA-256 and
path, as sha256sum does, so that a player can check a copy.

The texts are kept here in UTF-8 and leave as DOS reads them: code page
437, CR LF line ends, lines short enough for TYPE and MORE on an 80-column
screen. The archives are the same bytes from the same build and commit:
every entry carries the commit's time and the same attributes, in a fixed
order.
"""

import datetime
import hashlib
import re
import subprocess
import sys
import zipfile
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[1]
TEXTS = Path(__file__).resolve().parent
VERSION_HEADER = REPOSITORY / "launcher" / "version.h"
PROGRAMS = ("TESSMORA.COM", "FRUXOLIN.EXE")
# The widest line of a text, short of the 80 columns where a DOS screen
# wraps; the archive listings' convention for a description.
DOCUMENT_WIDTH = 78
DESCRIPTION_WIDTH, DESCRIPTION_LINES = 45, 10
# The texts to read, by their names in the archives and here.
DOCUMENTS = {"LIESMICH.TXT": "liesmich.txt", "README.TXT": "readme.txt"}
DESCRIPTION = "FILE_ID.DIZ"
DOSBOX_SET_UP = "DOSBOX.CONF"
PACKAGE = "TESSMORA"
PACKAGE_DESCRIPTION = f"APPINFO/{PACKAGE}.LSM"
PACKAGE_GAME_FOLDER = f"GAMES/{PACKAGE}"
PACKAGE_SOURCES = f"SOURCE/{PACKAGE}/SOURCES.ZIP"
# DOS's attribute bits, the only ones a DOS unzipper sets.
ARCHIVE_ATTRIBUTE, FOLDER_ATTRIBUTE = 0x20, 0x10
MS_DOS = 0
# The oldest time a zip entry can carry.
DOS_EPOCH = datetime.datetime(1980, 1, 1, tzinfo=datetime.timezone.utc)


class ReleaseError(Exception):
    pass


def version():
    """The release's number, from the one line that sets it."""
    found = re.search(r'^#define TESSMORA_VERSION "([^"]+)"$', VERSION_HEADER.read_text(),
                      re.MULTILINE)
    if found is None:
        raise ReleaseError(f"{VERSION_HEADER} sets no TESSMORA_VERSION")
    return found.group(1)


def git(*arguments):
    done = subprocess.run(["git", "-C", str(REPOSITORY), *arguments], capture_output=True)
    if done.returncode != 0:
        raise ReleaseError(f"git {' '.join(arguments)}: "
                           f"{done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def commit_time():
    """When the commit checked out was made, in UTC: the time of every
    entry and the LSM's date."""
    seconds = int(git("log", "-1", "--format=%ct", "HEAD"))
    return max(DOS_EPOCH, datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc))


def dos_text(name, text, width):
    """The text as DOS's TYPE shows it: code page 437, CR LF; refuses a
    character code page 437 lacks, a control character (a tab is shown
    differently by each viewer, Ctrl+Z ends TYPE) and a line wider than
    width."""
    lines = text.removesuffix("\n").split("\n")
    for number, line in enumerate(lines, 1):
        where = f"{name}, line {number}"
        if len(line) > width:
            raise ReleaseError(f"{where}: {len(line)} characters, more than {width}")
        if any(ord(character) < 0x20 for character in line):
            raise ReleaseError(f"{where}: a control character")
        try:
            line.encode("cp437")
        except UnicodeEncodeError as error:
            raise ReleaseError(f"{where}: {line[error.start]!r} is not in code page 437") \
                from None
    return "".join(line + "\r\n" for line in lines).encode("cp437")


def filled_in(source, values):
    text = (TEXTS / source).read_text(encoding="utf-8")
    for key, value in values.items():
        text = text.replace(f"@{key}@", value)
    left = re.search(r"@[A-Z]+@", text)
    if left is not None:
        raise ReleaseError(f"{source}: nothing fills in {left.group()}")
    return text


def texts(values):
    """The texts of both archives by their names there, in DOS's form."""
    made = {name: dos_text(name, filled_in(source, values), DOCUMENT_WIDTH)
            for name, source in DOCUMENTS.items()}
    description = filled_in("file_id.diz", values)
    if description.count("\n") > DESCRIPTION_LINES:
        raise ReleaseError(f"{DESCRIPTION}: more than {DESCRIPTION_LINES} lines")
    made[DESCRIPTION] = dos_text(DESCRIPTION, description, DESCRIPTION_WIDTH)
    made[DOSBOX_SET_UP] = dos_text(DOSBOX_SET_UP, filled_in("dosbox.conf", values),
                                   DOCUMENT_WIDTH)
    made[PACKAGE_DESCRIPTION] = dos_text(PACKAGE_DESCRIPTION, filled_in("tessmora.lsm", values),
                                         DOCUMENT_WIDTH)
    return made


def write_zip(path, entries, made):
    """entries: (name, bytes) in order, a name ending in / a folder (its
    bytes None)."""
    stamp = made.timetuple()[:6]
    with zipfile.ZipFile(path, "w") as archive:
        for name, data in entries:
            entry = zipfile.ZipInfo(name, stamp)
            entry.create_system = MS_DOS
            if data is None:
                entry.external_attr = FOLDER_ATTRIBUTE
                archive.writestr(entry, b"", zipfile.ZIP_STORED)
            else:
                entry.external_attr = ARCHIVE_ATTRIBUTE
                archive.writestr(entry, data, zipfile.ZIP_DEFLATED, compresslevel=9)


def with_folders(files):
    """The files (name, bytes) after an entry for each folder they lie in,
    as DOS's unzippers expect it."""
    entries, folders = [], set()
    for name, data in files:
        parts = name.split("/")[:-1]
        for depth in range(1, len(parts) + 1):
            folder = "/".join(parts[:depth]) + "/"
            if folder not in folders:
                folders.add(folder)
                entries.append((folder, None))
        entries.append((name, data))
    return entries


def build(dos_build, output):
    number = version()
    made = commit_time()
    programs = {}
    for name in PROGRAMS:
        program = Path(dos_build) / name
        if not program.is_file():
            raise ReleaseError(f"{program} is missing: build it with make dos")
        programs[name] = program.read_bytes()
    made_texts = texts({"VERSION": number, "DATE": made.date().isoformat()})
    sources = git("archive", "--format=zip", f"--prefix=tessmora-{number}/", "HEAD")

    files = {**programs, **made_texts}
    # What both bring, in this order; DOSBox's set-up only the player's.
    shared = [*PROGRAMS, *DOCUMENTS, DESCRIPTION]
    player = [(name, files[name]) for name in [*shared, DOSBOX_SET_UP]]
    package = with_folders([
        (PACKAGE_DESCRIPTION, files[PACKAGE_DESCRIPTION]),
        *((f"{PACKAGE_GAME_FOLDER}/{name}", files[name]) for name in shared),
        (PACKAGE_SOURCES, sources),
    ])

    output = Path(output)
    output.mkdir(parents=True, exist_ok=True)
    archives = [output / f"tessmora-{number}.zip", output / f"tessmora-{number}-fdpkg.zip"]
    for path, entries in zip(archives, (player, package)):
        write_zip(path, entries, made)
    return archives


def main(arguments):
    if len(arguments) != 2:
        print("usage: build_archives.py DOS_BUILD_FOLDER OUTPUT_FOLDER", file=sys.stderr)
        return 2
    try:
        archives = build(*arguments)
    except ReleaseError as error:
        print(f"build_archives.py: {error}", file=sys.stderr)
        return 1
    for path in archives:
        print(f"{hashlib.sha256(path.read_bytes()).hexdigest()}  {path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
