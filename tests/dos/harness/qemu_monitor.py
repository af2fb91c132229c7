"""QEMU's human monitor (HMP) on a Unix socket: one command at a time,
its answer read up to the next prompt."""

import socket
import time

from .emulator_session import DosBoxError

PROMPT = b"(qemu) "
ANSWER_TIMEOUT = 30


def quoted(path):
    """A path as one argument of a command, whatever blanks it holds."""
    return '"' + str(path).replace("\\", "\\\\").replace('"', '\\"') + '"'


class Monitor:
    def __init__(self, path, process, timeout=15):
        """Connects once QEMU has made the socket; fails when QEMU ends
        before that."""
        deadline = time.monotonic() + timeout
        self.socket = socket.socket(socket.AF_UNIX)
        self.socket.settimeout(ANSWER_TIMEOUT)
        while True:
            try:
                self.socket.connect(str(path))
                break
            except (FileNotFoundError, ConnectionRefusedError):
                if process.poll() is not None:
                    raise DosBoxError(f"QEMU ended before its monitor opened ({path})") from None
                if time.monotonic() > deadline:
                    raise DosBoxError(f"QEMU's monitor did not open within {timeout} s") from None
                time.sleep(0.01)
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
