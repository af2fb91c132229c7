"""The archives a player copies onto a DOS PC, as make dist builds them
from the DOS build the scenarios run: the same bytes from two builds, the
files each holds, texts that DOS's TYPE and MORE show whole, and a game
played from each as a player starts it: the unpacked archive through its
own DOSBox set-up, the FreeDOS package from the folders its tools install
it into. Unpacked by Debian's unzip, as a player's unzipper would."""

import hashlib
import re
import subprocess
import sys
from pathlib import Path

import pytest

from harness.best_list_records import BLANK_RECORD, FILE_NAME, PLACES, check_new_record, now, split
from harness.launcher_screens import TITLE_COLUMN, TITLE_ROW
from harness.launcher_session import enter_first_place

REPOSITORY = Path(__file__).resolve().parents[3]
BUILDER = REPOSITORY / "release" / "build_archives.py"
PROGRAMS = ["TESSMORA.COM", "FRUXOLIN.EXE"]
DOCUMENTS = ["LIESMICH.TXT", "README.TXT"]
PLAYER_FILES = [*PROGRAMS, *DOCUMENTS, "FILE_ID.DIZ", "DOSBOX.CONF"]
GAME_FOLDER = "GAMES/TESSMORA"
PACKAGE_FILES = ["APPINFO/TESSMORA.LSM",
                 *(f"{GAME_FOLDER}/{name}" for name in [*PROGRAMS, *DOCUMENTS, "FILE_ID.DIZ"]),
                 "SOURCE/TESSMORA/SOURCES.ZIP"]
# Each text: the widest line and the most lines it may have.
TEXT_LIMITS = {
    "LIESMICH.TXT": (78, None),
    "README.TXT": (78, None),
    "DOSBOX.CONF": (78, None),
    "FILE_ID.DIZ": (45, 10),
}
LSM_FIELDS = ["Title", "Version", "Entered-date", "Description", "Keywords", "Author",
              "Maintained-by", "Primary-site", "Platforms", "Copying-policy"]
# What the texts explain, as TESSMORA shows it, in code page 437.
MESSAGES = [
    b"VGA-Karte wird ben\x94tigt !",  # o umlaut
    b"Die Katze hat wohl die Maus gefressen, oder?",
    b"Prozessor ab 80386 wird ben\x94tigt !",
    b"Program file not found",
    b"Program file not readable",
    b"Program file changed",
    b"Not enough memory",
    b"Disk full",
    b"Access denied",
    b"Drive not ready",
    b"Write protect error",
    b"General failure",
    b"Hit any key to return to system",
    b'Bad command or filename - "FRUXOLIN.EXE".',
    b"scanning RAM ...",
    b"Noch ein Spiel ?",
]
SCORE = b"001234"
NAME = b"Fritz"


def unzip(archive, folder):
    subprocess.run(["unzip", "-q", str(archive), "-d", str(folder)], check=True)
    return folder


def listing(archive):
    """The names of the archive's files, in their order, as unzip lists
    them (its folders left out)."""
    names = subprocess.run(["unzip", "-Z1", str(archive)], check=True, capture_output=True,
                           text=True).stdout.split()
    return [name for name in names if not name.endswith("/")]


@pytest.fixture(scope="module")
def builds(dos_build, tmp_path_factory):
    """Two builds of the archives one after the other: (the archives'
    paths, what the build printed) each."""
    made = []
    for run in (1, 2):
        output = tmp_path_factory.mktemp(f"dist{run}")
        printed = subprocess.run([sys.executable, str(BUILDER), str(dos_build), str(output)],
                                 check=True, capture_output=True, text=True).stdout
        made.append((sorted(output.iterdir()), printed))
    return made


@pytest.fixture(scope="module")
def archives(builds):
    """The archive for players and the FreeDOS package, and the version
    they are named by."""
    paths, _ = builds[0]
    player = next(path for path in paths if not path.name.endswith("-fdpkg.zip"))
    version = re.fullmatch(r"tessmora-(.+)\.zip", player.name).group(1)
    assert [path.name for path in paths] == sorted([f"tessmora-{version}.zip",
                                                    f"tessmora-{version}-fdpkg.zip"])
    return player, player.with_name(f"tessmora-{version}-fdpkg.zip"), version


@pytest.fixture(scope="module")
def unpacked(archives, tmp_path_factory):
    player, package, _ = archives
    return (unzip(player, tmp_path_factory.mktemp("player")),
            unzip(package, tmp_path_factory.mktemp("package")))


def test_two_builds_give_the_same_bytes_and_print_their_checksums(builds):
    (first, first_printed), (second, second_printed) = builds
    assert [path.read_bytes() for path in first] == [path.read_bytes() for path in second]
    for paths, printed in builds:
        assert sorted(printed.splitlines()) == sorted(
            f"{hashlib.sha256(path.read_bytes()).hexdigest()}  {path}" for path in paths)


def test_the_archives_hold_the_build_the_texts_and_the_source(archives, unpacked, dos_build):
    player, package, version = archives
    assert listing(player) == PLAYER_FILES
    assert listing(package) == PACKAGE_FILES
    # FreeDOS's packages keep to names of 8 and 3 capitals.
    for name in PACKAGE_FILES:
        for part in name.split("/"):
            assert re.fullmatch(r"[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?", part), name

    player_folder, package_folder = unpacked
    for name in PROGRAMS:
        assert (player_folder / name).read_bytes() == (dos_build / name).read_bytes(), name
    for name in [*PROGRAMS, *DOCUMENTS, "FILE_ID.DIZ"]:
        assert (package_folder / GAME_FOLDER / name).read_bytes() == \
            (player_folder / name).read_bytes(), name

    sources = package_folder / "SOURCE" / "TESSMORA" / "SOURCES.ZIP"
    subprocess.run(["unzip", "-tq", str(sources)], check=True, capture_output=True)
    header = "launcher/version.h"
    packed = subprocess.run(["unzip", "-p", str(sources), f"tessmora-{version}/{header}"],
                            check=True, capture_output=True).stdout
    assert packed == subprocess.run(["git", "-C", str(REPOSITORY), "show", f"HEAD:{header}"],
                                    check=True, capture_output=True).stdout


@pytest.mark.parametrize("name", TEXT_LIMITS)
def test_each_text_reads_whole_with_type_and_more(unpacked, name):
    width, most_lines = TEXT_LIMITS[name]
    text = (unpacked[0] / name).read_bytes()
    assert text.endswith(b"\r\n"), name
    lines = text[:-2].split(b"\r\n")
    assert most_lines is None or len(lines) <= most_lines, f"{name}: {len(lines)} lines"
    for number, line in enumerate(lines, 1):
        # No lone CR or LF, no tab, no Ctrl+Z (where TYPE stops).
        assert all(byte >= 0x20 for byte in line), f"{name}, line {number}: {line!r}"
        assert len(line) <= width, f"{name}, line {number}: {len(line)} columns"


def test_the_texts_name_the_messages_as_tessmora_shows_them(archives, unpacked):
    _, _, version = archives
    for name in DOCUMENTS:
        text = (unpacked[0] / name).read_bytes()
        assert text.startswith(b"TESSMORA " + version.encode() + b" - "), name
        missing = [message for message in MESSAGES if message not in text.replace(b"\r\n", b" ")]
        assert not missing, f"{name} does not name {missing}"
    # Umlauts in code page 437, not in UTF-8.
    assert b"f\x81r FRUXOLIN" in (unpacked[0] / "LIESMICH.TXT").read_bytes()  # u umlaut


def test_the_package_describes_itself(archives, unpacked):
    _, _, version = archives
    text = (unpacked[1] / "APPINFO" / "TESSMORA.LSM").read_bytes().decode("cp437")
    lines = text.split("\r\n")
    assert lines[0] == "Begin3" and lines[-2:] == ["End", ""], text
    fields = dict(re.findall(r"^([A-Za-z-]+): +(\S.*)$", "\n".join(lines), re.MULTILINE))
    assert [field for field in LSM_FIELDS if field not in fields] == [], text
    assert fields["Title"] == "TESSMORA"
    assert fields["Version"] == version
    assert re.fullmatch(r"\d{4}-\d{2}-\d{2}", fields["Entered-date"])


# How a player starts each archive, on the engine it is made for: the
# commands before the game (the demo game then leaves a given score at
# once), the session's options and the folder TESSMORA runs in.
STARTS = {
    "unpacked archive": dict(archive=0, commands=[], options=dict(set_up="DOSBOX.CONF"),
                             folder=""),
    # On the hard disk, as the package tools install it: with its sources
    # the package outgrows what a boot floppy has left.
    "installed package": dict(archive=1, commands=["TESSMORA.COM"],
                              options=dict(game_folder=GAME_FOLDER, drive="c"),
                              folder=GAME_FOLDER),
}


@pytest.mark.parametrize("start", [
    pytest.param("unpacked archive", marks=pytest.mark.only_on(
        "dosbox", reason="the archive's set-up is written for DOSBox 0.74")),
    pytest.param("installed package", marks=pytest.mark.only_on(
        "freedos", reason="FreeDOS's package")),
])
def test_a_game_played_from_the_archive_as_a_player_starts_it(dosbox, unpacked, archives, start):
    _, _, version = archives
    how = STARTS[start]
    installed = unpacked[how["archive"]]
    commands = ["set FRUXOLIN_SCORE=" + SCORE.decode(), *how["commands"]]
    session = dosbox(commands, installed=installed, **how["options"])
    started = now()
    screen, records = enter_first_place(session, NAME, [BLANK_RECORD] * PLACES)
    # The title line shows the version the archive is named by.
    title = b"TESSMORA V" + version.encode() + b" - "
    assert screen.text(TITLE_ROW, TITLE_COLUMN, len(title)) == title
    session.key("n")
    session.wait_for_exit()

    saved = (session.drive_c / FILE_NAME).read_bytes()
    check_new_record(split(saved)[0], NAME, SCORE, started, now())
    assert saved == b"".join(records)
    # TESSMORA ran in the folder it was unpacked or installed into.
    files = sorted(path.name for path in (installed / how["folder"]).iterdir())
    assert sorted(path.name for path in session.drive_c.iterdir()) == sorted([*files, FILE_NAME])
