"""What TESSMORA draws, as code page 437 bytes: the letter panel, the
replay box, the list's texts and colours; and checks of a whole list."""

from .best_list_records import RECORD
from .screen_checks import expect_text
from .screen_data import SCREENS, cp437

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
    """Other characters stand for themselves, in code page 437."""
    return b"".join(bytes([BOX_GLYPHS[c]]) if c in BOX_GLYPHS else cp437(c) for c in stand_ins)


def letter_cells(letters):
    return "! " + " | ".join(letters)


PANEL_TOP_ROW, PANEL_COLUMN = SCREENS["panel"]["top_row"], SCREENS["panel"]["column"]
BORDER = picture("{" + "===^" * 16 + "===}")
SEPARATOR = picture(">" + "~~~+" * 16 + "~~~<")
UPPER, UPPER_MORE, LOWER, LOWER_MORE = SCREENS["panel"]["letters"]
PANEL = [
    BORDER,
    picture(letter_cells(UPPER) + " !"),
    SEPARATOR,
    picture(letter_cells(UPPER_MORE) + " !"),
    SEPARATOR,
    picture(letter_cells(LOWER) + " !"),
    picture(">" + "~~~+" * 13 + "~~~`~~~+~~~`~~~<"),
    # The blank, then the fields of two cells each.
    picture(letter_cells(LOWER_MORE) + " |   |  Del  |  O.K. !"),
    picture("[" + "===_" * 13 + "=======_=======]"),
]


def panel_cell(code):
    """(row, column) of a character's cell on the letter panel."""
    for row, line in enumerate(PANEL, start=PANEL_TOP_ROW):
        column = line.find(b" " + bytes([code]) + b" ")
        if column >= 0 and code != 0x20:
            return row, PANEL_COLUMN + column + 1
    raise ValueError(f"{code:#04x} is not on the letter panel")


REPLAY_TOP_ROW = SCREENS["replay_box"]["top_row"]
REPLAY_BOX = [
    picture("{================================}"),
    picture("!                  (~~~~;~~~~~~) !"),
    picture("! Noch ein Spiel ? | Ja | Nein | !"),
    picture("!                  @~~~~`~~~~~~$ !"),
    picture("[================================]"),
]

NAME_ROW = SCREENS["name"]["row"]
NAME_LABEL = cp437(SCREENS["name"]["label"])
NAME_COLUMN = SCREENS["name"]["column"]
SHOWN_NAME = SCREENS["name"]["shown"]

HEADING = cp437(SCREENS["heading"]["text"])
HEADING_ROW, HEADING_COLUMN = SCREENS["heading"]["row"], SCREENS["heading"]["column"]
LIST_COLUMN = SCREENS["list"]["column"]
TITLE_LINE = b"TESSMORA V1.0 - Startprogramm und Bestenliste f\x81r FRUXOLIN"  # u umlaut
TITLE_ROW, TITLE_COLUMN = 25, 11
INDICATOR = b"scanning RAM ..."
INDICATOR_ROW, INDICATOR_COLUMN = 25, 60
NOT_RANKED_ROW, NOT_RANKED_COLUMN = 18, 22

BLACK, LIGHT_GREY, LIGHT_CYAN, LIGHT_MAGENTA, YELLOW = (
    SCREENS["colours"][name] for name in ("black", "light_grey", "light_cyan", "light_magenta",
                                          "yellow"))


def list_row(place):
    return SCREENS["list"]["first_row"] - 1 + place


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
