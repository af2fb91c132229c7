"""The xdotool commands that scenarios give DOSBox's window, done on an
engine driven otherwise: key (with --repeat and --delay), mousemove,
mousedown, mouseup, click and sleep, one or a chain of them as in one
xdotool run. The session does each step: key(name), move_pointer(x, y)
to a host pointer position, button(number, pressed) and press(hold,
number)."""

import time

from emulator_session import DosBoxError

# xdotool's pause between the keys of one "key" command.
KEY_DELAY = 0.012
COMMANDS = {"key", "mousemove", "mousedown", "mouseup", "click", "sleep"}
# xdotool options that take a value; the others are flags.
VALUE_OPTIONS = {"--repeat", "--delay", "--window", "--screen"}


def run(session, words):
    for command, arguments in chain(words):
        run_command(session, command, arguments)


def run_command(session, command, arguments):
    options, values = split_options(arguments)
    if command == "sleep" and len(values) == 1:
        time.sleep(float(values[0]))
    elif command == "key":
        delay = int(options.get("--delay", KEY_DELAY * 1000)) / 1000
        for _ in range(int(options.get("--repeat", 1))):
            for name in values:
                session.key(name)
                time.sleep(delay)
    elif command == "mousemove" and len(values) == 2:
        session.move_pointer(*(int(value) for value in values))
    elif command in ("mousedown", "mouseup") and len(values) == 1:
        session.button(int(values[0]), command == "mousedown")
    elif command == "click" and len(values) == 1:
        for _ in range(int(options.get("--repeat", 1))):
            session.press(KEY_DELAY, int(values[0]))
    else:
        raise DosBoxError(f"xdotool {command} {' '.join(arguments)}: not done on {session.engine}")


def chain(words):
    """An xdotool command line as its commands, each with its arguments: a
    command's arguments end where the next command's name stands."""
    commands = []
    for word in words:
        if word in COMMANDS or not commands:
            commands.append((word, []))
        else:
            commands[-1][1].append(word)
    return commands


def split_options(arguments):
    options, values = {}, []
    arguments = iter(arguments)
    for argument in arguments:
        if argument in VALUE_OPTIONS:
            options[argument] = next(arguments)
        elif argument.startswith("--"):
            options[argument] = True
        else:
            values.append(argument)
    return options, values
