"""QEMU's monitors on Unix sockets, one command at a time: the human
monitor (HMP), its answer read up to the next prompt, and the machine
protocol (QMP), for the inputs the human monitor has no command for."""

import json
import socket
import time

from .emulator_session import DosBoxError

PROMPT = b"(qemu) "
ANSWER_TIMEOUT = 30


def quoted(path):
    """A path as one argument of a command, whatever blanks it holds."""
    return '"' + str(path).replace("\\", "\\\\").replace('"', '\\"') + '"'


def connect(path, process, timeout):
    """A socket connected once QEMU has made it; fails when QEMU ends
    before that."""
    deadline = time.monotonic() + timeout
    connection = socket.socket(socket.AF_UNIX)
    connection.settimeout(ANSWER_TIMEOUT)
    while True:
        try:
            connection.connect(str(path))
            return connection
        except (FileNotFoundError, ConnectionRefusedError):
            if process.poll() is not None:
                connection.close()
                raise DosBoxError(f"QEMU ended before its monitor opened ({path})") from None
            if time.monotonic() > deadline:
                connection.close()
                raise DosBoxError(f"QEMU's monitor did not open within {timeout} s") from None
            time.sleep(0.01)


class Monitor:
    def __init__(self, path, process, timeout=15):
        self.socket = connect(path, process, timeout)
        self.read_answer("start")

    def read_answer(self, command):
        answer = b""
        while not answer.endswith(PROMPT):
            try:
                data = self.socket.recv(4096)
            except socket.timeout:
                raise DosBoxError(f"QEMU's monitor gave no answer to {command!r}") from None
            except OSError as error:
                raise DosBoxError(f"QEMU's monitor closed on {command!r}: {error}") from None
            if not data:
                raise DosBoxError(f"QEMU's monitor closed on {command!r}")
            answer += data
        return answer

    def command(self, line):
        """The text QEMU answered, without the echo of the line (the
        monitor echoes it with terminal controls) and the prompt."""
        try:
            self.socket.sendall(line.encode() + b"\n")
        except OSError as error:
            raise DosBoxError(f"QEMU's monitor took no {line!r}: {error}") from None
        answer = self.read_answer(line)
        _, _, text = answer[:-len(PROMPT)].partition(b"\r\n")
        return text.decode(errors="replace").strip()

    def checked(self, line):
        """A command that answers nothing when it works."""
        text = self.command(line)
        if text:
            raise DosBoxError(f"QEMU's monitor, {line!r}: {text}")

    def close(self):
        self.socket.close()


class MachineMonitor:
    """QMP: JSON lines; the greeting, then capabilities negotiated, then a
    command's answer, with the events QEMU sends meanwhile passed over."""

    def __init__(self, path, process, timeout=15):
        self.socket = connect(path, process, timeout)
        self.lines = self.socket.makefile("rb")
        self.read("the greeting")
        self.execute("qmp_capabilities")

    def read(self, what):
        try:
            line = self.lines.readline()
        except (socket.timeout, OSError) as error:
            raise DosBoxError(f"QEMU's machine monitor gave no {what}: {error}") from None
        if not line:
            raise DosBoxError(f"QEMU's machine monitor closed before {what}")
        return json.loads(line)

    def execute(self, command, **arguments):
        message = {"execute": command, **({"arguments": arguments} if arguments else {})}
        try:
            self.socket.sendall(json.dumps(message).encode() + b"\n")
        except OSError as error:
            raise DosBoxError(f"QEMU's machine monitor took no {command}: {error}") from None
        while True:
            answer = self.read(f"answer to {command}")
            if "error" in answer:
                raise DosBoxError(f"QEMU's machine monitor, {command}: {answer['error']}")
            if "return" in answer:
                return answer["return"]

    def close(self):
        self.lines.close()
        self.socket.close()
