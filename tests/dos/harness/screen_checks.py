"""Assertions on a decoded screen. A failing one shows the whole screen
with the expected text printed under the row it was looked for in."""

from .screen_text import printable


def render(text):
    return "".join(printable(code) for code in text)


class ScreenMismatch(AssertionError):
    pass


def mismatch(screen, row, column, expected, why):
    lines = str(screen).splitlines()
    marker = f"{'>':>2} |{' ' * (column - 1)}{render(expected)}   <- expected"
    lines.insert(row, marker)
    return ScreenMismatch(f"row {row}, column {column}: {why}\n" + "\n".join(lines))


def expect_text(screen, row, column, expected, colour=None):
    """The bytes stand at (row, column); with a colour, every non-blank
    cell of them is drawn in it."""
    found = screen.text(row, column, len(expected))
    if found != expected:
        raise mismatch(screen, row, column, expected, f"found {render(found)!r}")
    if colour is not None:
        colours = screen.colours(row, column, len(expected))
        if colours - {colour}:
            raise mismatch(screen, row, column, expected,
                           f"colours {sorted(colours)}, expected {colour}")


def expect_lines(screen, top_row, column, lines, colour=None):
    for row, line in enumerate(lines, start=top_row):
        expect_text(screen, row, column, line, colour)


def expect_blank(screen, row, column, length):
    expect_text(screen, row, column, b" " * length)
