"""What TESSMORA draws, as code page 437 bytes: the letter panel, the
replay box, the list's texts and colours; and checks of a whole list."""

from best_list_records import RECORD
from screen_checks import expect_text

# Box glyphs are written with ASCII stand-ins so the pictures below look
# like the screen.
BOX_GLYPHS = {
    "{": 0xC9,  # double down and right
    "}": 0xBB,  # double down and left
    "[": 0xC8,  # double up and right
    "]": 0xBC,  # double up and left
    "=": 0xCD,  # double horizontal
    "!": 0xBA,  # double vertical
    "^": 0xD1,  # down single and horizontal double
    "_": 0xCF,  # up single and horizontal double
    ">": 0xC7,  # vertical double and right single
    "<": 0xB6,  # vertical double and left single
    "(": 0xDA,  # down and right
    ")": 0xBF,  # down and left
    "@": 0xC0,  # up and right
    "$": 0xD9,  # up and left
    "~": 0xC4,  # horizontal
    "|": 0xB3,  # vertical
    "+": 0xC5,  # vertical and horizontal
    ";": 0xC2,  # down and horizontal
    "`": 0xC1,  # up and horizontal
}


def picture(stand_ins):
    """Other characters stand for themselves, by their code."""
    return bytes(BOX_GLYPHS.get(c, ord(c)) for c in stand_ins)


PANEL_TOP_ROW, PANEL_COLUMN = 3, 5
BORDER = picture("{" + "===^" * 16 + "===}")
SEPARATOR = picture(">" + "~~~+" * 16 + "~~~<")
PANEL = [
    BORDER,
    picture("! A | B | C | D | E | F | G | H | I | J | K | L | M | N | O | P | Q !"),
    SEPARATOR,
    # A, O, U umlaut
    picture("! R | S | T | U | V | W | X | Y | Z | \x8e | \x99 | \x9a | . | , | - | / | * !"),
    SEPARATOR,
    picture("! a | b | c | d | e | f | g | h | i | j | k | l | m | n | o | p | q !"),
    picture(">" + "~~~+" * 13 + "~~~`~~~+~~~`~~~<"),
    # a, o, u umlaut
    picture("! r | s | t | u | v | w | x | y | z | \x84 | \x94 | \x81 |   |  Del  |  O.K. !"),
    picture("[" + "===_" * 13 + "=======_=======]"),
]


def panel_cell(code):
    """(row, column) of a character's cell on the letter panel."""
    for row, line in enumerate(PANEL, start=PANEL_TOP_ROW):
        column = line.find(b" " + bytes([code]) + b" ")
        if column >= 0 and code != 0x20:
            return row, PANEL_COLUMN + column + 1
    raise ValueError(f"{code:#04x} is not on the letter panel")


REPLAY_TOP_ROW = 19
REPLAY_BOX = [
    picture("{================================}"),
    picture("!                  (~~~~;~~~~~~) !"),
    picture("! Noch ein Spiel ? | Ja | Nein | !"),
    picture("!                  @~~~~`~~~~~~$ !"),
    picture("[================================]"),
]

NAME_ROW = 23
NAME_LABEL = b"Name: "
NAME_COLUMN = 7
SHOWN_NAME = 20

HEADING = b"Bestenliste FRUXOLIN"
HEADING_ROW, HEADING_COLUMN = 5, 30
LIST_COLUMN = 18
TITLE_LINE = b"TESSMORA V1.0 - Startprogramm und Bestenliste f\x81r FRUXOLIN"  # u umlaut
TITLE_ROW, TITLE_COLUMN = 25, 11
INDICATOR = b"scanning RAM ..."
INDICATOR_ROW, INDICATOR_COLUMN = 25, 60
NOT_RANKED_ROW, NOT_RANKED_COLUMN = 18, 22

BLACK, LIGHT_GREY, LIGHT_CYAN, LIGHT_MAGENTA, YELLOW = 0, 7, 11, 13, 14


def list_row(place):
    return 6 + place


def list_line(place, record):
    return b"%2d. " % place + record


def list_record(screen, place):
    """The record the list shows at the place, after its number."""
    return screen.text(list_row(place), LIST_COLUMN + len(list_line(place, b"")), RECORD)


def not_ranked_line(score_text):
    return b"Sie haben " + score_text + b" Punkte erreicht !"


def expect_list(screen, records, rank=None):
    """The ten places with their records, the ranked one yellow."""
    for place, record in enumerate(records, start=1):
        colour = YELLOW if place == rank else LIGHT_MAGENTA
        expect_text(screen, list_row(place), LIST_COLUMN, list_line(place, record), colour)
