"""Fixtures of the end-to-end scenarios: the DOS build, the BIOS font of
the emulated machine and DOSBox sessions that report the decoded screen
when a scenario fails."""

import os
from pathlib import Path

import pytest
from dosbox_session import DosBoxSession, dump_font, older_machine_decoders

REPOSITORY = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("TESSMORA_BUILD", REPOSITORY / "build")).resolve()
DOS_BUILD = BUILD / "dos"
E2E = BUILD / "e2e"
MACHINE = "vgaonly"


@pytest.fixture(scope="session")
def dos_build():
    for program in ("TESSMORA.COM", "FRUXOLIN.EXE", "FONTDUMP.COM"):
        if not (DOS_BUILD / program).is_file():
            pytest.fail(f"{DOS_BUILD / program} is missing: build it with make dos")
    return DOS_BUILD


@pytest.fixture(scope="session")
def decoders(dos_build, tmp_path_factory):
    """Decoders by machine type, from fonts dumped once under the machine
    type the scenarios use: the older types draw the same BIOS glyphs."""
    folder = tmp_path_factory.mktemp("font")
    decoders = {MACHINE: dump_font(dos_build, folder, MACHINE)}
    decoders.update(older_machine_decoders(folder))
    return decoders


@pytest.fixture(scope="session")
def decoder(decoders):
    return decoders[MACHINE]


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    setattr(item, f"report_{report.when}", report)


@pytest.fixture
def dosbox(request, dos_build, decoders):
    """Starts a session: dosbox(commands, files=..., machine=...)."""
    sessions = []

    def start(commands, **options):
        options.setdefault("machine", MACHINE)
        decoder = decoders.get(options["machine"], decoders[MACHINE])
        folder = E2E / request.node.name
        if sessions:
            folder = folder.with_name(f"{folder.name}-{len(sessions) + 1}")
        session = DosBoxSession(folder, dos_build, decoder, commands, **options)
        sessions.append(session)
        return session

    yield start
    failed = getattr(request.node, "report_call", None)
    for session in sessions:
        if failed is not None and failed.failed:
            if session.running():
                session.screen()
            if session.last_screen is not None:
                print(f"\nScreen of {session.folder.name} when the scenario failed:")
                print(session.last_screen)
        session.close()
