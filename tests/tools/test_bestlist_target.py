"""make bestlist builds the host tool alone, plain, and asks for no package
beyond a C++ compiler, CMake and make: the packages are looked up and
installed through stand-ins that note what they were asked for."""

import subprocess

import pytest

from stand_ins import REPOSITORY, plain_environment, stand_ins

# dpkg-query -W -f=... PACKAGE: its answer for every package, and a note of which it was asked.
INSTALLED = 'echo "$3" >>"$NOTES/asked"; echo "install ok installed"'
MISSING = 'echo "$3" >>"$NOTES/asked"'
NOTED = 'echo "$(basename "$0") $*" >>"$NOTES/run"'


def noted_run(tmp_path, dpkg_query, command):
    notes = tmp_path / "notes"
    notes.mkdir()
    path = stand_ins(tmp_path / "bin", {"dpkg-query": dpkg_query, "apt-get": NOTED,
                                        "npm": NOTED, "sudo": 'exec env "$@"'})
    run = subprocess.run(command, cwd=REPOSITORY, capture_output=True, text=True,
                         env=plain_environment(PATH=path, NOTES=str(notes)))
    assert run.returncode == 0, run.stdout + run.stderr
    lines = {name: (notes / name).read_text().splitlines() if (notes / name).exists() else []
             for name in ("asked", "run")}
    return lines["asked"], lines["run"]


@pytest.mark.parametrize("task, packages", [
    ("bestlist", "cmake make g++"),
    ("play", "cmake make g++ g++-multilib binutils dosbox"),
])
def test_each_task_installs_only_its_own_packages(task, packages, tmp_path):
    asked, run = noted_run(tmp_path, MISSING, ["sh", "tools/ensure_packages.sh", task])
    assert asked == packages.split()
    assert run == ["apt-get update -q",
                   f"apt-get install -y -q --no-install-recommends {packages}"]


def test_make_bestlist_builds_the_tool_alone_without_the_test_toolchain(tmp_path):
    build = tmp_path / "build"
    asked, run = noted_run(tmp_path, INSTALLED, ["make", "--no-print-directory", "bestlist",
                                                 f"BUILD={build}", "JOBS=4"])
    assert (asked, run) == (["cmake", "make", "g++"], [])
    tool = build / "bestlist" / "tools" / "bestlist"
    listed = subprocess.run([str(tool), "show", "/dev/null"], capture_output=True, text=True)
    assert (listed.returncode, listed.stdout.splitlines()[:2]) == (
        0, ["Bestenliste FRUXOLIN", " 1. (frei)"])
    # Neither the tests nor the sanitizers of make host.
    assert not (build / "bestlist" / "tests").exists()
    linked = subprocess.run(["readelf", "-d", str(tool)], capture_output=True, text=True).stdout
    assert "libasan" not in linked and "libubsan" not in linked
