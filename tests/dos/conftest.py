"""Fixtures of the end-to-end scenarios: the DOS build, the BIOS font of
the emulated machine and sessions that report the decoded screen when a
scenario fails.

Every scenario that uses the dosbox fixture runs on each engine (--engine
picks some). One that needs what only some engines give is marked
@pytest.mark.only_on("dosbox", reason="..."), and skipped on the others
with the reason; a case of a parametrized scenario is marked so through
pytest.param(..., marks=...). An engine that cannot run here (FreeDOS
without its files) is skipped, saying why."""

import functools
import os
from pathlib import Path

import pytest
from harness.engines import ENGINES
from harness.screen_text import machine_decoders

REPOSITORY = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("TESSMORA_BUILD", REPOSITORY / "build")).resolve()
DOS_BUILD = BUILD / "dos"
E2E = BUILD / "e2e"
MACHINE = "vgaonly"


def pytest_addoption(parser):
    parser.addoption("--engine", action="append", choices=sorted(ENGINES),
                     help="run the scenarios on this engine (repeatable; all by default)")


def pytest_configure(config):
    config.addinivalue_line(
        "markers", "only_on(*engines, reason): the scenario runs on these engines only")


def pytest_generate_tests(metafunc):
    if "engine" not in metafunc.fixturenames:
        return
    engines = []
    for engine in metafunc.config.getoption("engine") or ENGINES:
        missing = ENGINES[engine].missing()
        if missing is not None:
            skip = pytest.mark.skip(reason=f"{engine} cannot run: {missing}")
            engines.append(pytest.param(engine, marks=skip))
        else:
            engines.append(engine)
    metafunc.parametrize("engine", engines)


def pytest_collection_modifyitems(items):
    """Skips a scenario, or one of its cases (pytest.param(...,
    marks=only_on(...))), on the engines it is not for."""
    for item in items:
        callspec = getattr(item, "callspec", None)
        if callspec is None or "engine" not in callspec.params:
            continue
        engine = callspec.params["engine"]
        for only_on in item.iter_markers("only_on"):
            if not only_on.kwargs.get("reason"):
                raise pytest.UsageError(f"{item.name}: only_on needs a reason")
            if not set(only_on.args) <= set(ENGINES):
                raise pytest.UsageError(f"{item.name}: only_on takes {sorted(ENGINES)}")
            if engine not in only_on.args:
                item.add_marker(pytest.mark.skip(
                    reason=f"not on {engine}: {only_on.kwargs['reason']}"))
                break


@pytest.fixture(scope="session")
def dos_build():
    for program in ("TESSMORA.COM", "FRUXOLIN.EXE", "FONTDUMP.COM"):
        if not (DOS_BUILD / program).is_file():
            pytest.fail(f"{DOS_BUILD / program} is missing: build it with make dos")
    return DOS_BUILD


@pytest.fixture(scope="session")
def engine_decoders(dos_build, tmp_path_factory):
    """Decoders by machine type of an engine, from fonts dumped once on it
    under the machine type the scenarios use."""
    @functools.cache
    def decoders(engine):
        folder = tmp_path_factory.mktemp(f"font-{engine}")
        ENGINES[engine].dump_font(dos_build, folder, MACHINE)
        return machine_decoders(folder, MACHINE)

    return decoders


@pytest.fixture
def decoders(engine, engine_decoders):
    return engine_decoders(engine)


@pytest.fixture
def decoder(decoders):
    return decoders[MACHINE]


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    setattr(item, f"report_{report.when}", report)


@pytest.fixture
def dosbox(request, engine, dos_build, decoders):
    """Starts a session on the scenario's engine: dosbox(commands,
    files=..., folders=..., machine=..., cycles=..., read_only=...,
    file_size_limit=...)."""
    sessions = []

    def start(commands, **options):
        options.setdefault("machine", MACHINE)
        decoder = decoders.get(options["machine"], decoders[MACHINE])
        folder = E2E / request.node.name
        if sessions:
            folder = folder.with_name(f"{folder.name}-{len(sessions) + 1}")
        session = ENGINES[engine](folder, dos_build, decoder, commands, **options)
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
            for line in session.starved_inputs():
                print(f"{session.folder.name}: {line}")
        session.close()
