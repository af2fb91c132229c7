"""DOSBox 0.74's messages, read as it writes them, kept in its log file, and
the frames they tell of.

DOSBox writes a capture of the screen when the frame in which it took its
capture key ends, and says so in a message: "Capturing Screenshot to ..."
or, where the captures folder cannot be made, "Can't open dir ... for
capturing Screenshot". Either line marks the end of an emulated frame,
counted in DOSBox's own time however slowly the host runs it.

The messages come through a pipe, which a file size limit of the process
(a full disk's) does not cut short as it would a log file DOSBox wrote
itself, and line by line (stdbuf), so that each line comes as DOSBox
writes it.
"""

import threading

CAPTURE_MESSAGE = b"Screenshot"


def logged_command(command):
    """The command with its output line-buffered."""
    return ["stdbuf", "-oL", *command]


class DosBoxLog:
    """Copies the output of a process started with stdout=PIPE into the
    file at path, counting the capture messages."""

    def __init__(self, process, path):
        self.path = path
        self.captures = 0
        self.changed = threading.Condition()
        self.reader = threading.Thread(target=self.read, args=(process.stdout,), daemon=True)
        self.reader.start()

    def read(self, output):
        with open(self.path, "wb") as log:
            for line in output:
                log.write(line)
                log.flush()
                if CAPTURE_MESSAGE in line:
                    with self.changed:
                        self.captures += 1
                        self.changed.notify_all()
        output.close()

    def wait_for_capture(self, seen, timeout):
        """Whether a capture message after the first seen ones came within
        timeout seconds."""
        with self.changed:
            return self.changed.wait_for(lambda: self.captures > seen, timeout)

    def text(self):
        """The log as it stands once the process has ended."""
        self.reader.join()
        return self.path.read_text(errors="replace")
