"""Reads a screenshot of an emulated PC back as text: a grid of
(character, colour) cells, matched pixel for pixel against the BIOS font
of the emulated machine.

Graphics mode 12h gives 640x480 pixels, 80x30 cells of 8x16. Colour text
mode gives 80x25 cells: 720x400 on machine=vgaonly (and on svga_s3 under
DOSBox-X), whose cells are 9x16 with the ninth column left out here, and
640x400 on svga_s3 under DOSBox. The older machine types draw their text
screens with other fonts: 8x14 glyphs on ega (640x350) and hercules
(640x350, 720x350 under DOSBox-X), and 640x400 on cga, whose 8x8 glyphs
are drawn with every pixel row twice.
"""

from dataclasses import dataclass
from pathlib import Path

from PIL import Image

from .screen_data import SCREENS

# The 16 colours of the standard palette, as 8-bit RGB. The engines scale
# the DAC's 6-bit values differently (DOSBox to 248/168/84, DOSBox-X to
# 255/170/85), so screenshots are matched to the nearest colour.
PALETTE = [tuple(rgb) for rgb in SCREENS["palette"]]

CELL_HEIGHT = SCREENS["cell_height"]
# size -> cell width, rows
LAYOUTS = {(layout["width"], layout["height"]): (layout["cell_width"], layout["rows"])
           for layout in SCREENS["layouts"]}
COLUMNS = SCREENS["columns"]
UNKNOWN = 0x3F  # "?" for a cell that no glyph matches (the mouse pointer, say)

# How code page 437 draws the control codes, for printing a decoded screen.
CONTROL_GLYPHS = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def printable(code):
    if code < 32:
        return CONTROL_GLYPHS[code]
    if code == 0x7F:
        return "⌂"
    return bytes([code]).decode("cp437")


class Font:
    """256 glyphs of 8, 14 or 16 bytes, one byte a pixel row, high bit
    leftmost."""

    def __init__(self, data):
        self.height, rest = divmod(len(data), 256)
        if rest or self.height not in (8, 14, CELL_HEIGHT):
            raise ValueError(
                f"a font dump has 256 glyphs of 8, 14 or 16 bytes, not {len(data)} bytes")
        self.data = bytes(data)
        self.by_bitmap = {}
        # 00h, 20h and FFh are all blank: the blank is read as 20h.
        for code in [0x20] + list(range(256)):
            glyph = data[code * self.height:(code + 1) * self.height]
            self.by_bitmap.setdefault(bytes(glyph), code)

    @classmethod
    def load(cls, path):
        return cls(Path(path).read_bytes())

    def double_scanned(self):
        """The glyphs as drawn with every pixel row twice."""
        return Font(bytes(row for row in self.data for _ in range(2)))


@dataclass(frozen=True)
class Cell:
    code: int        # code page 437 byte
    colour: int      # palette index of the glyph (of the cell when blank)
    background: int


class Screen:
    """Rows and columns count from 1, as on the PC."""

    def __init__(self, cells):
        self.cells = cells  # list of rows, each a list of Cell

    @property
    def rows(self):
        return len(self.cells)

    def cell(self, row, column):
        return self.cells[row - 1][column - 1]

    def row_bytes(self, row):
        return bytes(cell.code for cell in self.cells[row - 1])

    def text(self, row, column, length):
        return self.row_bytes(row)[column - 1:column - 1 + length]

    def find(self, needle):
        """(row, column) of the first occurrence of the bytes, or None."""
        for row in range(1, self.rows + 1):
            column = self.row_bytes(row).find(needle)
            if column >= 0:
                return row, column + 1
        return None

    def colours(self, row, column, length):
        return {self.cell(row, c).colour for c in range(column, column + length)
                if self.cell(row, c).code != 0x20}

    def __str__(self):
        lines = []
        for row in range(1, self.rows + 1):
            text = "".join(printable(code) for code in self.row_bytes(row))
            lines.append(f"{row:2} |{text.rstrip()}")
        return "\n".join(lines)


# Pillow maps every pixel to its nearest colour of a palette image of 256
# entries: the 16 colours repeated over all of them, so that whichever copy
# of a colour it takes, its index modulo 16 is the colour's.
NEAREST_OF = Image.new("P", (1, 1))
NEAREST_OF.putpalette([level for rgb in PALETTE for level in rgb] * 16)
MODULO_16 = bytes(index % 16 for index in range(256))


def palette_indices(image):
    """The palette index of each pixel, row by row."""
    nearest = image.convert("RGB").quantize(palette=NEAREST_OF, dither=Image.Dither.NONE)
    return nearest.tobytes().translate(MODULO_16)


MOST_CELLS_KEPT = 100_000


class Decoder:
    """font: the glyphs of every screen, except for the sizes that
    fonts_by_size gives other glyphs for."""

    def __init__(self, font, fonts_by_size=None):
        self.font = font
        self.fonts_by_size = fonts_by_size or {}
        # A screen repeats few distinct cells: each is matched once, by its
        # font and its pixels, and forgotten only when there are very many.
        self.cells_read = {}

    def decode(self, image):
        """The screen an image shows (or the image file at that path)."""
        where = ""
        if not isinstance(image, Image.Image):
            where = f"{image}: "
            image = Image.open(image)
        if image.size not in LAYOUTS:
            raise ValueError(f"{where}unexpected screen size {image.size}")
        cell_width, rows = LAYOUTS[image.size]
        font = self.fonts_by_size.get(image.size, self.font)
        height = font.height
        if rows * height != image.size[1]:
            raise ValueError(f"{where}a {image.size} screen has no cells of {height} rows")
        indices = Image.frombytes("L", image.size, palette_indices(image))
        cell_bytes = 8 * height
        columns = []
        for column in range(COLUMNS):
            # The column's 8 pixels wide strip, top to bottom: each cell's
            # pixel rows follow one another in it.
            left = column * cell_width
            strip = indices.crop((left, 0, left + 8, image.size[1])).tobytes()
            columns.append([self.read_cell(font, strip[top:top + cell_bytes])
                            for top in range(0, len(strip), cell_bytes)])
        return Screen([list(row) for row in zip(*columns)])

    def read_cell(self, font, pixels):
        """The cell whose pixel rows of 8 bytes each follow one another."""
        key = (font, pixels)
        cell = self.cells_read.get(key)
        if cell is None:
            if len(self.cells_read) >= MOST_CELLS_KEPT:
                self.cells_read.clear()
            cell = self.cells_read[key] = match_cell(font, pixels)
        return cell


def match_cell(font, pixels):
    colours = set(pixels)
    if len(colours) == 1:
        (only,) = colours
        return Cell(0x20, only, only)
    if len(colours) > 2:
        return Cell(UNKNOWN, max(colours), min(colours))
    # Two colours: either may be the glyph's. Try the usual black
    # background first.
    low, high = sorted(colours)
    lines = [pixels[top:top + 8] for top in range(0, len(pixels), 8)]
    for background, foreground in ((low, high), (high, low)):
        bitmap = bytes(
            sum(0x80 >> x for x, colour in enumerate(line) if colour == foreground)
            for line in lines)
        code = font.by_bitmap.get(bitmap)
        if code is not None:
            return Cell(code, foreground, background)
    return Cell(UNKNOWN, high, low)


def machine_decoders(folder, machine):
    """Decoders by machine type, from the dumps of FONTDUMP.COM in folder,
    made on the given (VGA-class) machine type: VGA text draws the glyphs
    of the character generator, graphics those of the BIOS table, and
    ega, hercules and cga their own in text screens of other sizes."""
    folder = Path(folder)
    graphics = Font.load(folder / "FONT.BIN")
    text = Font.load(folder / "TEXTFONT.BIN")
    fourteen_lines = Font.load(folder / "FONT14.BIN")
    eight_lines = Font.load(folder / "FONT8.BIN").double_scanned()
    vga_text = {(720, 400): text, (640, 400): text}
    ega_text = {(640, 350): fourteen_lines, (720, 350): fourteen_lines}
    return {machine: Decoder(graphics, vga_text), "ega": Decoder(graphics, ega_text),
            "hercules": Decoder(graphics, ega_text),
            "cga": Decoder(graphics, {(640, 400): eight_lines})}
